/*
 * Fills in the eight pull-down menus in bar order, FILE to HELP, and the two submenus that FILE
 * and SCREEN open. Each is a frame position, up to fourteen items with their actions, a screen
 * slot and a hotkey string. Main menus use slot 1 and the submenus slot 2, so a submenu opened
 * over its parent leaves the area saved under the parent intact. The submenus' items carry no
 * action: the command that opens them uses only the returned choice. LoadMode's four choices
 * become LOADMODE 0..3, and ScreenSize's '2' and '4' are its two entries, with '5' pointing at an
 * empty third slot.
 */
#include "editor/core/menu_tables.h"

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "editor/core/process12.h"

namespace {

// Shorthand for the MenuItem initialiser; without a liveText the fixed text is shown.
constexpr MenuItem Item(std::string_view text, ItemAction action, std::string (*liveText)() = nullptr) {
  return MenuItem{text, action, liveText};
}

// Both answers are 15 characters, as is the fixed text, so the menu's width, measured from the
// live text, stays the same as the toggle flips.
std::string Process12Text() { return gProcess12.Process12 ? "pRocess #12: ON" : "pRocess #12:OFF"; }

}  // namespace

// Character i of each hotkey string selects item i. Its mark goes on the first occurrence of that
// letter in the upper-cased text, which may sit in the shortcut column: Frame's O is the one in
// A-O, DelLine's Y the one in A-Y. MODES has 13 items but 12 hotkeys, so Record Macro gets no mark
// and is reached only with the arrows. Each x is one column left of its title's first column,
// except for PAGE/ANIM; y 2 is the row just under the bar.
const PullDownMenu kMenus[kMenuTitleCount] = {
    {2, 2,
     {Item("Load         F3", RunThenDefer(CommandId::LoadDialog, CommandId::Load)),
      Item("Save         F2", Defer(CommandId::Save)),
      Item("Pick       A-F3", RunThenDefer(CommandId::PickDialog, CommandId::Load)),
      Item("New", Defer(CommandId::New)),
      Item("Directory      ", RunNow(CommandId::DirectoryBrowser, AfterCommand::CloseWhenDone)),
      Item("Write to       ", Defer(CommandId::WriteTo)),
      Item("LoadMode       ", RunNow(CommandId::ChooseLoadMode, AfterCommand::CloseAll)),
      Item("Change dir  ", RunNow(CommandId::ChangeDirectory, AfterCommand::StayOpen)),
      Item("OS shell    A-Z", RunNow(CommandId::OsShell, AfterCommand::StayOpen)),
      Item("pRocess #12  ON", RunNow(CommandId::ToggleProcess12, AfterCommand::StayOpen), Process12Text),
      Item("prInt file     ", RunNow(CommandId::PrintFile, AfterCommand::StayOpen)),
      Item("Quit        A-X", Hand(CommandId::Quit))},
     1, false, "LSPNDWMCORIQ"},
    {9, 2,
     {Item("Foreground      A-F", RunNow(CommandId::ChooseForeground, AfterCommand::CloseWhenDone)),
      Item("Background      A-B", RunNow(CommandId::ChooseBackground, AfterCommand::CloseWhenDone)),
      Item("DefaultBack", RunNow(CommandId::ChooseDefaultBack, AfterCommand::CloseWhenDone)),
      Item("Adapt color     A-A", Hand(CommandId::AdaptColour)),
      Item("Exchange attr   A-E", Hand(CommandId::ExchangeAttribute)),
      Item("Invert under cur", RunNow(CommandId::ToggleInvertUnderCursor, AfterCommand::CloseAll)),
      Item("Get cursorcolor A-G", Hand(CommandId::TakeCursorColours))},
     1, false, "FBDAEIG"},
    {18, 2,
     {Item("Framescreen", Defer(CommandId::FrameScreen)),
      Item("Frametext     ", Defer(CommandId::FrameText)),
      Item("Frame      A-O", Hand(CommandId::Frame)),
      Item("Fillscreen ", RunThenDefer(CommandId::FillScreenPrompt, CommandId::FillScreen, AfterCommand::CloseAll)),
      Item("Fillframe  A-V", RunThenHand(CommandId::FillFramePrompt, CommandId::BorderFill, AfterCommand::CloseAll))},
     1, false, "FROIV"},
    {31, 2,
     {Item("DelLine      A-Y", Defer(CommandId::DeleteLine)),
      Item("InsLine      A-I", Defer(CommandId::InsertLine)),
      Item("ClrScr      S-BS", Defer(CommandId::ClearScreen)),
      Item("CenterLine   A-C", Hand(CommandId::CentreLine)),
      Item("RightAdjust  A-R", Hand(CommandId::RightAdjust)),
      Item("LeftAdjust   A-L", Hand(CommandId::LeftAdjust)),
      Item("Set Tabsize  A-T", RunNow(CommandId::TabSize, AfterCommand::CloseAll)),
      Item("Set CharSet  A-#", RunNow(CommandId::CharSetPopup, AfterCommand::CloseWhenDone)),
      Item("ScreenSize  A-F9", RunThenDefer(CommandId::ChooseScreenSize, CommandId::SwitchScreenMode, AfterCommand::CloseAll)),
      Item("ScrollScreen A-W", Hand(CommandId::ScrollMode)),
      Item("AsciiChart    F9", Hand(CommandId::CharChart))},
     1, false, "YISCRLTENWA"},
    {40, 2,
     {Item("DrawMode       A-D", Hand(CommandId::DrawMode)),
      Item("AllChars   SC-LOCK", RunNow(CommandId::ToggleAllChars, AfterCommand::CloseAll)),
      Item("InsertMode     INS", RunNow(CommandId::ToggleInsertMode, AfterCommand::CloseAll)),
      Item("PaintMode      A-P", Hand(CommandId::PaintMode)),
      Item("BlockMode      A-K", Hand(CommandId::BlockMenu)),
      Item("BBSCodes       A-S", Hand(CommandId::BbsCodes)),
      Item("UNDO           ESC", Defer(CommandId::Undo)),
      Item("Save UNDO   SH-ESC", Defer(CommandId::SaveUndo)),
      Item("Undo step     A-BS", Defer(CommandId::UndoStep)),
      Item("Redo step      A-=", Defer(CommandId::RedoStep)),
      Item("Show Solidspaces", Defer(CommandId::ShowSolidSpaces)),
      Item("Remove solidspaces", Defer(CommandId::RemoveSolidSpaces)),
      Item("Record Macro    F6", Defer(CommandId::RecordMacro))},
     1, false, "DAIPKSUVNEHM"},
    {48, 2,
     {Item("Load font", RunNow(CommandId::LoadFont, AfterCommand::CloseAll)),
      Item("Save font", RunNow(CommandId::SaveFont, AfterCommand::CloseAll)),
      Item("View font", Defer(CommandId::ViewFont)),
      Item("Margins", RunNow(CommandId::FontMargins, AfterCommand::CloseAll)),
      Item("Free font", RunNow(CommandId::FreeFont, AfterCommand::CloseAll)),
      Item("Remove character", Defer(CommandId::RemoveCharacter)),
      Item("Font mode       A-N", Hand(CommandId::FontMode)),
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
    {68, 2, {Item("HELP  A-H", Hand(CommandId::Help))}, 1, false, "H"},
};

// FILE "LoadMode" sets LOADMODE to 0..3 from the choice.
const PullDownMenu kLoadModeMenu = {
    5, 10, {Item("Ansi", {}), Item("aVatar", {}), Item("aScii", {}), Item("aUto", {})}, 2, true, "AVSU"};

// SCREEN "ScreenSize": ScreenMode 0 (25 lines) or 1 (43/50 lines).
const PullDownMenu kScreenSizeMenu = {36, 12, {Item("25 lines", {}), Item("43/50 lines", {})}, 2, true, "245"};
