#include "app/save_file.h"

#include "data/save.h"
#include "forms/application.h"

namespace app {

bool SaveObFile(RunState& state) {
  const data::SaveResult result =
      data::saveObFiles(state.tables, state.ObDirectory, state.ObFileName);
  if (result) return true;
  state.app.messageBox("FILE WRITE ERROR!", result.error, forms::MessageButtons::Ok);
  return false;
}

}  // namespace app
