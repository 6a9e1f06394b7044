// One table of every editor command. The key tables of the modes, the menu
// items and the menus' deferred actions name a command by its id and give it
// its argument; RunCommand is the one way a command is run, so a macro
// recorder can watch there. Each subsystem puts its commands in with one
// Register...Commands call; a command whose subsystem does not exist yet is
// simply not in the table, and running it does nothing.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

struct FileInfo;

enum class CommandId : uint16_t {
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
  UndoStep,  // the page's history one step back
  RedoStep,  // and forward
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
  LoadMacros,  // TXQ.MCR read at start-up
  SaveMacros,  // and written at the end
  MusicEditor,
  BlendBlock,     // the block list's Blend on the marked block
  FontFromBlock,  // the block list's fonT: a font character from the block
  FontQuitQuestion,  // while quitting: the unsaved font; false keeps the editor running
  // The typing keys of the editing loop
  TypeChar,  // the argument's character as it is
  TypeKey,   // an ordinary key: the digit keys type the current character set
  Backspace,
  NextTabStop,
  SplitLine,
  NewLine,
  DeleteLineOrType,  // Ctrl-Y
  PutBlankCell,
  ViewBottomRight,  // WordStar's Ctrl-C
  // Every mode
  LeaveMode,       // number: ModeEnd::Keep or ModeEnd::Cancel
  CursorToColumn,  // number: the column, on the cursor's row
  // The menus' own items
  WriteTo,
  ChooseLoadMode,
  ChooseScreenSize,
  // Paint mode
  PaintToggle,  // character: P C F B H L
  PaintCell,
  PaintCharChart,
  // Draw mode
  DrawLineStyle,  // number: 1..4
  DrawStep,       // number: the arrow's scan code
  // The colour palette and the colour grid
  PaletteStep,  // number: -1 or 1
  PaletteBlink,
  GridStep,  // number: the arrow's scan code
  GridBlink,
  // Scroll mode and the ruler
  ScrollArea,  // number: the arrow's scan code
  RulerMove,   // number: the arrow's scan code
  RulerUnderOnly,
  // The help viewer
  HelpPage,  // number: pages on (negative: back)
  // Font mode
  FontTypeKey,
  FontNewLine,
  FontToggle,  // character: 'T' transparent blanks, 'B' keep the background
  // The music editor
  MusicRest,
  MusicPianoKey,
  MusicDot,
  MusicDeleteBefore,
  MusicDeleteUnder,
  MusicToggleInsert,
  MusicPitch,          // number: semitones
  MusicLength,         // number: 1 longer, -1 shorter
  MusicDefaultLength,  // number: 1 longer, -1 shorter
  MusicOctave,         // number: octaves
  MusicStep,           // number: notes
  MusicJump,           // number: notes, or the first or last
  MusicPlayOn,
  MusicTempo,
  // Animation mode
  AnimationMove,         // number: the arrow's scan code
  AnimationMarkAndMove,  // number: the arrow's scan code
  AnimationToggleMarking,
  AnimationClear,
  AnimationMarkBlock,
  AnimationMarkCell,
  AnimationUnmarkCell,
  AnimationTakeBack,
  AnimationMarkMethod,  // number: 1..3
  AnimationShowMarkers,
  AnimationShowClean,
  AnimationWholeView,
  // The block list: on the block marked last
  BlockMove,
  BlockCopy,
  BlockDelete,
  BlockScroll,
  BlockWrite,
  BlockSaveAs,
  BlockExchangeAttr,
  BlockExchangeChar,
  BlockFill,
  BlockAdjust,
  BlockMirror,
  BlockCase,
  BlockIntensity,
  BlockBox,
  BlockShade,
  BlockViewScreen,
  Count
};

constexpr int kCommandIdCount = static_cast<int>(CommandId::Count);

// The ids of numbered commands: n = 1..10.
constexpr CommandId CharSetCommand(int n) { return static_cast<CommandId>(static_cast<int>(CommandId::CharSet1) + n - 1); }
constexpr CommandId PlayMacroCommand(int n) {
  return static_cast<CommandId>(static_cast<int>(CommandId::PlayMacro1) + n - 1);
}

// What a command is given besides the editor's state: a small value that a
// key table, a menu item or another command hands it. A command that asks
// the user (the file dialogs, the fill prompt) writes the answer back into
// it, so the command that follows is given the same argument.
struct CommandArg {
  int number = 0;            // a count, a step, a scan code, a choice, a fill mode
  uint8_t character = 0;     // a character: the key typed, the fill character
  std::string_view text;     // a help topic (text that outlives the command)
  FileInfo* file = nullptr;  // the file a load reads; the load and pick dialogs fill it in
};

// The argument with one part given.
constexpr CommandArg ArgNumber(int n) {
  CommandArg a;
  a.number = n;
  return a;
}
constexpr CommandArg ArgChar(uint8_t ch) {
  CommandArg a;
  a.character = ch;
  return a;
}
constexpr CommandArg ArgText(std::string_view text) {
  CommandArg a;
  a.text = text;
  return a;
}
constexpr CommandArg ArgFile(FileInfo* file) {
  CommandArg a;
  a.file = file;
  return a;
}

// What a command does; true when it did its work (a dialog that was not
// cancelled, a file that was saved or loaded).
using CommandFn = bool (*)(CommandArg& arg);

// Puts a function that takes no argument in the table: NoArg<SaveCommand>.
// A function returning nothing always does its work.
template <auto Fn>
bool NoArg(CommandArg&) {
  if constexpr (std::is_void_v<decltype(Fn())>) {
    Fn();
    return true;
  } else {
    return Fn();
  }
}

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
// Runs the command with the argument, which it may fill in (a dialog's
// answer); false when it is absent, not available or did not do its work.
bool RunCommand(CommandId id, CommandArg& arg);
inline bool RunCommand(CommandId id, const CommandArg& arg = {}) {
  CommandArg copy = arg;
  return RunCommand(id, copy);
}
