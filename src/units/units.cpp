// The unit editor window: building it, its load and its commands.

#include "units/units.h"

#include "units/units_keep.h"

#include <utility>
#include <vector>

#include "app/chosen_file.h"
#include "app/find.h"
#include "app/paste_item.h"
#include "app/read_error.h"
#include "app/save_file.h"
#include "data/codes.h"
#include "data/fingerprint.h"
#include "data/load.h"
#include "data/rows.h"
#include "formations/groups.h"
#include "weapons/weapons.h"

namespace units {

Units::Units(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>(), kUnitRules, unitsLayout()),
      keeps_(keeps),
      keep_(keeps.of<Keep>()) {
  for (int k = 0; k < kFrames; ++k) Frame[k] = &frameControl("Frame", k);
  for (int k = 0; k < kButtons; ++k) Buttons[k] = &button("Buttons", k);

  // The armour headings are written in dark grey, the title line on cyan.
  HelpLabel[kApHeadingLabel]->setForeground(forms::DarkGrey);
  HelpLabel[kHeatHeadingLabel]->setForeground(forms::DarkGrey);
  HelpLabel[kTitleLabel]->setBackground(forms::Cyan);

  wireEvents();
  session_.changes.showIn(*ChangesLabel);
  session_.changes.onShow([this](bool) { showHelpLine(); });
  session_.editingWindow.enter(*this);
}

Units::~Units() {
  session_.changes.stopShowing(*ChangesLabel);
  session_.changes.onShow(nullptr);
  session_.editingWindow.leave(*this);
}

void Units::wireEvents() {
  // Hovering over the lists, the background or any HelpLabel refills an emptied box.
  const std::array<forms::Control*, 2> hover{ListUnits, ListWeapons};
  wireControls({*ListUnits, hover, unitsHelp()});

  Buttons[kWeaponsButton]->onClick = [this] { openWeapons(); };
  Buttons[kFormationsButton]->onClick = [this] { openFormations(); };
  Buttons[kLoadButton]->onClick = [this] { session_.commands.reload(); };
  zOpen->onClick = [this] { session_.commands.reload(); };
  Buttons[kSaveButton]->onClick = [this] { save(); };
  zSave->onClick = [this] { save(); };
  Buttons[kQuitButton]->onClick = [this] { session_.commands.quit(); };
  zExit->onClick = [this] { session_.commands.quit(); };
  zAbout->onClick = [this] { session_.commands.showAbout(); };
  zUsedBy->onClick = [this] { usedBy(); };
  zInFormations->onClick = [this] { inFormations(); };
  // Closed from outside (quit, reload): a window open over this one goes with it.
  onClose = [this](int) {
    if (modal_ != nullptr) app().close(*modal_);
  };
}

void Units::Form_Load() {
  session_.changes.markSaved();
  loaded_ = true;
  showHelpLine();
  const bool restored = session_.restoredTables.has_value();
  // The open dialog's OK has usually loaded the file already; then it is not read again.
  const bool chosen = app::takeChosenFile(session_);
  // What the file holds when restored changes take its place: the saved data that Undo and
  // the flag compare with.
  std::optional<data::Tables> onDisk;
  try {
    if (!chosen) {
      session_.loader.load(session_.obFilePath(), restored ? onDisk.emplace() : session_.tables);
      session_.diskFingerprints = data::readObFingerprints(
          session_.obDirectoryPath(), session_.ObFileName, session_.loader.bytes());
    } else if (restored) {
      onDisk = session_.tables;
    }
    if (restored) session_.tables = *std::exchange(session_.restoredTables, std::nullopt);
  } catch (const data::ObFileError& error) {
    // The file went away or changed since the open dialog checked it; the shell closes this
    // window and returns to the start screen.
    session_.tables = data::Tables{};
    loadFailed_ = true;
    session_.history.reset(session_.tables);
    app().messageBox("FILE READ ERROR!", app::readErrorMessage(error), forms::MessageButtons::Ok);
    return;
  }
  // A new file, a new history; showing the first unit is no step.
  session_.history.reset(session_.tables);
  if (onDisk) session_.history.markSaved(*onDisk);
  const auto shown = display();
  fillLists();
  ListUnits->setSelected(0);
  showUnit(1);
  app::enablePasteItem(*zPasteSlot, keep_.clipboard);
  if (restored) session_.changes.markChanged();
}

void Units::fillLists() {
  for (const auto& entry : data::unitClassTable()) ListCombo[kClassDrop]->addItem(entry);
  for (const auto& entry : data::dateTable()) ListCombo[kAvailableDrop]->addItem(entry);
  for (const auto& entry : data::dateTable()) ListCombo[kUnavailableDrop]->addItem(entry);
  for (const auto& entry : data::nationalityTable()) ListCombo[kNationalityDrop]->addItem(entry);
  for (int s = 1; s <= data::kUnitSlots; ++s)
    ListUnits->addItem(data::unitListRow(session_.tables.units[s], s));
  for (int s = 1; s <= data::kWeaponSlots; ++s)
    ListWeapons->addItem(data::weaponListRow(session_.tables.weapons[s], s));
}

void Units::save() {
  // A failed save has told the user why and keeps the changes marked.
  if (!app::SaveObFile(session_)) return;
  session_.changes.markSaved();
  showSaved();
}

void Units::openWeapons() {
  auto& window = app().create<weapons::Weapons>(app(), session_, keeps_);
  modal_ = &window;
  const weapons::Closed closed = app::runModal<weapons::Closed>(app(), window);
  modal_ = nullptr;
  if (weapons::changesUnitEditor(closed)) refreshWeaponSide();
  showHandedOverUnit();
}

void Units::openFormations(int slot) {
  auto& window = app().create<formations::Groups>(app(), session_, keeps_);
  window.startAt(slot);
  modal_ = &window;
  const formations::Closed closed = app::runModal<formations::Closed>(app(), window);
  modal_ = nullptr;
  // The formation editor's changes become the run's only now.
  if (closed == formations::Closed::AfterChange) session_.changes.markChanged();
  showHandedOverUnit();
}

}  // namespace units
