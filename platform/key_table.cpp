#include "platform/key_table.h"

#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace {

constexpr uint8_t kShift = kLeftShift | kRightShift;

// A PC code: a byte, or kExt | scan code for 0 + scan code; 0 when none.
constexpr uint16_t kExt = 0x100;
constexpr uint16_t X(uint8_t scan) { return kExt | scan; }

struct PcCodes {
  uint16_t plain, shift, ctrl, alt;
};

// Indexed by TermKey, from Up on.
constexpr PcCodes kNamedCodes[] = {
    {X(scan::Up), 0, X(scan::CtrlUp), X(scan::AltUp)},
    {X(scan::Down), 0, X(scan::CtrlDown), X(scan::AltDown)},
    {X(scan::Left), 0, X(scan::CtrlLeft), X(scan::AltLeft)},
    {X(scan::Right), 0, X(scan::CtrlRight), X(scan::AltRight)},
    {X(scan::Home), 0, X(scan::CtrlHome), X(scan::AltHome)},
    {X(scan::End), 0, X(scan::CtrlEnd), X(scan::AltEnd)},
    {X(scan::PgUp), 0, X(scan::CtrlPgUp), X(scan::AltPgUp)},
    {X(scan::PgDn), 0, X(scan::CtrlPgDn), X(scan::AltPgDn)},
    {X(scan::Ins), 0, X(scan::CtrlIns), X(scan::AltIns)},
    {X(scan::Del), 0, X(scan::CtrlDel), X(scan::AltDel)},
    {X(scan::F1), X(scan::ShiftF1), X(scan::CtrlF1), X(scan::AltF1)},
    {X(scan::F2), X(scan::ShiftF1 + 1), X(scan::CtrlF1 + 1), X(scan::AltF1 + 1)},
    {X(scan::F3), X(scan::ShiftF1 + 2), X(scan::CtrlF1 + 2), X(scan::AltF1 + 2)},
    {X(scan::F4), X(scan::ShiftF1 + 3), X(scan::CtrlF1 + 3), X(scan::AltF1 + 3)},
    {X(scan::F5), X(scan::ShiftF1 + 4), X(scan::CtrlF1 + 4), X(scan::AltF1 + 4)},
    {X(scan::F6), X(scan::ShiftF1 + 5), X(scan::CtrlF1 + 5), X(scan::AltF1 + 5)},
    {X(scan::F7), X(scan::ShiftF1 + 6), X(scan::CtrlF1 + 6), X(scan::AltF1 + 6)},
    {X(scan::F8), X(scan::ShiftF1 + 7), X(scan::CtrlF1 + 7), X(scan::AltF1 + 7)},
    {X(scan::F9), X(scan::ShiftF1 + 8), X(scan::CtrlF1 + 8), X(scan::AltF1 + 8)},
    {X(scan::F10), X(scan::ShiftF1 + 9), X(scan::CtrlF1 + 9), X(scan::AltF1 + 9)},
    {X(scan::F11), X(scan::ShiftF11), X(scan::CtrlF11), X(scan::AltF11)},
    {X(scan::F12), X(scan::ShiftF12), X(scan::CtrlF12), X(scan::AltF12)},
    {9, X(scan::ShiftTab), X(scan::CtrlTab), X(scan::AltTab)},
    {13, 0, 10, X(scan::AltEnter)},
    {8, 0, 127, X(scan::AltBackspace)},
    {27, 0, 0, X(scan::AltEsc)},
};
static_assert(sizeof kNamedCodes / sizeof kNamedCodes[0] ==
              static_cast<size_t>(TermKey::Esc) - static_cast<size_t>(TermKey::Up) + 1);

// Alt-a .. Alt-z: the scan codes of the letter keys.
constexpr uint8_t kAltLetters[26] = {
    scan::AltA, scan::AltB, scan::AltC, scan::AltD, scan::AltE, scan::AltF, scan::AltG, scan::AltH, scan::AltI,
    scan::AltJ, scan::AltK, scan::AltL, scan::AltM, scan::AltN, scan::AltO, scan::AltP, scan::AltQ, scan::AltR,
    scan::AltS, scan::AltT, scan::AltU, scan::AltV, scan::AltW, scan::AltX, scan::AltY, scan::AltZ,
};

bool MakeKey(uint16_t code, uint8_t mods, KeyEvent* out) {
  if (code == 0) return false;
  *out = (code & kExt) ? ExtendedKey(static_cast<uint8_t>(code & 0xFF), mods) : PlainKey(static_cast<uint8_t>(code), mods);
  return true;
}

