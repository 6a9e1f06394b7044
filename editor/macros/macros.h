// The ten keyboard macros: the table loaded from TXQ.MCR at start-up and
// written back at the end, and playing one, which puts its key bytes in
// front of the keyboard so that every key reader takes them as typed.
#pragma once
#include <string>

#include "editor/macros/macro_file.h"

struct MacroState {
  MacroTable table;
  // The table as TXQ.MCR held it at start-up: the end writes the file only
  // when the table differs, so a damaged file stays for the user to see.
  MacroTable loaded;
  // Macros started one after the other by a macro's own keys, with no key
  // typed in between: a macro that plays itself would never end.
  int chained = 0;
};

extern MacroState gMacros;

void ResetMacros();
// Reads TXQ.MCR; what was wrong with it is shown once on the status row
// when the editing loop starts.
void LoadMacros();
// Writes TXQ.MCR when the macros changed; a failure is shown on the status
// row (for a moment, or until a key) and the editor still ends.
void SaveMacros();
// Macro n = 1..10: its keys go to the keyboard's playback; an empty macro
// beeps. A macro may start another one (or itself) with its keys, up to ten
// in a row; the next one beeps instead, so a macro that plays itself ends.
// True when there were keys to play.
bool PlayMacro(int n);
// The keys a macro's bytes stand for (an extended key counts once).
int MacroKeyCount(const std::string& keys);
// The sound that goes with an empty macro or a key the recording refuses.
void MacroBeep(int ms);
