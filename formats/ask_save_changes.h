// The question asked before unsaved changes would be lost.
#pragma once
#include <string>

// "This file has been modified just about N times, save? (Y/N) " on the
// status row. True when the answer is Y; proceed := the answer was not Esc.
bool AskSaveChanges(bool& proceed);
// Asks, and saves on Y. True when the caller may go on: N, or Y and the save
// succeeded; false on Esc or a cancelled save.
bool OfferToSave();

// Before a save replaces a file that its load had to cut: "NAME.EXT was cut
// when loaded; saving over it loses the rest. Save? (Y/N) ". True on Y.
bool AskSaveOverCut(const std::string& shown);