// The code of a character key: Alt-letters, Alt-digits, Alt-minus and
// Alt-equals have their own codes, Ctrl turns letters and [ \ ] 6 - into
// control codes, everything else is the character's own code.
uint16_t CharCode(char32_t ch, char32_t base, uint8_t mods) {
  char32_t b = (base >= 'A' && base <= 'Z') ? base + 32 : base;
  if (mods & kAlt) {
    if (b >= 'a' && b <= 'z') return X(kAltLetters[b - 'a']);
    if (b >= '1' && b <= '9') return X(static_cast<uint8_t>(scan::Alt1 + (b - '1')));
    if (b == '0') return X(scan::Alt1 + 9);
    if (b == '-') return X(scan::AltMinus);
    if (b == '=') return X(scan::AltEquals);
  }
  if (mods & kCtrl) {
    if (b >= 'a' && b <= 'z') return static_cast<uint16_t>(b - 'a' + 1);
    switch (b) {
      case '[': return 27;
      case '\\': return 28;
      case ']': return 29;
      case '6': case '^': return 30;
      case '-': case '_': return 31;
      case '2': case '@': return 0;  // the PC's NUL key, which no reader takes
      default: break;
    }
  }
  if (ch < 0x20) return 0;
  int code = UnicodeToCp437(ch);
  return code >= 1 && code <= 255 ? static_cast<uint16_t>(code) : 0;
}

// ---- The table of legacy sequences ----
//
// In a row, '_' stands for a modifier parameter: decimal digits (1 + the
// xterm/kitty modifier bits), optionally followed by ':' and a kitty event type.

struct Row {
  std::string seq;
  KeyItem item;
};

// Keys whose sequence ends in a letter: CSI letter, SS3 letter and, with
// modifiers, CSI 1;m letter (and SS3 m letter from older xterms).
struct LetterKey {
  char final;
  TermKey key;
};
constexpr LetterKey kLetterKeys[] = {
    {'A', TermKey::Up},   {'B', TermKey::Down}, {'C', TermKey::Right}, {'D', TermKey::Left}, {'H', TermKey::Home},
    {'F', TermKey::End},  {'P', TermKey::F1},   {'Q', TermKey::F2},    {'R', TermKey::F3},   {'S', TermKey::F4},
};

// Keys sent as CSI number ~ (VT220 style), with xterm's CSI number;m ~ and
// rxvt's CSI number $ (Shift), ^ (Ctrl), @ (Ctrl-Shift).
struct TildeKey {
  int number;
  TermKey key;
  uint8_t mods;
};
constexpr TildeKey kTildeKeys[] = {
    {1, TermKey::Home, 0},  {2, TermKey::Ins, 0},  {3, TermKey::Del, 0},  {4, TermKey::End, 0},
    {5, TermKey::PgUp, 0},  {6, TermKey::PgDn, 0}, {7, TermKey::Home, 0}, {8, TermKey::End, 0},
    {11, TermKey::F1, 0},   {12, TermKey::F2, 0},  {13, TermKey::F3, 0},  {14, TermKey::F4, 0},
    {15, TermKey::F5, 0},   {17, TermKey::F6, 0},  {18, TermKey::F7, 0},  {19, TermKey::F8, 0},
    {20, TermKey::F9, 0},   {21, TermKey::F10, 0}, {23, TermKey::F11, 0}, {24, TermKey::F12, 0},
    // F13..F20 in VT220 numbering: what the Linux console and rxvt send for Shift-F3..Shift-F10.
    {25, TermKey::F3, kLeftShift}, {26, TermKey::F4, kLeftShift}, {28, TermKey::F5, kLeftShift},
    {29, TermKey::F6, kLeftShift}, {31, TermKey::F7, kLeftShift}, {32, TermKey::F8, kLeftShift},
    {33, TermKey::F9, kLeftShift}, {34, TermKey::F10, kLeftShift},
};

