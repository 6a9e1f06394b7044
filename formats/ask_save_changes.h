// The question asked before unsaved changes would be lost.
#pragma once

// "This file has been modified just about N times, save? (Y/N) " on the
// status row. True when the answer is Y; proceed := the answer was not Esc.
bool AskSaveChanges(bool& proceed);
// Asks, and saves on Y. True when the caller may go on: N, or Y and the save
// succeeded; false on Esc or a cancelled save.
bool OfferToSave();
