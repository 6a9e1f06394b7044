// txq: the screen-art editor. What the program does with its arguments: the
// editor, the key viewer, or a command-line tool that needs no terminal.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_loader.h"
#include "editor/core/rescue_files.h"
#include "editor/assembly/run_editor.h"
#include "cli/command_line_tools.h"
#include "cli/key_viewer.h"
#include "cli/window_options.h"
#include "formats/terminal_text_writer.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "platform/terminal_backend.h"
#include "platform/visible_text.h"
#include "platform/window_backend.h"

namespace {

// Printed by --help ahead of the display options' and the command-line tools' own usage text.
const char kUsage[] =
    "Usage: txq [FILE] [/IMPORT=CONFIG]\n"
    "       txq --window [--scale N] [--letter-spacing 8|9|picture] [--full-screen] [FILE]\n"
    "       txq --keys\n"
    "       txq --rescue\n"
    "       txq --terminal\n"
    "       txq --help\n"
    "\n"
    "  FILE             picture to load at start-up\n"
    "  /IMPORT=CONFIG   read this settings file instead of TXQ.CFG\n"
    "  --keys           show what each key sends and how txq reads it (Esc twice ends)\n"
    "  --rescue         list the unsaved pages kept when txq ended early (txq offers\n"
    "                   to load them at its next start)\n"
    "  --terminal       say how txq uses this terminal (colours, keyboard) and why\n"
    "  --help           this text\n";

// Only whole arguments match, anywhere in the list: "--keys" counts, "--keysX" does not.
bool HasArg(const std::vector<std::string>& args, std::string_view arg) {
  return std::find(args.begin(), args.end(), arg) != args.end();
}

// Used by both backends once one is set: --keys runs the key viewer with the backend's description
// and whether modifier keys arrive alone; otherwise the editor gets all the arguments.
int TxqMain(const std::vector<std::string>& args, const std::string& displaySummary, bool modifiersAlone) {
  if (HasArg(args, "--keys")) return RunKeyViewerFor(displaySummary, modifiersAlone);
  return RunEditor(args);
}

// The editor leaves its end screen in the screen memory, drawn on the
// alternate screen just before that screen goes: it is written again on
// the normal screen, as coloured text above the prompt. The terminal's own
// palette is back by then, so the palette mode writes the nearest 256 colours.
void WriteEndScreen(const TerminalBackend& terminal) {
  // The rows above the cursor are the ones the editor left, capped at the screen height; for
  // example, cursorY 26 on a 25-row screen gives 25 rows.
  int lines = std::min(gConsole.cursorY - 1, gScreen.rows);
  // A cell is blank when it shows a space or NUL on a black background; the 0x70 mask reads only
  // the background bits, so the foreground colour is ignored.
  auto blank = [](Cell c) { return (CellChar(c) == ' ' || CellChar(c) == 0) && (CellAttr(c) & 0x70) == 0; };
  while (lines > 0) {
    const Cell* row = gScreen.cells + (lines - 1) * kScreenCols;
    if (!std::all_of(row, row + kScreenCols, blank)) break;
    --lines;
  }
  // Nothing is written when every row is blank or the cursor sat on the first row.
  if (lines <= 0) return;
  TerminalTextOptions options;
  options.colours = terminal.colourChoice().mode;
  if (options.colours == TerminalColours::Palette) options.colours = TerminalColours::Colour256;
  std::string text = PictureTerminalText({gScreen.cells, lines, false}, options);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Returns 1 when the window cannot open, and otherwise the mode's own exit code.
int RunInWindow(const std::vector<std::string>& args, const WindowOptions& options) {
  WindowBackend window;
  std::string error;
  if (!window.Open(options, &error)) {
    std::fprintf(stderr, "txq: %s\n", VisibleText(error).c_str());
    return 1;
  }
  SetBackend(&window);
  const int code = TxqMain(args, "a window: every key as the PC has it", true);
  window.Close();
  // Cleared after Close, so the backend never points at the local window once it goes out of
  // scope.
  SetBackend(nullptr);
  return code;
}

}  // namespace

// --help, --rescue and the command-line tools are handled before any display is chosen, so they
// need no terminal.
int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (HasArg(args, "--help")) {
    std::fputs(kUsage, stdout);
    std::fputs(DisplayOptionsUsage(), stdout);
    std::fputs(CommandLineToolsUsage(), stdout);
    return 0;
  }
  if (HasArg(args, "--rescue")) return ListRescuesCommand();
  if (WantsCommandLineTool(args)) return RunCommandLineTool(argc, argv);
  DisplayRequest display;
  std::string error;
  // A bad display option exits with 2, kept apart from 1 for a display that fails to open.
  if (!TakeDisplayOptions(&args, &display, &error)) {
    std::fprintf(stderr, "txq: %s\n", error.c_str());
    return 2;
  }
  display.options.programStart = started;
  // Both stdin and stdout must be terminals; redirecting either counts as having none.
  const bool haveTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  // --terminal always takes the terminal path, even where a window would be chosen.
  if (ChooseWindow(display, haveTerminal, DisplayAvailable()) && !HasArg(args, "--terminal"))
    return RunInWindow(args, display.options);
  TerminalBackend terminal;
  terminal.SetColourSetting(ConfiguredTerminalColours(args));
  if (!terminal.Open(&error)) {
    std::fprintf(stderr, "txq: %s\n", VisibleText(error).c_str());
    return 1;
  }
  // The report is printed only after Close, not while the terminal is still set up by Open.
  if (HasArg(args, "--terminal")) {
    terminal.Close();
    std::fputs(terminal.Report().c_str(), stdout);
    return 0;
  }
  SetBackend(&terminal);
  // Noted before the run: only the editor, not the key viewer, leaves an end screen.
  const bool editor = !HasArg(args, "--keys");
  const int code = TxqMain(args, terminal.Summary(), terminal.kittyKeyboard());
  terminal.Close();
  SetBackend(nullptr);
  // Goes to stdout directly, after the backend is closed and cleared.
  if (editor) WriteEndScreen(terminal);
  return code;
}
