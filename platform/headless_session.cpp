/*
 * Runs a program on its own thread against a headless backend. The constructor resets the machine
 * and installs the backend. Start launches the program. Start, Type, Key and Pause each block
 * until the program waits for input with the script used up, or ends. Finish closes the script and
 * joins the thread. The Screen* functions read cells back from screen memory.
 */
#include "platform/headless_session.h"

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/platform_units.h"
#include "platform/screen_memory.h"

HeadlessSession::HeadlessSession(HeadlessBackend* machine) : backend_(machine ? *machine : own_) {
  ResetMachineUnits();
  SetBackend(&backend_);
}

HeadlessSession::~HeadlessSession() {
  Finish();
  SetBackend(nullptr);
}

void HeadlessSession::Start(std::function<int()> program) {
  // A MachineHalt thrown by Halt, such as when a closed script runs out, becomes the exit code;
  // MarkEnded must still run so that WaitUntilWaiting stops blocking.
  thread_ = std::thread([this, program] {
    try {
      exitCode_ = program();
    } catch (const MachineHalt& halt) {
      exitCode_ = halt.code;
    }
    backend_.MarkEnded();
  });
  backend_.WaitUntilWaiting();
}

void HeadlessSession::Type(std::string_view bytes, uint8_t modifiers) {
  backend_.Type(bytes, modifiers);
  backend_.WaitUntilWaiting();
}

void HeadlessSession::Key(const KeyEvent& key) {
  backend_.Key(key);
  backend_.WaitUntilWaiting();
}

void HeadlessSession::Extended(uint8_t scan, uint8_t modifiers) { Key(ExtendedKey(scan, modifiers)); }

void HeadlessSession::Pause(int ms) {
  backend_.Pause(ms);
  backend_.WaitUntilWaiting();
}

int HeadlessSession::Finish() {
  backend_.CloseScript();
  if (thread_.joinable()) thread_.join();
  return exitCode_;
}

std::string ScreenRowText(int y) { return ScreenText(1, y, kScreenCols); }

std::string ScreenText(int x, int y, int length) {
  std::string s;
  // Stops at column kScreenCols: with 80 columns, ScreenText(78, y, 10) returns only columns
  // 78..80, three characters.
  for (int i = 0; i < length && x + i <= kScreenCols; ++i) s += static_cast<char>(CellChar(*ScreenCellPtr(x + i, y)));
  return s;
}

uint8_t ScreenAttrAt(int x, int y) { return CellAttr(*ScreenCellPtr(x, y)); }
