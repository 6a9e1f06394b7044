// Names of key codes and modifier bits, for the key viewer and test output.
#include <string>

#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/key_decoder.h"

namespace {

struct ScanName {
  uint8_t code;
  const char* name;
};

// Extended keys that are not in a numbered run (the runs are named in code).
constexpr ScanName kScanNames[] = {
    {scan::AltEsc, "Alt-Esc"},        {scan::AltBackspace, "Alt-Backspace"}, {scan::ShiftTab, "Shift-Tab"},
    {scan::AltEnter, "Alt-Enter"},    {scan::Home, "Home"},                  {scan::Up, "Up"},
    {scan::PgUp, "PgUp"},             {scan::Left, "Left"},                  {scan::Right, "Right"},
    {scan::End, "End"},               {scan::Down, "Down"},                  {scan::PgDn, "PgDn"},
    {scan::Ins, "Ins"},               {scan::Del, "Del"},                    {scan::CtrlLeft, "Ctrl-Left"},
    {scan::CtrlRight, "Ctrl-Right"},  {scan::CtrlEnd, "Ctrl-End"},           {scan::CtrlPgDn, "Ctrl-PgDn"},
    {scan::CtrlHome, "Ctrl-Home"},    {scan::AltMinus, "Alt-Minus"},         {scan::AltEquals, "Alt-Equals"},
    {scan::CtrlPgUp, "Ctrl-PgUp"},    {scan::F11, "F11"},                    {scan::F12, "F12"},
    {scan::ShiftF11, "Shift-F11"},    {scan::ShiftF12, "Shift-F12"},         {scan::CtrlF11, "Ctrl-F11"},
    {scan::CtrlF12, "Ctrl-F12"},      {scan::AltF11, "Alt-F11"},             {scan::AltF12, "Alt-F12"},
    {scan::CtrlUp, "Ctrl-Up"},        {scan::CtrlDown, "Ctrl-Down"},         {scan::CtrlIns, "Ctrl-Ins"},
    {scan::CtrlDel, "Ctrl-Del"},      {scan::CtrlTab, "Ctrl-Tab"},           {scan::AltHome, "Alt-Home"},
    {scan::AltUp, "Alt-Up"},          {scan::AltPgUp, "Alt-PgUp"},           {scan::AltLeft, "Alt-Left"},
    {scan::AltRight, "Alt-Right"},    {scan::AltEnd, "Alt-End"},             {scan::AltDown, "Alt-Down"},
    {scan::AltPgDn, "Alt-PgDn"},      {scan::AltIns, "Alt-Ins"},             {scan::AltDel, "Alt-Del"},
    {scan::AltTab, "Alt-Tab"},
};

// The letter keys in scan code order (Q..P, A..L, Z..M rows), for Alt-letters.
constexpr const char* kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
// The scan code of the first letter of each row in kLetterRows; the letters of a row are taken to
// follow on in consecutive codes.
constexpr uint8_t kLetterRowStart[] = {scan::AltQ, scan::AltA, scan::AltZ};

// Tries the table of single names first, then the Alt-letter rows, then the runs of ten F-key
// codes, then the Alt digits; any other code becomes "Scan n".
std::string ScanName(uint8_t code) {
  for (const auto& n : kScanNames)
    if (n.code == code) return n.name;
  for (int row = 0; row < 3; ++row) {
    std::string letters = kLetterRows[row];
    // Alt-letter test: with code = AltA + 2, the index 2 in "ASDFGHJKL" gives "Alt-D".
    if (code >= kLetterRowStart[row] && code < kLetterRowStart[row] + letters.size())
      return std::string("Alt-") + letters[code - kLetterRowStart[row]];
  }
  struct Run {
    uint8_t first;
    const char* prefix;
  };
  // Each run covers F1..F10 of one modifier; F11 and F12 lie outside the runs and come from
  // kScanNames. ShiftF1 + 4 gives "Shift-F5".
  for (Run r : {Run{scan::F1, "F"}, Run{scan::ShiftF1, "Shift-F"}, Run{scan::CtrlF1, "Ctrl-F"}, Run{scan::AltF1, "Alt-F"}})
    if (code >= r.first && code < r.first + 10) return r.prefix + std::to_string(code - r.first + 1);
  // The tenth code of the digit run is the 0 key: Alt1 + 9 gives (9 + 1) % 10 = 0, "Alt-0".
  if (code >= scan::Alt1 && code < scan::Alt1 + 10) return "Alt-" + std::to_string((code - scan::Alt1 + 1) % 10);
  return "Scan " + std::to_string(code);
}

}  // namespace

std::string KeyCodeName(const KeyEvent& key) {
  // A leading 0 followed by a second byte marks an extended key, named by its scan code.
  if (key.count == 2 && key.bytes[0] == 0) return ScanName(key.bytes[1]);
  uint8_t b = key.bytes[0];
  switch (b) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 10: return "Ctrl-Enter";
    case 13: return "Enter";
    case 27: return "Esc";
    case 32: return "Space";
    case 127: return "Ctrl-Backspace";
    default: break;
  }
  if (b == 0) return "NUL";
  // Bytes 1..26 other than 8, 9, 10 and 13, which the switch names, are Ctrl-letters: 1 gives
  // Ctrl-A, 26 Ctrl-Z.
  if (b < 27) return std::string("Ctrl-") + static_cast<char>('A' + b - 1);
  if (b < 32) return std::string("Ctrl-") + "\\]^_"[b - 28];
  if (b < 127) return std::string(1, static_cast<char>(b));
  // Bytes 128..255 are shown as numbers so the name stays ASCII.
  return "Char " + std::to_string(b);
}

// Names come in the fixed order of kBits, separated by single spaces; bits outside the table are
// ignored, so a value with only such bits gives "-".
std::string ModifierNames(uint8_t modifiers) {
  struct Bit {
    uint8_t bit;
    const char* name;
  };
  constexpr Bit kBits[] = {{kLeftShift, "LShift"},      {kRightShift, "RShift"}, {kCtrl, "Ctrl"},
                           {kAlt, "Alt"},               {kScrollLock, "ScrollLock"},
                           {kNumLock, "NumLock"},       {kCapsLock, "CapsLock"}};
  std::string s;
  for (const Bit& b : kBits) {
    if (!(modifiers & b.bit)) continue;
    if (!s.empty()) s += ' ';
    s += b.name;
  }
  return s.empty() ? "-" : s;
}
