// The rescue copies of unsaved pages, kept ready so that the handlers of the
// signals that end the program can write them with nothing but open(2),
// write(2), fsync(2), close(2) and rename(2): no allocation, no locks.
//
// Each slot holds two prepared copies (file name and bytes). The program
// fills the one not published and then publishes it with a single store, so
// a signal arriving at any moment sees either the old copy or the new one
// whole, never one half made.
#pragma once
#include <string>

constexpr int kRescueSlots = 9;  // one per page; 0 is not used

// Makes path and bytes the copy written for slot from now on.
void PublishRescue(int slot, const std::string& path, const std::string& bytes);
// Nothing is written for slot any more.
void WithdrawRescue(int slot);
void WithdrawAllRescues();
// Whether a copy is published for slot.
bool RescuePublished(int slot);

// Writes the published copy of slot to its file: first beside it under a
// temporary name, then renamed over it, so a rescue file is always whole.
// Async-signal-safe; false (errno set) when it could not be written.
bool WriteRescueSlot(int slot);
// Every published slot, from a signal handler.
void WriteRescuesFromSignal();
