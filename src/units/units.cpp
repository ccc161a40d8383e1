// The unit editor window: building it, its load and its commands.

#include "units/units.h"

#include "units/units_keep.h"

#include <tuple>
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

namespace {

constexpr app::EditMenuText kEditMenu{"zCopySlot",    "&Copy Unit", "zPasteSlot",
                                      "&Paste Unit",  "zSep2",      "zEmptySlot",
                                      "&Delete Unit", "zSep3",      "unit"};

// The whole screen, without a border.
constexpr app::EditorWindow kWindow{0,
                                    0,
                                    forms::kScreenRows,
                                    forms::kScreenCols,
                                    forms::Border::None,
                                    "TARVON ORDER OF BATTLE EDITOR -  VARNEK.EXE "};

}  // namespace

Units::Units(forms::Application& app, app::Session& session, app::EditorKeeps& keeps)
    : app::RecordEditor(app, session, keeps.of<Keep>().memory, kUnitRules, kWindow),
      keeps_(keeps),
      keep_(keeps.of<Keep>()) {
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
  session_.changes.showIn(*ChangesLabel);
  session_.changes.onShow([this](bool) { showHelpLine(); });
  session_.editingWindow.enter(*this);
}

Units::~Units() {
  session_.changes.stopShowing(*ChangesLabel);
  session_.changes.onShow(nullptr);
  session_.editingWindow.leave(*this);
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

  const app::EditMenu edit = buildEditMenu(kEditMenu);
  std::tie(zCopySlot, zPasteSlot, zEmptySlot, zUndo, zRedo) = edit.items();
  zFind = edit.find;
  zFindNext = edit.findNext;
  zUsedBy = &addUsedByItem(edit);
  zInFormations = &edit.menu->addItem("zInFormations", "In &Formations...");
  zUsedBy->onClick = [this] { usedBy(); };
  zInFormations->onClick = [this] { inFormations(); };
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
  Buttons[kLoadButton]->onClick = [this] { session_.commands.reload(); };
  zOpen->onClick = [this] { session_.commands.reload(); };
  Buttons[kSaveButton]->onClick = [this] { save(); };
  zSave->onClick = [this] { save(); };
  Buttons[kQuitButton]->onClick = [this] { session_.commands.quit(); };
  zExit->onClick = [this] { session_.commands.quit(); };
  onInterrupt = zExit->onClick;
  zAbout->onClick = [this] { session_.commands.showAbout(); };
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

int Units::selectedSlot() const {
  const int slot = ListUnits->selected() + 1;
  return data::UnitTable::isSlot(slot) ? slot : 0;
}

}  // namespace units
