// txq: the screen-art editor. What the program does with its arguments: the
// editor, the key viewer, or a command-line tool that needs no terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/rescue_files.h"
#include "core/startup.h"
#include "extras/command_line_tools.h"
#include "extras/key_viewer.h"
#include "platform/machine.h"
#include "platform/terminal_backend.h"

namespace {

const char kUsage[] =
    "Usage: txq [FILE] [/IMPORT=CONFIG]\n"
    "       txq --keys\n"
    "       txq --rescue\n"
    "       txq --help\n"
    "\n"
    "  FILE             picture to load at start-up\n"
    "  /IMPORT=CONFIG   read this settings file instead of TXQ.CFG\n"
    "  --keys           show what each key sends and how txq reads it (Esc twice ends)\n"
    "  --rescue         list the unsaved pages kept when txq ended early (txq offers\n"
    "                   to load them at its next start)\n"
    "  --help           this text\n";

bool HasArg(int argc, char** argv, std::string_view arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}

// True when the arguments ask for something that runs in the terminal (the
// editor, the key viewer); false for --help and the like.
bool TxqWantsTerminal(int argc, char** argv) {
  return !HasArg(argc, argv, "--help") && !HasArg(argc, argv, "--rescue") && !WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc));
}

int TxqMain(int argc, char** argv) {
  if (HasArg(argc, argv, "--help")) {
    std::fputs(kUsage, stdout);
    std::fputs(CommandLineToolsUsage(), stdout);
    return 0;
  }
  if (HasArg(argc, argv, "--rescue")) return ListRescuesCommand();
  if (WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc))) return RunCommandLineTool(argc, argv);
  if (HasArg(argc, argv, "--keys")) return RunKeyViewer();
  return RunEditor(std::vector<std::string>(argv + 1, argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
  if (!TxqWantsTerminal(argc, argv)) return TxqMain(argc, argv);
  TerminalBackend terminal;
  std::string error;
  if (!terminal.Open(&error)) {
    std::fprintf(stderr, "txq: %s\n", error.c_str());
    return 1;
  }
  SetBackend(&terminal);
  int code = TxqMain(argc, argv);
  terminal.Close();
  SetBackend(nullptr);
  return code;
}
