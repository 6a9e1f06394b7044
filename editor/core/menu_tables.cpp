#include "editor/core/menu_tables.h"

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/menu_runner.h"
#include "editor/core/page_store.h"
#include "editor/core/pending_command.h"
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

ItemResult Deferred(CommandId command) {
  SetDeferredCommand(command);
  return ItemResult::CloseAll;
}

// --- FILE ---

ItemResult FileWriteTo(MenuState&) {
  gPages.CurrentFile.NameUnconfirmed = true;  // the save starts on the file name
  return Deferred(CommandId::Save);
}

ItemResult FileLoadMode(MenuState& self) {
  const int choice = RunSubmenu(kLoadModeMenu, gEditor.LOADMODE + 1, self);
  if (choice >= 1 && choice <= 4) gEditor.LOADMODE = choice - 1;
  return ItemResult::CloseAll;
}

std::string Process12Text() { return gSession.Process12 ? "pRocess #12: ON" : "pRocess #12:OFF"; }

// --- FRAME/FILL ---

// The fill prompt sets FillMode ('A', 'C' or 'B') and FillChar; Esc in it
// (or a prompt that does not exist yet) cancels the fill: mode and
// character are cleared.
bool AskFill(CommandId prompt) {
  if (RunCommand(prompt)) return true;
  gSession.FillMode = 0;
  gSession.FillChar = 0;
  return false;
}

ItemResult FillScreen(MenuState&) {
  if (!AskFill(CommandId::FillScreenPrompt)) return ItemResult::CloseAll;
  return Deferred(CommandId::FillScreen);
}

ItemResult FillFrame(MenuState&) {
  // The border fill finds the mode set and does not ask again.
  if (AskFill(CommandId::FillFramePrompt)) SetCommand(0, scan::AltV);
  return ItemResult::CloseAll;
}

// --- SCREEN ---

ItemResult ScreenSize(MenuState& self) {
  const int choice = RunSubmenu(kScreenSizeMenu, 1, self);
  // "5" picks the empty third entry, which changes nothing.
  if ((choice == 1 || choice == 2) && choice - 1 != gSession.ScreenMode) SetDeferredCommand(CommandId::SwitchScreenMode);
  return ItemResult::CloseAll;
}

}  // namespace

