// txq: the screen-art editor.
#include <cstdio>
#include <string>

#include "core/txq_main.h"
#include "platform/machine.h"
#include "platform/terminal_backend.h"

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
