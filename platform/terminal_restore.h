// Gives the terminal back on every way out: a normal exit (atexit), and the
// signals that end a program, whose handlers write the prepared rescue
// copies of unsaved pages, then a prepared string, and reset the terminal
// modes (all async-signal-safe) before the signal takes its default course. Also notes window size changes and continuation
// after a stop, which the backend picks up at its next poll.
#pragma once
#include <string_view>
#include <termios.h>

// Remembers the modes to go back to and the bytes that undo our screen
// settings, and installs the handlers (once). Until disarmed, any way out
// restores the terminal.
void ArmTerminalRestore(int inFd, int outFd, const termios& saved, std::string_view restoreBytes);
// Replaces the bytes written on the way out (when the keyboard mode changes).
void SetTerminalRestoreBytes(std::string_view restoreBytes);
// Installs the handlers without a terminal to restore (a window of its
// own): the signals that end the program still write the rescue copies.
void CatchEndingSignals();
// The terminal is given back normally: the handlers stay but do nothing.
void DisarmTerminalRestore();
// While a child program has the terminal, Ctrl-C, Ctrl-\ and Ctrl-Z there
// reach our process group too: they are meant for the child, so they are
// ignored here.
void SetChildRunning(bool running);
// Writes the restore bytes and resets the modes now, if armed.
void RestoreTerminalNow();
// The terminal has gone (a hang-up seen by poll, EIO on a read or write, the
// controlling terminal lost): the program ends as SIGHUP ends it, whether
// or not SIGHUP itself comes or is ignored. The rescue copies are written
// first.
[[noreturn]] void EndAfterHangUp();

// A descriptor that becomes readable when a window size change or a
// continuation arrived; -1 before the first arming.
int TerminalSignalFd();
// Takes the flags set by the handlers (and empties the signal pipe).
bool TakeWindowChanged();
bool TakeContinued();
