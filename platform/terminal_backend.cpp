#include "platform/terminal_backend.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

TerminalBackend::TerminalBackend() = default;
TerminalBackend::~TerminalBackend() { Close(); }
bool TerminalBackend::Open(std::string* error) {
  *error = "the terminal backend is not built yet";
  return false;
}
void TerminalBackend::Close() {}
void TerminalBackend::Present() {}
void TerminalBackend::PollInput(int) {}
int64_t TerminalBackend::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
int64_t TerminalBackend::TimeOfDayMs() { return 0; }
void TerminalBackend::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
void TerminalBackend::Tone(int) {}
void TerminalBackend::Bell() {}
int TerminalBackend::MaxTextRows() { return 25; }
void TerminalBackend::Suspend() {}
void TerminalBackend::Resume() {}
void TerminalBackend::Halt(int code) {
  Close();
  std::exit(code);
}
