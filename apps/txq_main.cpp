// txq: the screen-art editor. What the program does with its arguments: the
// editor, the key viewer, or a command-line tool that needs no terminal.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_loader.h"
#include "editor/core/rescue_files.h"
#include "editor/assembly/run_editor.h"
#include "cli/command_line_tools.h"
#include "cli/key_viewer.h"
#include "formats/terminal_text_writer.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "platform/terminal_backend.h"
#include "platform/visible_text.h"

namespace {

const char kUsage[] =
    "Usage: txq [FILE] [/IMPORT=CONFIG]\n"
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

bool HasArg(int argc, char** argv, std::string_view arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}

// True when the arguments ask for something that runs in the terminal (the
// editor, the key viewer); false for --help and the like.
bool TxqWantsTerminal(int argc, char** argv) {
  return !HasArg(argc, argv, "--help") && !HasArg(argc, argv, "--rescue") &&
         !WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc));
}

int TxqMain(int argc, char** argv, const TerminalBackend& terminal) {
  if (HasArg(argc, argv, "--help")) {
    std::fputs(kUsage, stdout);
    std::fputs(CommandLineToolsUsage(), stdout);
    return 0;
  }
  if (HasArg(argc, argv, "--rescue")) return ListRescuesCommand();
  if (WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc))) return RunCommandLineTool(argc, argv);
  if (HasArg(argc, argv, "--keys")) return RunKeyViewerFor(terminal.Summary(), terminal.kittyKeyboard());
  return RunEditor(std::vector<std::string>(argv + 1, argv + argc));
}

// The editor leaves its end screen in the screen memory, drawn on the
// alternate screen just before that screen goes: it is written again on
// the normal screen, as coloured text above the prompt. The terminal's own
// palette is back by then, so the palette mode writes the nearest 256 colours.
void WriteEndScreen(const TerminalBackend& terminal) {
  int lines = std::min(gConsole.cursorY - 1, gScreen.rows);
  auto blank = [](Cell c) { return (CellChar(c) == ' ' || CellChar(c) == 0) && (CellAttr(c) & 0x70) == 0; };
  while (lines > 0) {
    const Cell* row = gScreen.cells + (lines - 1) * kScreenCols;
    if (!std::all_of(row, row + kScreenCols, blank)) break;
    --lines;
  }
  if (lines <= 0) return;
  TerminalTextOptions options;
  options.colours = terminal.colourChoice().mode;
  if (options.colours == TerminalColours::Palette) options.colours = TerminalColours::Colour256;
  std::string text = PictureTerminalText({gScreen.cells, lines, false}, options);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  TerminalBackend terminal;
  if (!TxqWantsTerminal(argc, argv)) return TxqMain(argc, argv, terminal);
  std::string error;
  terminal.SetColourSetting(ConfiguredTerminalColours(std::vector<std::string>(argv + 1, argv + argc)));
  if (!terminal.Open(&error)) {
    std::fprintf(stderr, "txq: %s\n", VisibleText(error).c_str());
    return 1;
  }
  if (HasArg(argc, argv, "--terminal")) {
    terminal.Close();
    std::fputs(terminal.Report().c_str(), stdout);
    return 0;
  }
  SetBackend(&terminal);
  bool editor = !HasArg(argc, argv, "--keys");
  int code = TxqMain(argc, argv, terminal);
  terminal.Close();
  SetBackend(nullptr);
  if (editor) WriteEndScreen(terminal);
  return code;
}