const PullDownMenu kMenus[kMenuTitleCount] = {
    {2, 2,
     {Item("Load         F3", RunThenDefer(CommandId::LoadDialog, CommandId::Load)),
      Item("Save         F2", Defer(CommandId::Save)),
      Item("Pick       A-F3", RunThenDefer(CommandId::PickDialog, CommandId::Load)),
      Item("New", Defer(CommandId::New)),
      Item("Directory      ", RunNow(CommandId::DirectoryBrowser, AfterCommand::CloseWhenDone)),
      Item("Write to       ", Run(FileWriteTo)),
      Item("LoadMode       ", Run(FileLoadMode)),
      Item("Change dir  ", RunNow(CommandId::ChangeDirectory, AfterCommand::StayOpen)),
      Item("OS shell    A-Z", RunNow(CommandId::OsShell, AfterCommand::StayOpen)),
      Item("pRocess #12  ON", RunNow(CommandId::ToggleProcess12, AfterCommand::StayOpen), Process12Text),
      Item("prInt file     ", RunNow(CommandId::PrintFile, AfterCommand::StayOpen)),
      Item("Quit        A-X", HandKey(scan::AltX))},
     1, false, "LSPNDWMCORIQ"},
    {9, 2,
     {Item("Foreground      A-F", RunNow(CommandId::ChooseForeground, AfterCommand::CloseWhenDone)),
      Item("Background      A-B", RunNow(CommandId::ChooseBackground, AfterCommand::CloseWhenDone)),
      Item("DefaultBack", RunNow(CommandId::ChooseDefaultBack, AfterCommand::CloseWhenDone)),
      Item("Adapt color     A-A", HandKey(scan::AltA)),
      Item("Exchange attr   A-E", HandKey(scan::AltE)),
      Item("Invert under cur", RunNow(CommandId::ToggleInvertUnderCursor, AfterCommand::CloseAll)),
      Item("Get cursorcolor A-G", HandKey(scan::AltG))},
     1, false, "FBDAEIG"},
    {18, 2,
     {Item("Framescreen", Defer(CommandId::FrameScreen)),
      Item("Frametext     ", Defer(CommandId::FrameText)),
      Item("Frame      A-O", HandKey(scan::AltO)),
      Item("Fillscreen ", Run(FillScreen)),
      Item("Fillframe  A-V", Run(FillFrame))},
     1, false, "FROIV"},
    {31, 2,
     {Item("DelLine      A-Y", Defer(CommandId::DeleteLine)),
      Item("InsLine      A-I", Defer(CommandId::InsertLine)),
      Item("ClrScr      S-BS", Defer(CommandId::ClearScreen)),
      Item("CenterLine   A-C", HandKey(scan::AltC)),
      Item("RightAdjust  A-R", HandKey(scan::AltR)),
      Item("LeftAdjust   A-L", HandKey(scan::AltL)),
      Item("Set Tabsize  A-T", RunNow(CommandId::TabSize, AfterCommand::CloseAll)),
      Item("Set CharSet  A-#", RunNow(CommandId::CharSetPopup, AfterCommand::CloseWhenDone)),
      Item("ScreenSize  A-F9", Run(ScreenSize)),
      Item("ScrollScreen A-W", HandKey(scan::AltW)),
      Item("AsciiChart    F9", HandKey(scan::F9))},
     1, false, "YISCRLTENWA"},
    {40, 2,
     {Item("DrawMode       A-D", HandKey(scan::AltD)),
      Item("AllChars   SC-LOCK", RunNow(CommandId::ToggleAllChars, AfterCommand::CloseAll)),
      Item("InsertMode     INS", RunNow(CommandId::ToggleInsertMode, AfterCommand::CloseAll)),
      Item("PaintMode      A-P", HandKey(scan::AltP)),
      Item("BlockMode      A-K", HandKey(scan::AltK)),
      Item("BBSCodes       A-S", HandKey(scan::AltS)),
      Item("UNDO           ESC", Defer(CommandId::Undo)),
      Item("Save UNDO   SH-ESC", Defer(CommandId::SaveUndo)),
      Item("Show Solidspaces", Defer(CommandId::ShowSolidSpaces)),
      Item("Remove solidspaces", Defer(CommandId::RemoveSolidSpaces)),
      Item("Record Macro    F6", Defer(CommandId::RecordMacro))},
     1, false, "DAIPKSUVHM"},
    {48, 2,
     {Item("Load font", RunNow(CommandId::LoadFont, AfterCommand::CloseAll)),
      Item("Save font", RunNow(CommandId::SaveFont, AfterCommand::CloseAll)),
      Item("View font", Defer(CommandId::ViewFont)),
      Item("Margins", RunNow(CommandId::FontMargins, AfterCommand::CloseAll)),
      Item("Free font", RunNow(CommandId::FreeFont, AfterCommand::CloseAll)),
      Item("Remove character", Defer(CommandId::RemoveCharacter)),
      Item("Font mode       A-N", HandKey(scan::AltN)),
      Item("FontColor", RunNow(CommandId::FontColour, AfterCommand::StayOpen))},
     1, false, "LSVMFROC"},
    {55, 2,
     {Item("Allocate page", RunNow(CommandId::AllocatePage, AfterCommand::CloseAll)),
      Item("Deallocate page", Defer(CommandId::DeallocatePage)),
      Item("dIspose animation", RunNow(CommandId::DisposeAnimation, AfterCommand::CloseAll)),
      Item("Make animation F5", Defer(CommandId::AnimationMode)),
      Item("View animation", Defer(CommandId::ViewAnimation)),
      Item("Reverse animation", RunNow(CommandId::ReverseAnimation, AfterCommand::StayOpen))},
     1, false, "ADIMVR"},
    {68, 2, {Item("HELP  A-H", HandKey(scan::AltH))}, 1, false, "H"},
};

// FILE "LoadMode" sets LOADMODE to 0..3 from the choice.
const PullDownMenu kLoadModeMenu = {
    5, 10, {Item("Ansi", {}), Item("aVatar", {}), Item("aScii", {}), Item("aUto", {})}, 2, true, "AVSU"};

// SCREEN "ScreenSize": ScreenMode 0 (25 lines) or 1 (43/50 lines).
const PullDownMenu kScreenSizeMenu = {36, 12, {Item("25 lines", {}), Item("43/50 lines", {})}, 2, true, "245"};
