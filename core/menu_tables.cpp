/*
 * Defines the pull-down menus and the functions their items run. An item made with Run calls its
 * function while the menus are open. One made with Defer stores a DeferredAction in gMenuRun,
 * which RunMenus performs after the menus close. One made with HandKey queues a scan code for
 * DispatchKey. A Run function returns CloseAll or StayOpen, and setting a deferred action also
 * closes the menus in RunItem. Submenus open inside an item's function and are closed before it
 * returns.
 */
#include "core/menu_tables.h"

#include "core/char_set_popup.h"
#include "core/common/editor_state.h"
#include "core/common/screen_slots.h"
#include "core/menu_actions.h"
#include "core/menu_runner.h"
#include "core/page_commands.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "platform/bios.h"
#include "platform/key_codes.h"

namespace {

constexpr MenuItem Item(std::string_view text, ItemAction action, std::string (*liveText)() = nullptr) {
  return MenuItem{text, action, liveText};
}

// A submenu opened on `preselect`; whatever happens in it, its caller closes
// all levels.
int RunSubmenu(const PullDownMenu& menu, int preselect, MenuState& owner) {
  MenuState state{preselect, 0, false};
  const int choice = RunPullDown(menu, state, owner);
  ClosePullDown(menu);
  return choice;
}

// SetDeferredAction alone would already close the menus in RunItem; returning CloseAll makes that
// explicit.
ItemResult Deferred(DeferredAction action) {
  SetDeferredAction(action);
  return ItemResult::CloseAll;
}

// --- FILE ---

ItemResult FileLoad(MenuState&) {
  // The chosen file stays in gMenuRun.loadRequest until RunDeferred loads it after the menus
  // close. A cancelled dialog keeps the menu open.
  return MenuLoadDialog(gMenuRun.loadRequest) ? Deferred(DeferredAction::Load) : ItemResult::StayOpen;
}

ItemResult FilePick(MenuState&) {
  return MenuPickDialog(gMenuRun.loadRequest) ? Deferred(DeferredAction::Load) : ItemResult::StayOpen;
}

ItemResult FileDirectory(MenuState&) {
  return MenuDirectoryBrowser() ? ItemResult::CloseAll : ItemResult::StayOpen;
}

ItemResult FileWriteTo(MenuState&) {
  gPages.CurrentFile.NameUnconfirmed = true;  // the save starts on the file name
  return Deferred(DeferredAction::Save);
}

ItemResult FileLoadMode(MenuState& self) {
  // The submenu opens on the current mode: LOADMODE 2 preselects entry 3, and choosing entry 3
  // sets LOADMODE back to 2. Esc or any other result leaves it unchanged.
  const int choice = RunSubmenu(kLoadModeMenu, gEditor.LOADMODE + 1, self);
  if (choice >= 1 && choice <= 4) gEditor.LOADMODE = choice - 1;
  return ItemResult::CloseAll;
}

ItemResult FileChangeDir(MenuState&) {
  MenuChangeDirectory();
  return ItemResult::StayOpen;
}

ItemResult FileOsShell(MenuState&) {
  MenuOsShell();
  return ItemResult::StayOpen;
}

ItemResult FileProcess12(MenuState&) {
  gEditor.Process12 = !gEditor.Process12;
  return ItemResult::StayOpen;
}

// Both labels are 15 characters long, so the item keeps its width when the flag flips.
std::string Process12Text() { return gEditor.Process12 ? "pRocess #12: ON" : "pRocess #12:OFF"; }

ItemResult FilePrint(MenuState&) {
  MenuPrintFile();
  return ItemResult::StayOpen;
}

// --- COLORS ---

// The colour choosers work on the status row: it is put back afterwards.
bool ChooseOnStatusRow(char kind, uint8_t& colour) {
  const int row = View().StatusRow;
  SaveRect(4, 1, row, 80, row);
  const bool chosen = MenuChooseColor(kind, colour);
  RestoreRect(4, false, false);
  return chosen;
}

ItemResult ColorsForeground(MenuState&) {
  return ChooseOnStatusRow('F', gEditor.CURRENTFG) ? ItemResult::CloseAll : ItemResult::StayOpen;
}

ItemResult ColorsBackground(MenuState&) {
  return ChooseOnStatusRow('B', gEditor.CURRENTBG) ? ItemResult::CloseAll : ItemResult::StayOpen;
}

ItemResult ColorsDefaultBack(MenuState&) {
  // A cancelled choice changes nothing. Otherwise BlankBack becomes the default background, and
  // BlankFore the default foreground, forced to 0 when the background is 7.
  if (!ChooseOnStatusRow('B', gEditor.BlankBack)) return ItemResult::StayOpen;
  // Light grey pages get black text.
  if (gEditor.BlankBack == 7) gEditor.BlankFore = 0;
  gEditor.DefaultBack = gEditor.BlankBack;
  gEditor.DefaultFore = gEditor.BlankFore;
  return ItemResult::CloseAll;
}

ItemResult ColorsInvertUnderCursor(MenuState&) {
  gEditor.INVERTUNDERCURSOR = !gEditor.INVERTUNDERCURSOR;
  return ItemResult::CloseAll;
}

// --- FRAME/FILL ---

// Esc in the fill prompt cancels the fill: mode and character are cleared.
bool AskFill(char kind) {
  gEditor.FillMode = MenuFillPrompt(kind);
  if (gEditor.FillMode != 27) return true;
  gEditor.FillMode = 0;
  gEditor.FillChar = 0;
  return false;
}

ItemResult FillScreen(MenuState&) {
  // A cancelled prompt closes the menus with nothing deferred.
  if (!AskFill('S')) return ItemResult::CloseAll;
  return Deferred(DeferredAction::FillScreen);
}

ItemResult FillFrame(MenuState&) {
  // The border fill finds the mode set and does not ask again.
  if (AskFill('B')) SetCommand(0, scan::AltV);
  return ItemResult::CloseAll;
}

// --- SCREEN ---

ItemResult ScreenTabSize(MenuState&) {
  MenuTabSize();
  return ItemResult::CloseAll;
}

// A change that ChangeCharSet refuses or cancels keeps the menu open.
ItemResult ScreenCharSet(MenuState&) { return ChangeCharSet() ? ItemResult::CloseAll : ItemResult::StayOpen; }

// Entries 1 and 2 stand for ScreenMode 0 and 1, and the switch is deferred only when it changes
// the mode. With ScreenMode 0, entry 2 switches and entry 1 does nothing.
ItemResult ScreenSize(MenuState& self) {
  const int choice = RunSubmenu(kScreenSizeMenu, 1, self);
  // "5" picks the empty third entry, which changes nothing.
  if ((choice == 1 || choice == 2) && choice - 1 != gEditor.ScreenMode) SetDeferredAction(DeferredAction::SwitchScreenMode);
  return ItemResult::CloseAll;
}

// --- MODES ---

ItemResult ModesAllChars(MenuState&) {
  // Flips only the Scroll Lock bit, which DispatchOrdinary reads as the AllChars mode.
  SetLockFlags(KeyboardFlags() ^ kScrollLock);
  return ItemResult::CloseAll;
}

ItemResult ModesInsert(MenuState&) {
  gEditor.INSERT = !gEditor.INSERT;
  return ItemResult::CloseAll;
}

// --- FONTS ---

ItemResult FontsLoad(MenuState&) {
  MenuLoadFont();
  return ItemResult::CloseAll;
}

ItemResult FontsSave(MenuState&) {
  MenuSaveFont();
  return ItemResult::CloseAll;
}

ItemResult FontsMargins(MenuState&) {
  MenuMargins();
  return ItemResult::CloseAll;
}

ItemResult FontsFree(MenuState&) {
  MenuFreeFont();
  return ItemResult::CloseAll;
}

// Items that return StayOpen leave the pull-down on screen for another pick.
ItemResult FontsColor(MenuState&) {
  MenuFontColor();
  return ItemResult::StayOpen;
}

// --- PAGE/ANIM ---

ItemResult PageAllocate(MenuState&) {
  AllocatePageDialog();
  return ItemResult::CloseAll;
}

ItemResult AnimDispose(MenuState&) {
  MenuDisposeAnimation();
  return ItemResult::CloseAll;
}

ItemResult AnimReverse(MenuState&) {
  MenuReverseAnimation();
  return ItemResult::StayOpen;
}

}  // namespace

