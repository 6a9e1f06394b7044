// txqcfg: the configuration program. Shows the editor's settings on three
// form pages and writes TXQ.CFG.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cfgprog/config_program.h"
#include "config/config_loader.h"
#include "platform/machine.h"
#include "platform/terminal_backend.h"
#include "platform/visible_text.h"

namespace {

const char kUsage[] =
    "Usage: txqcfg [/IMPORT=CONFIG]\n"
    "       txqcfg --help\n"
    "\n"
    "  /IMPORT=CONFIG   show the settings of this file instead of TXQ.CFG\n"
    "  --help           this text\n"
    "\n"
    "PgUp and PgDn turn the pages, Tab, Enter, Up and Down move between the\n"
    "fields, F10 writes TXQ.CFG, Esc leaves without writing.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Help is checked before the terminal opens, so it works without one; both --help and -h match.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  TerminalBackend terminal;
  std::string error;
  // The colour setting is given before Open, in the same order txq uses.
  terminal.SetColourSetting(ConfiguredTerminalColours(args));
  if (!terminal.Open(&error)) {
    std::fprintf(stderr, "txqcfg: %s\n", VisibleText(error).c_str());
    // Exits with 1 when the terminal cannot open; otherwise the exit code is RunConfigProgram's.
    return 1;
  }
  // The backend is set only around RunConfigProgram and cleared after Close.
  SetBackend(&terminal);
  const int code = RunConfigProgram(args);
  terminal.Close();
  SetBackend(nullptr);
  return code;
}
