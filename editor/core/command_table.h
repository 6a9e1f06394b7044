// One table of every editor command. Keys, menu items and the menus' deferred
// actions name a command by its id; RunCommand is the one way a command is
// run, so a macro recorder can watch there. Each subsystem puts its commands
// in with one Register...Commands call; a command whose subsystem does not
// exist yet is simply not in the table, and running it does nothing.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

enum class CommandId : uint8_t {
  None,
  // Cursor and line editing
  CursorUp,
  CursorDown,
  CursorLeft,
  CursorRight,
  PageUp,
  PageDown,
  FirstPageLine,
  LastPageLine,
  LineStart,
  LineEnd,
  FirstViewRow,
  LastViewRow,
  NextWord,
  PreviousWord,
  BackTab,
  InsertModeOrCell,  // Ins: the insert mode, with Shift a blank cell
  ToggleInsertMode,
  DeleteCell,
  InsertLine,
  DeleteLine,
  DeleteOrUndeleteLine,  // Alt-Y: with Ctrl the last deleted line comes back
  ClearScreen,
  Undo,
  SaveUndo,
  ToggleAllChars,
  MusicMarker,
  CharChart,
  CharSet1,  // .. CharSet10 follow in order
  CharSet10 = CharSet1 + 9,
  CharSetPopup,  // the list of character sets to choose from
  // Menus and modes of the editing loop
  MenuBar,
  LoadMenu,
  PickMenu,
  ToggleMenuBar,
  ToggleInvertUnderCursor,
  ToggleProcess12,
  Quit,
  // Pages
  JumpPage,
  AllocatePage,
  DeallocatePage,
  New,
  // Files
  Save,
  Load,  // the file the load request names; a changed page is offered for saving first
  LoadDialog,
  PickDialog,
  DirectoryBrowser,
  ChangeDirectory,
  PrintFile,
  OsShell,
  // Colours
  ChooseForeground,
  ChooseBackground,
  ChooseDefaultBack,
  AdaptColour,
  ExchangeAttribute,
  TakeCursorColours,
  // Drawing, frames and fills
  PaintMode,
  DrawMode,
  Frame,
  BorderFill,
  FrameScreen,
  FrameText,
  FillScreen,
  FillScreenPrompt,
  FillFramePrompt,
  // Screen
  RightAdjust,
  LeftAdjust,
  CentreLine,
  TabSize,
  ScrollMode,
  Ruler,
  SwitchScreenMode,
  ShowSolidSpaces,
  RemoveSolidSpaces,
  // Blocks, BBS codes, help
  BlockMenu,
  BbsCodes,
  UnfurlBbsCodes,
  Help,
  // Fonts
  FontMode,
  LoadFont,
  SaveFont,
  ViewFont,
  FontMargins,
  FreeFont,
  RemoveCharacter,
  FontColour,
  // Animation, macros, music
  AnimationMode,
  DisposeAnimation,
  ViewAnimation,
  ReverseAnimation,
  RecordMacro,
  PlayMacro1,  // .. PlayMacro10 follow in order
  PlayMacro10 = PlayMacro1 + 9,
  MusicEditor,
  BlendBlock,     // the block list's Blend on the marked block
  FontFromBlock,  // the block list's fonT: a font character from the block
  FontQuitQuestion,  // while quitting: the unsaved font; false keeps the editor running
  Count
};

constexpr int kCommandIdCount = static_cast<int>(CommandId::Count);

// The ids of numbered commands: n = 1..10.
constexpr CommandId CharSetCommand(int n) { return static_cast<CommandId>(static_cast<int>(CommandId::CharSet1) + n - 1); }
constexpr CommandId PlayMacroCommand(int n) {
  return static_cast<CommandId>(static_cast<int>(CommandId::PlayMacro1) + n - 1);
}

// What a command does; true when it did its work (a dialog that was not
// cancelled, a file that was saved or loaded).
using CommandFn = bool (*)();

struct Command {
  CommandId id = CommandId::None;
  CommandFn run = nullptr;
  const char* name = "";             // a few words, for lists and traces
  bool (*available)() = nullptr;     // nullptr: always available
  // Run after the menus have closed: when the command did its work the
  // cursor stays where it put it instead of going back to where it was.
  bool placesCursor = false;
};

struct CommandTable {
  std::array<Command, kCommandIdCount> commands{};
  CommandId running = CommandId::None;  // the command RunCommand is in, if any
};

extern CommandTable gCommands;

// Empties the table.
void ResetCommandTable();
// Puts a command in (replacing one with the same id).
void RegisterCommand(const Command& command);
void RegisterCommands(std::initializer_list<Command> commands);
// nullptr when the id is not in the table.
const Command* FindCommand(CommandId id);
bool CommandRegistered(CommandId id);
// In the table and its availability check (if any) says yes.
bool CommandAvailable(CommandId id);
// Runs the command; false when it is absent, not available or did not do
// its work.
bool RunCommand(CommandId id);