// HandKey items run whatever the key table holds for their scan code, so they do nothing while
// that slot is empty.
const PullDownMenu kMenus[kMenuTitleCount] = {
    {2, 2,
     {Item("Load         F3", Run(FileLoad)),
      Item("Save         F2", Defer(DeferredAction::Save)),
      Item("Pick       A-F3", Run(FilePick)),
      Item("New", Defer(DeferredAction::New)),
      Item("Directory      ", Run(FileDirectory)),
      Item("Write to       ", Run(FileWriteTo)),
      Item("LoadMode       ", Run(FileLoadMode)),
      Item("Change dir  ", Run(FileChangeDir)),
      Item("OS shell    A-Z", Run(FileOsShell)),
      Item("pRocess #12  ON", Run(FileProcess12), Process12Text),
      Item("prInt file     ", Run(FilePrint)),
      Item("Quit        A-X", HandKey(scan::AltX))},
     1, false, "LSPNDWMCORIQ"},
    {9, 2,
     {Item("Foreground      A-F", Run(ColorsForeground)),
      Item("Background      A-B", Run(ColorsBackground)),
      Item("DefaultBack", Run(ColorsDefaultBack)),
      Item("Adapt color     A-A", HandKey(scan::AltA)),
      Item("Exchange attr   A-E", HandKey(scan::AltE)),
      Item("Invert under cur", Run(ColorsInvertUnderCursor)),
      Item("Get cursorcolor A-G", HandKey(scan::AltG))},
     1, false, "FBDAEIG"},
    {18, 2,
     {Item("Framescreen", Defer(DeferredAction::FrameScreen)),
      Item("Frametext     ", Defer(DeferredAction::FrameText)),
      Item("Frame      A-O", HandKey(scan::AltO)),
      Item("Fillscreen ", Run(FillScreen)),
      Item("Fillframe  A-V", Run(FillFrame))},
     1, false, "FROIV"},
    {31, 2,
     {Item("DelLine      A-Y", Defer(DeferredAction::DeleteLine)),
      Item("InsLine      A-I", Defer(DeferredAction::InsertLine)),
      Item("ClrScr      S-BS", Defer(DeferredAction::New)),
      Item("CenterLine   A-C", HandKey(scan::AltC)),
      Item("RightAdjust  A-R", HandKey(scan::AltR)),
      Item("LeftAdjust   A-L", HandKey(scan::AltL)),
      Item("Set Tabsize  A-T", Run(ScreenTabSize)),
      Item("Set CharSet  A-#", Run(ScreenCharSet)),
      Item("ScreenSize  A-F9", Run(ScreenSize)),
      Item("ScrollScreen A-W", HandKey(scan::AltW)),
      Item("AsciiChart    F9", HandKey(scan::F9))},
     1, false, "YISCRLTENWA"},
    {40, 2,
     {Item("DrawMode       A-D", HandKey(scan::AltD)),
      Item("AllChars   SC-LOCK", Run(ModesAllChars)),
      Item("InsertMode     INS", Run(ModesInsert)),
      Item("PaintMode      A-P", HandKey(scan::AltP)),
      Item("BlockMode      A-K", HandKey(scan::AltK)),
      Item("BBSCodes       A-S", HandKey(scan::AltS)),
      Item("UNDO           ESC", Defer(DeferredAction::Undo)),
      Item("Save UNDO   SH-ESC", Defer(DeferredAction::SaveUndo)),
      Item("Show Solidspaces", Defer(DeferredAction::ShowSolidSpaces)),
      Item("Remove solidspaces", Defer(DeferredAction::RemoveSolidSpaces)),
      Item("Record Macro    F6", Defer(DeferredAction::RecordMacro))},
     1, false, "DAIPKSUVHM"},
    {48, 2,
     {Item("Load font", Run(FontsLoad)),
      Item("Save font", Run(FontsSave)),
      Item("View font", Defer(DeferredAction::ViewFont)),
      Item("Margins", Run(FontsMargins)),
      Item("Free font", Run(FontsFree)),
      Item("Remove character", Defer(DeferredAction::RemoveCharacter)),
      Item("Font mode       A-N", HandKey(scan::AltN)),
      Item("FontColor", Run(FontsColor))},
     1, false, "LSVMFROC"},
    {55, 2,
     {Item("Allocate page", Run(PageAllocate)),
      Item("Deallocate page", Defer(DeferredAction::DeallocatePage)),
      Item("dIspose animation", Run(AnimDispose)),
      Item("Make animation F5", Defer(DeferredAction::AnimationMode)),
      Item("View animation", Defer(DeferredAction::ViewAnimation)),
      Item("Reverse animation", Run(AnimReverse))},
     1, false, "ADIMVR"},
    {68, 2, {Item("HELP  A-H", HandKey(scan::AltH))}, 1, false, "H"},
};

// FILE "LoadMode" sets LOADMODE to 0..3 from the choice.
const PullDownMenu kLoadModeMenu = {
    5, 10, {Item("Ansi", {}), Item("aVatar", {}), Item("aScii", {}), Item("aUto", {})}, 2, true, "AVSU"};

// SCREEN "ScreenSize": ScreenMode 0 (25 lines) or 1 (43/50 lines).
const PullDownMenu kScreenSizeMenu = {36, 12, {Item("25 lines", {}), Item("43/50 lines", {})}, 2, true, "245"};
