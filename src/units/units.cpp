// The unit editor window: building it, its load and its commands.

#include "units/units.h"

#include <tuple>
#include <utility>
#include <vector>

#include "app/chosen_file.h"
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

namespace {

constexpr app::EditMenuText kEditMenu{"zCopySlot", "&Copy Unit", "zPasteSlot",   "&Paste Unit",
                                      "zSep2",     "zEmptySlot", "&Delete Unit", "zSep3"};

}  // namespace

Units::Units(forms::Application& app, app::RunState& state)
    : app::RecordEditor(app, state, state.unitsMemory, kUnitRules) {
  setBounds(0, 0, forms::kScreenRows, forms::kScreenCols);
  setBorder(forms::Border::None);
  setCaption("TARVON ORDER OF BATTLE EDITOR -  VARNEK.EXE ");
  setColours(forms::Black, forms::LightGrey);
  buildMenus();
  build(unitsLayout());

  for (int i = 0; i < kBoxes; ++i) Text[i] = &textBox("Text", i);
  for (int k = 0; k < kDropDowns; ++k) ListCombo[k] = &dropDown("ListCombo", k);
  for (int k = 0; k < kFrames; ++k) Frame[k] = &frameControl("Frame", k);
  for (int k = 0; k < kButtons; ++k) Buttons[k] = &button("Buttons", k);
  for (const auto& c : controls())
    if (c->name() == "HelpLabel")
      HelpLabel.at(static_cast<std::size_t>(c->index())) = &label("HelpLabel", c->index());
  ListUnits = &listBox("ListUnits");
  ListWeapons = &listBox("ListWeapons");
  ChangesLabel = &label("ChangesLabel");

  // Boxes and drop-downs are written in white; the armour headings in dark grey; the title
  // line on cyan.
  for (auto* box : Text) box->setForeground(forms::White);
  for (auto* drop : ListCombo) drop->setForeground(forms::White);
  HelpLabel[kApHeadingLabel]->setForeground(forms::DarkGrey);
  HelpLabel[kHeatHeadingLabel]->setForeground(forms::DarkGrey);
  HelpLabel[kTitleLabel]->setBackground(forms::Cyan);

  wireEvents();
  state_.changes.showIn(*ChangesLabel);
  state_.units.enter(*this);
}

Units::~Units() {
  state_.changes.stopShowing(*ChangesLabel);
  state_.units.leave(*this);
}

void Units::buildMenus() {
  forms::Menu& file = addMenu("zFile", "F&ile");
  zOpen = &file.addItem("zOpen", "&Open");
  file.addSeparator("zSep4");
  zSave = &file.addItem("zSave", "&Save");
  file.addSeparator("zSep1");
  zExit = &file.addItem("zExit", "E&xit");
  file.addSeparator("zSep8");
  zAbout = &file.addItem("zAbout", "&About");

  std::tie(zCopySlot, zPasteSlot, zEmptySlot, zUndo, zRedo) = buildEditMenu(kEditMenu).items();
}

void Units::wireEvents() {
  onLoad = [this] { Form_Load(); };

  // Hovering over the lists, the background or any HelpLabel refills an emptied box.
  std::vector<forms::Control*> hover{ListUnits, ListWeapons};
  for (auto* l : HelpLabel)
    if (l) hover.push_back(l);
  wireControls({Text, ListCombo, *ListUnits, hover, unitsHelp()});

  Buttons[kWeaponsButton]->onClick = [this] { openWeapons(); };
  Buttons[kFormationsButton]->onClick = [this] { openFormations(); };
  Buttons[kLoadButton]->onClick = [this] { state_.commands.reload(); };
  zOpen->onClick = [this] { state_.commands.reload(); };
  Buttons[kSaveButton]->onClick = [this] { save(); };
  zSave->onClick = [this] { save(); };
  Buttons[kQuitButton]->onClick = [this] { state_.commands.quit(); };
  zExit->onClick = [this] { state_.commands.quit(); };
  onInterrupt = zExit->onClick;
  zAbout->onClick = [this] { state_.commands.showAbout(); };
}

void Units::Form_Load() {
  state_.changes.markSaved();
  HelpLabel[kEditingLabel]->setCaption("Editing: " + state_.ObDirectory + state_.ObFileName);
  const bool restored = state_.restoredTables.has_value();
  // The open dialog's OK has usually loaded the file already; then it is not read again.
  const bool chosen = app::takeChosenFile(state_);
  // What the file holds when restored changes take its place: the saved data that Undo and
  // the flag compare with.
  std::optional<data::Tables> onDisk;
  try {
    if (!chosen) {
      state_.loader.load(state_.ObDirectory + state_.ObFileName,
                         restored ? onDisk.emplace() : state_.tables);
      state_.diskFingerprints =
          data::readObFingerprints(state_.ObDirectory, state_.ObFileName, state_.loader.bytes());
    } else if (restored) {
      onDisk = state_.tables;
    }
    if (restored) state_.tables = *std::exchange(state_.restoredTables, std::nullopt);
  } catch (const data::ObFileError& error) {
    // The file went away or changed since the open dialog checked it; the shell closes this
    // window and returns to the start screen.
    state_.tables = data::Tables{};
    loadFailed_ = true;
    state_.history.reset(state_.tables);
    app().messageBox("FILE READ ERROR!", app::readErrorMessage(error), forms::MessageButtons::Ok);
    return;
  }
  // A new file, a new history; showing the first unit is no step.
  state_.history.reset(state_.tables);
  if (onDisk) state_.history.markSaved(*onDisk);
  const auto shown = display();
  fillLists();
  ListUnits->setSelected(0);
  showUnit(1);
  app::enablePasteItem(*zPasteSlot, state_.unitClipboard);
  if (restored) state_.changes.markChanged();
}

void Units::fillLists() {
  for (const auto& entry : data::unitClassTable()) ListCombo[kClassDrop]->addItem(entry);
  for (const auto& entry : data::dateTable()) ListCombo[kAvailableDrop]->addItem(entry);
  for (const auto& entry : data::dateTable()) ListCombo[kUnavailableDrop]->addItem(entry);
  for (const auto& entry : data::nationalityTable()) ListCombo[kNationalityDrop]->addItem(entry);
  for (int s = 1; s <= data::kUnitSlots; ++s)
    ListUnits->addItem(data::unitListRow(state_.tables.units[s], s));
  for (int s = 1; s <= data::kWeaponSlots; ++s)
    ListWeapons->addItem(data::weaponListRow(state_.tables.weapons[s], s));
}

void Units::save() {
  // A failed save has told the user why and keeps the changes marked.
  if (app::SaveObFile(state_)) state_.changes.markSaved();
}

void Units::openWeapons() {
  auto& window = app().create<weapons::Weapons>(app(), state_);
  if (weapons::changesUnitEditor(app::runModal<weapons::Closed>(app(), window)))
    refreshWeaponSide();
}

void Units::openFormations() {
  auto& window = app().create<formations::Groups>(app(), state_);
  if (app::runModal<formations::Closed>(app(), window) == formations::Closed::AfterChange)
    state_.changes.markChanged();
}

bool Units::hasUnsavedChanges() const {
  const formations::Groups* groups = state_.groups;
  return state_.changes.hasUnsavedChanges() ||
         (groups != nullptr && app().isShowing(*groups) && groups->hasUnsavedChanges());
}

int Units::selectedSlot() const {
  const int slot = ListUnits->selected() + 1;
  return data::UnitTable::isSlot(slot) ? slot : 0;
}

}  // namespace units