struct FixedRow {
  const char* seq;
  KeyItem item;
};
const FixedRow kFixedRows[] = {
    // Linux console F1..F5
    {"\033[[A", NamedItem(TermKey::F1)}, {"\033[[B", NamedItem(TermKey::F2)}, {"\033[[C", NamedItem(TermKey::F3)},
    {"\033[[D", NamedItem(TermKey::F4)}, {"\033[[E", NamedItem(TermKey::F5)},
    // Shift-Tab (back tab)
    {"\033[Z", NamedItem(TermKey::Tab, kLeftShift)}, {"\033[1;_Z", NamedItem(TermKey::Tab, kLeftShift)},
    // rxvt: Shift-arrows, Ctrl-arrows
    {"\033[a", NamedItem(TermKey::Up, kLeftShift)}, {"\033[b", NamedItem(TermKey::Down, kLeftShift)},
    {"\033[c", NamedItem(TermKey::Right, kLeftShift)}, {"\033[d", NamedItem(TermKey::Left, kLeftShift)},
    {"\033Oa", NamedItem(TermKey::Up, kCtrl)}, {"\033Ob", NamedItem(TermKey::Down, kCtrl)},
    {"\033Oc", NamedItem(TermKey::Right, kCtrl)}, {"\033Od", NamedItem(TermKey::Left, kCtrl)},
    // The keypad in application mode
    {"\033Op", CharItem('0')}, {"\033Oq", CharItem('1')}, {"\033Or", CharItem('2')}, {"\033Os", CharItem('3')},
    {"\033Ot", CharItem('4')}, {"\033Ou", CharItem('5')}, {"\033Ov", CharItem('6')}, {"\033Ow", CharItem('7')},
    {"\033Ox", CharItem('8')}, {"\033Oy", CharItem('9')}, {"\033Oj", CharItem('*')}, {"\033Ok", CharItem('+')},
    {"\033Ol", CharItem(',')}, {"\033Om", CharItem('-')}, {"\033On", CharItem('.')}, {"\033Oo", CharItem('/')},
    {"\033OX", CharItem('=')}, {"\033OM", NamedItem(TermKey::Enter)},
    // Keypad 5 with Num Lock off (xterm, kitty without its protocol): a 5,
    // as the Linux console's ESC[G is.
    {"\033[E", CharItem('5')}, {"\033OE", CharItem('5')}, {"\033[1;_E", CharItem('5')},
};

std::vector<Row> BuildRows() {
  std::vector<Row> rows;
  for (const LetterKey& k : kLetterKeys) {
    KeyItem item = NamedItem(k.key);
    rows.push_back({std::string("\033[") + k.final, item});
    rows.push_back({std::string("\033O") + k.final, item});
    rows.push_back({std::string("\033O_") + k.final, item});
    // CSI 1;m R is also a cursor position report: the decoder tells them apart.
    if (k.final != 'R') rows.push_back({std::string("\033[1;_") + k.final, item});
  }
  for (const TildeKey& k : kTildeKeys) {
    std::string head = "\033[" + std::to_string(k.number);
    rows.push_back({head + "~", NamedItem(k.key, k.mods)});
    rows.push_back({head + ";_~", NamedItem(k.key, k.mods)});
    rows.push_back({head + "$", NamedItem(k.key, static_cast<uint8_t>(k.mods | kLeftShift))});
    rows.push_back({head + "^", NamedItem(k.key, static_cast<uint8_t>(k.mods | kCtrl))});
    rows.push_back({head + "@", NamedItem(k.key, static_cast<uint8_t>(k.mods | kCtrl | kLeftShift))});
  }
  for (const FixedRow& r : kFixedRows) rows.push_back({r.seq, r.item});
  return rows;
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = BuildRows();
  return rows;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

TableMatch Partial() {
  TableMatch m;
  m.status = MatchStatus::Partial;
  return m;
}

// Matches one row against the start of s.
TableMatch MatchRow(const Row& row, std::string_view s) {
  TableMatch m;
  size_t j = 0;
  for (char t : row.seq) {
    if (t != '_') {
      if (j == s.size()) return Partial();
      if (s[j] != t) return {};
      ++j;
      continue;
    }
    // The modifier parameter: 1..3 digits, then optionally ':' and an event digit.
    int value = 0, digits = 0;
    while (j < s.size() && IsDigit(s[j])) {
      if (++digits > 3) return {};
      value = value * 10 + (s[j++] - '0');
    }
    if (j == s.size()) return Partial();
    if (digits == 0 || value > 256) return {};  // 1 + eight modifier bits at most
    m.modParam = value >= 1 ? value - 1 : 0;
    if (s[j] == ':') {
      ++j;
      if (j == s.size()) return Partial();
      if (!IsDigit(s[j])) return {};
      m.event = s[j++] - '0';
    }
  }
  m.status = MatchStatus::Complete;
  m.length = j;
  m.item = row.item;
  return m;
}

}  // namespace

bool ResolveKey(const KeyItem& item, KeyEvent* out) {
  if (item.key == TermKey::None) return false;
  if (item.key == TermKey::Char) return MakeKey(CharCode(item.ch, item.base, item.mods), item.mods, out);
  const PcCodes& c = kNamedCodes[static_cast<size_t>(item.key) - static_cast<size_t>(TermKey::Up)];
  uint16_t code = c.plain;
  if ((item.mods & kAlt) && c.alt) {
    code = c.alt;
  } else if ((item.mods & kCtrl) && c.ctrl) {
    code = c.ctrl;
  } else if ((item.mods & kShift) && c.shift) {
    code = c.shift;
  }
  return MakeKey(code, item.mods, out);
}

TableMatch MatchKeyTable(std::string_view s) {
  TableMatch best;
  for (const Row& row : Rows()) {
    TableMatch m = MatchRow(row, s);
    if (m.status == MatchStatus::Complete) return m;
    if (m.status == MatchStatus::Partial) best.status = MatchStatus::Partial;
  }
  return best;
}
