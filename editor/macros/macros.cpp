/*
 * Keeps the global macro table and a copy of it as last read from or written to the file. Loading
 * fills both copies and passes any file problem to the editing loop's notice. Saving writes only
 * when the two differ and updates the copy on success. On failure it shows the error, rings, and
 * waits up to three seconds or for a key, then discards any typed keys.
 */
#include "editor/macros/macros.h"

#include "common/keyboard.h"
#include "editor/core/editing_loop.h"
#include "editor/core/status_line.h"
#include "platform/machine.h"

MacroState gMacros;

namespace {

constexpr int kBeepHz = 880;
constexpr int kEmptyMacroBeepMs = 100;
constexpr int kNoticeMs = 3000;
constexpr int kMostChained = kMacroCount;

}  // namespace

void ResetMacros() { gMacros = MacroState{}; }

void LoadMacros() {
  MacroFileResult r = ReadMacroFile();
  gMacros.table = r.table;
  gMacros.loaded = r.table;
  if (!r.problem.empty()) gEditLoop.notice = std::move(r.problem);
}

void SaveMacros() {
  if (gMacros.table == gMacros.loaded) return;
  std::string error;
  if (WriteMacroFile(gMacros.table, &error)) {
    gMacros.loaded = gMacros.table;
    return;
  }
  ShowStatusMessage("Could not save the macros " + std::string(kMacroFileName) + ": " + error);
  Bell();
  const int64_t until = NowMs() + kNoticeMs;
  while (!KeyWaiting() && NowMs() < until) IdleWait(50);
  while (KeyWaiting()) ReadKey();
}

bool PlayMacro(int n) {
  if (n < 1 || n > kMacroCount) return false;
  const Macro& m = gMacros.table[static_cast<size_t>(n - 1)];
  // A play started by a typed key resets the count to 0, so chained values 0..9 play ten macros in
  // a row and the eleventh beeps.
  gMacros.chained = gKeyboard.lastFromPending ? gMacros.chained + 1 : 0;
  if (m.keys.empty() || gMacros.chained >= kMostChained) {
    MacroBeep(kEmptyMacroBeepMs);
    return false;
  }
  PlayKeys(m.keys);
  return true;
}

int MacroKeyCount(const std::string& keys) {
  int count = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    // A 0 at the very end has no scan code after it and counts as one key; "A\0H" counts 2.
    if (keys[i] == '\0' && i + 1 < keys.size()) ++i;  // 0 and its scan code
    ++count;
  }
  return count;
}

void MacroBeep(int ms) {
  SoundOn(kBeepHz);
  Delay(ms);
  SoundOff();
}
