/*
 * Chooses what one run does from its arguments: --help prints the usage text and the tools' usage
 * and returns 0, a request the command-line tools recognise runs that tool, --keys runs the key
 * viewer, and anything else starts the editor with every argument after the program name.
 */
#include "core/txq_main.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/startup.h"
#include "extras/command_line_tools.h"
#include "extras/key_viewer.h"

namespace {

const char kUsage[] =
    "Usage: txq [FILE] [/IMPORT=CONFIG]\n"
    "       txq --keys\n"
    "       txq --help\n"
    "\n"
    "  FILE             picture to load at start-up\n"
    "  /IMPORT=CONFIG   read this settings file instead of TXQ.CFG\n"
    "  --keys           show what each key sends and how txq reads it (Esc twice ends)\n"
    "  --help           this text\n";

// An exact match anywhere after argv[0], so "--help" counts in any position but "--help=x" does
// not.
bool HasArg(int argc, char** argv, std::string_view arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}

}  // namespace

bool TxqWantsTerminal(int argc, char** argv) {
  return !HasArg(argc, argv, "--help") && !WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc));
}

int TxqMain(int argc, char** argv) {
  if (HasArg(argc, argv, "--help")) {
    std::fputs(kUsage, stdout);
    std::fputs(CommandLineToolsUsage(), stdout);
    return 0;
  }
  if (WantsCommandLineTool(std::vector<std::string>(argv + 1, argv + argc))) return RunCommandLineTool(argc, argv);
  if (HasArg(argc, argv, "--keys")) return RunKeyViewer();
  return RunEditor(std::vector<std::string>(argv + 1, argv + argc));
}
