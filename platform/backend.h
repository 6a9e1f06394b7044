// The narrow interface between the emulated PC and whatever shows it: the
// terminal, the headless test machine, or (later) a graphical window.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/cell.h"

// Lines of text in the PC's colours, for the terminal while a child program
// has it.
using TextLines = std::vector<std::vector<Cell>>;

class Backend {
 public:
  virtual ~Backend() = default;
  // Brings the display up to date with the screen memory and the cursor.
  virtual void Present() = 0;
  // Moves waiting input into the machine through DeliverKey and the
  // keyboard flag setters of platform/machine.h. Waits up to timeoutMs for
  // something to arrive; 0 never waits, a negative timeout waits until
  // something comes.
  virtual void PollInput(int timeoutMs) = 0;
  // Monotonic milliseconds since the backend started.
  virtual int64_t NowMs() = 0;
  // Local time of day in milliseconds since midnight.
  virtual int64_t TimeOfDayMs() = 0;
  // Lets ms pass (a real sleep, or a jump of a virtual clock).
  virtual void Sleep(int ms) = 0;
  // Speaker square wave at hz; 0 switches it off.
  virtual void Tone(int hz) = 0;
  // The bell character written to the console.
  virtual void Bell() = 0;
  // The most text rows the display can show: 25, 43 or 50.
  virtual int MaxTextRows() = 0;
  // Whether a child program (the OS shell) can be given a terminal here. A
  // window of its own has none to give unless it was started from one.
  virtual bool CanRunShell() = 0;
  // Hands the real terminal to a child program: the terminal exactly as it
  // was found (main screen, cursor, colours, keyboard modes, palette),
  // cleared, with the banner written at its top and the cursor below it.
  virtual void Suspend(const TextLines& banner) = 0;
  // Takes the terminal again after the child program and shows the screen
  // whole, at the terminal's size now.
  virtual void Resume() = 0;
  // Ends the program: restores the display and leaves with the exit code.
  [[noreturn]] virtual void Halt(int code) = 0;
};
