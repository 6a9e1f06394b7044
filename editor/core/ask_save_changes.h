// The questions asked on the status row before something is lost: unsaved
// changes, and the Y/N question the other commands ask there.
#pragma once
#include <cstdint>
#include <string>

// Waits until Y, N or Esc is pressed (extended keys do not answer) and
// returns that key, upper-cased.
uint8_t ReadYesNoKey();
// Asks on the status row until Y, N or Esc is pressed; returns that key,
// upper-cased. The cursor is put back where it was.
uint8_t AskYesNo(const std::string& question);
// "This file has been modified just about N times, save? (Y/N) " on the
// status row. True when the answer is Y; proceed := the answer was not Esc.
bool AskSaveChanges(bool& proceed);
// Asks, and runs the Save command on Y. True when the caller may go on: N,
// or Y and the save succeeded; false on Esc or a cancelled save.
bool OfferToSave();
