// Scan codes of the extended keys (the byte after a 0), as the PC keyboard
// BIOS delivers them.
#pragma once
#include <cstdint>

namespace scan {
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23, AltO = 24, AltP = 25;
constexpr uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37, AltL = 38;
constexpr uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
// Shift-Fn is ShiftF1 + n - 1, so Shift-F10 is 84 + 9 = 93; the Ctrl and Alt blocks follow the
// same pattern.
constexpr uint8_t ShiftF1 = 84;   // Shift-F1..F10: 84..93
constexpr uint8_t CtrlF1 = 94;    // Ctrl-F1..F10: 94..103
constexpr uint8_t AltF1 = 104;    // Alt-F1..F10: 104..113
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119;
// Alt-0 comes after Alt-9, so Alt-0 is 129, not 120.
constexpr uint8_t Alt1 = 120;     // Alt-1..Alt-9, Alt-0: 120..129
constexpr uint8_t AltMinus = 130, AltEquals = 131, CtrlPgUp = 132;
constexpr uint8_t F11 = 133, F12 = 134, ShiftF11 = 135, ShiftF12 = 136, CtrlF11 = 137, CtrlF12 = 138, AltF11 = 139, AltF12 = 140;
constexpr uint8_t CtrlUp = 141, CtrlDown = 145, CtrlIns = 146, CtrlDel = 147, CtrlTab = 148;
// AltEnter, AltBackspace and AltEsc take the low codes 28, 14 and 1, outside the 151..165 block.
constexpr uint8_t AltHome = 151, AltUp = 152, AltPgUp = 153, AltLeft = 155, AltRight = 157, AltEnd = 159, AltDown = 160,
                  AltPgDn = 161, AltIns = 162, AltDel = 163, AltTab = 165, AltEnter = 28, AltBackspace = 14, AltEsc = 1;
}  // namespace scan

// True for the scan codes above: the only extended keys a decoder may deliver.
constexpr bool IsDefinedScanCode(uint8_t code) {
  using namespace scan;
  // Codes that belong to no range are tested one by one.
  if (code == AltEsc || code == AltBackspace || code == ShiftTab || code == AltEnter) return true;
  if ((code >= AltQ && code <= AltP) || (code >= AltA && code <= AltL) || (code >= AltZ && code <= AltM)) return true;
  if (code >= F1 && code <= F10) return true;
  if (code == Home || code == Up || code == PgUp || code == Left || code == Right) return true;
  // 79..83 are all keys; 74, 76 and 78 are rejected because Home, Up, PgUp, Left and Right are
  // listed singly above.
  if (code >= End && code <= Del) return true;
  // The Shift, Ctrl and Alt F1-F10 blocks are contiguous, so one span, 84..113, covers all thirty.
  if (code >= ShiftF1 && code <= AltF1 + 9) return true;
  // 115..140 is contiguous, while 114 is left out.
  if (code >= CtrlLeft && code <= AltF12) return true;  // Ctrl-Left .. Ctrl-Home, Alt-1 .. Alt-=, Ctrl-PgUp, F11/F12 forms
  // 141 on its own, then 145..148; 142..144 are rejected.
  if (code == CtrlUp || (code >= CtrlDown && code <= CtrlTab)) return true;
  if (code == AltHome || code == AltUp || code == AltPgUp || code == AltLeft || code == AltRight) return true;
  // 159..163 plus 165; 154, 156, 158, 164 and every code above 165 fall through to false.
  if ((code >= AltEnd && code <= AltDel) || code == AltTab) return true;
  return false;
}
