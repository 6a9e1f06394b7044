// The real terminal: raw mode, the alternate screen, UTF-8 glyphs and colour
// escapes for the screen memory, and the key decoder for its input.
#pragma once
#include <string>

#include "platform/backend.h"

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  // Takes over the terminal on stdin/stdout; false with a message when there is none.
  bool Open(std::string* error);
  // Gives the terminal back as it was found.
  void Close();

  void Present() override;
  void PollInput(int timeoutMs) override;
  int64_t NowMs() override;
  int64_t TimeOfDayMs() override;
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void Bell() override;
  int MaxTextRows() override;
  void Suspend() override;
  void Resume() override;
  [[noreturn]] void Halt(int code) override;
};
