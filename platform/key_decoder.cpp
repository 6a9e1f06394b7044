#include "platform/key_decoder.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/key_table.h"

namespace {

constexpr char kEsc = 0x1B;
constexpr std::string_view kPasteEnd = "\033[201~";
// Longest control sequence and control string taken; anything longer is junk.
constexpr size_t kMaxCsi = 64;
constexpr size_t kMaxString = 4096;

// xterm/kitty modifier bits (the parameter minus one).
constexpr uint8_t kTermShift = 1, kTermAlt = 2, kTermCtrl = 4, kTermCapsLock = 64, kTermNumLock = 128;

// kitty's codes for keys that are not characters.
constexpr uint32_t kKittyCapsLock = 57358, kKittyScrollLock = 57359, kKittyNumLock = 57360;
constexpr uint32_t kKittyKp0 = 57399;
constexpr uint32_t kKittyLeftShift = 57441, kKittyIsoLevel5 = 57454;
constexpr uint32_t kKittyRelease = 3;

// Which of the left/right Shift, Ctrl and Alt keys are down (kitty).
constexpr uint8_t kLeftShiftDown = 0x01, kRightShiftDown = 0x02, kLeftCtrlDown = 0x04, kRightCtrlDown = 0x08,
                  kLeftAltDown = 0x10, kRightAltDown = 0x20;

struct Utf8 {
  MatchStatus status = MatchStatus::None;  // None: not valid UTF-8 at s[0]
  size_t length = 1;
  char32_t ch = 0;
};

// One UTF-8 character at the start of s (s[0] >= 0x80). Overlong forms,
// surrogates and values past U+10FFFF are invalid.
Utf8 DecodeUtf8(std::string_view s) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t b = byte(0);
  size_t n;
  char32_t ch;
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, ch = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, ch = b & 0x0F;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, ch = b & 0x07;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return {};
  }
  for (size_t i = 1; i < n; ++i) {
    if (i == s.size()) return {MatchStatus::Partial, 1, 0};
    uint8_t c = byte(i);
    if (c < (i == 1 ? lo : 0x80) || c > (i == 1 ? hi : 0xBF)) return {};
    ch = (ch << 6) | (c & 0x3F);
  }
  return {MatchStatus::Complete, n, ch};
}

// What one typed byte stands for, outside escape sequences.
KeyItem ByteItem(uint8_t b) {
  switch (b) {
    case 0x00: return CharItem(' ', kCtrl);  // Ctrl-Space (also Ctrl-@)
    case 0x08: case 0x7F: return NamedItem(TermKey::Backspace);
    case 0x09: return NamedItem(TermKey::Tab);
    case 0x0D: return NamedItem(TermKey::Enter);
    case 0x1B: return NamedItem(TermKey::Esc);
    default: break;
  }
  if (b < 0x1B) return CharItem(static_cast<char32_t>('a' + b - 1), kCtrl);  // Ctrl-letters, LF = Ctrl-J / Ctrl-Enter
  if (b < 0x20) return CharItem(static_cast<char32_t>("\\]^_"[b - 0x1C]), kCtrl);
  return CharItem(b);
}

struct Unit {
  MatchStatus status = MatchStatus::None;  // None: an invalid byte, to be dropped
  size_t length = 1;
  KeyItem item;
};

// One typed byte or UTF-8 character at the start of s.
Unit DecodeUnit(std::string_view s) {
  uint8_t b = static_cast<uint8_t>(s[0]);
  if (b < 0x80) return {MatchStatus::Complete, 1, ByteItem(b)};
  Utf8 u = DecodeUtf8(s);
  if (u.status != MatchStatus::Complete) return {u.status, 1, {}};
  return {MatchStatus::Complete, u.length, CharItem(u.ch)};
}

// The end of a control sequence: parameter bytes, intermediate bytes, final
// byte. None means broken at `length` (a byte no sequence may contain).
struct Frame {
  MatchStatus status = MatchStatus::None;
  size_t length = 0;
};

// s starts with ESC [ (CSI) or ESC O (SS3; no intermediates there, so that
// Alt-O followed by Space stays two keys).
Frame FrameSequence(std::string_view s) {
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  if (s[1] == '[')
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= kMaxCsi) return {MatchStatus::None, i};
  if (i == s.size()) return {MatchStatus::Partial, i};
  if (s[i] >= 0x40 && s[i] <= 0x7E) return {MatchStatus::Complete, i + 1};
  return {MatchStatus::None, i};
}

// s starts with ESC P (DCS), ESC ] (OSC) or ESC _ (APC): runs to BEL or ESC \.
Frame FrameString(std::string_view s) {
  for (size_t i = 2; i < s.size(); ++i) {
    if (i >= kMaxString) return {MatchStatus::None, i};
    if (s[i] == '\a') return {MatchStatus::Complete, i + 1};
    if (s[i] == kEsc) {
      if (i + 1 == s.size()) return {MatchStatus::Partial, i + 1};
      // ESC \ ends the string; any other ESC cuts it short and starts anew.
      return s[i + 1] == '\\' ? Frame{MatchStatus::Complete, i + 2} : Frame{MatchStatus::Complete, i};
    }
  }
  return {MatchStatus::Partial, s.size()};
}

// Parameters of a control sequence: fields split by ';', sub-fields by ':';
// an empty sub-field is kMissing.
constexpr uint32_t kMissing = 0xFFFFFFFF;
using Params = std::vector<std::vector<uint32_t>>;

Params ParseParams(std::string_view p) {
  Params fields(1, std::vector<uint32_t>(1, kMissing));
  for (char c : p) {
    if (c == ';') {
      fields.emplace_back(1, kMissing);
    } else if (c == ':') {
      fields.back().push_back(kMissing);
    } else if (c >= '0' && c <= '9') {
      uint32_t& v = fields.back().back();
      if (v == kMissing) v = 0;
      v = v > 0x10FFFF ? v : v * 10 + static_cast<uint32_t>(c - '0');  // large values stay large without wrapping
    }
  }
  return fields;
}

// Sub-field i of field f, or def when absent.
uint32_t Param(const Params& p, size_t f, size_t i, uint32_t def) {
  if (f >= p.size() || i >= p[f].size() || p[f][i] == kMissing) return def;
  return p[f][i];
}

// The US layout's shifted characters, for kitty key codes reported without
// their text or shifted key.
char32_t UsShifted(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 32;
  constexpr std::string_view plain = "`1234567890-=[]\\;',./";
  constexpr std::string_view shifted = "~!@#$%^&*()_+{}|:\"<>?";
  size_t i = ch < 0x80 ? plain.find(static_cast<char>(ch)) : std::string_view::npos;
  return i == std::string_view::npos ? ch : static_cast<char32_t>(shifted[i]);
}

char32_t ToggleCase(char32_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 32;
  if (ch >= 'A' && ch <= 'Z') return ch + 32;
  return ch;
}

// kitty's keypad and old functional codes: the key they stand for.
// Keypad digits and the decimal point give characters with Num Lock on
// (Shift inverts that, as on the PC) and the navigation keys without.
KeyItem KittyFunctionalItem(uint32_t code, uint8_t raw) {
  static constexpr TermKey kOldCodes[] = {TermKey::Esc,  TermKey::Enter, TermKey::Tab,   TermKey::Backspace,
                                          TermKey::Ins,  TermKey::Del,   TermKey::Left,  TermKey::Right,
                                          TermKey::Up,   TermKey::Down,  TermKey::PgUp,  TermKey::PgDn,
                                          TermKey::Home, TermKey::End};
  static constexpr TermKey kKeypadNav[] = {TermKey::Ins,  TermKey::End,  TermKey::Down, TermKey::PgDn,
                                           TermKey::Left, TermKey::None, TermKey::Right, TermKey::Home,
                                           TermKey::Up,   TermKey::PgUp, TermKey::Del};
  static constexpr TermKey kKeypadKeys[] = {TermKey::Left, TermKey::Right, TermKey::Up,  TermKey::Down,
                                            TermKey::PgUp, TermKey::PgDn,  TermKey::Home, TermKey::End,
                                            TermKey::Ins,  TermKey::Del};  // KP_LEFT .. KP_DELETE
  if (code >= 57344 && code < 57344 + std::size(kOldCodes)) return NamedItem(kOldCodes[code - 57344]);
  if (code >= kKittyKp0 && code <= kKittyKp0 + 10) {  // KP_0 .. KP_9, KP_DECIMAL
    bool digits = ((raw & kTermNumLock) != 0) != ((raw & kTermShift) != 0);
    uint32_t i = code - kKittyKp0;
    // Keypad 5 has no second meaning: it stays a 5.
    if (digits || i == 5) return CharItem(i == 10 ? U'.' : static_cast<char32_t>('0' + i));
    return NamedItem(kKeypadNav[i]);
  }
  switch (code) {
    case 57410: return CharItem('/');
    case 57411: return CharItem('*');
    case 57412: return CharItem('-');
    case 57413: return CharItem('+');
    case 57414: return NamedItem(TermKey::Enter);
    case 57415: return CharItem('=');
    case 57416: return CharItem(',');
    case 57427: return CharItem('5');  // KP_BEGIN: keypad 5 with Num Lock off
    default: break;
  }
  if (code >= 57417 && code < 57417 + std::size(kKeypadKeys)) return NamedItem(kKeypadKeys[code - 57417]);
  return {};  // F13 and up, media keys, Print Screen, Pause, Menu: no PC key here
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  buffer_.append(bytes);
  Decode(false);
}

bool KeyDecoder::Next(DecodedInput* out) {
  if (out_.empty()) return false;
  *out = out_.front();
  out_.pop_front();
  return true;
}

bool KeyDecoder::Pending() const { return !buffer_.empty(); }

void KeyDecoder::Expire() {
  Decode(true);
  // The terminal went quiet inside a paste: whatever follows is typed again.
  paste_ = false;
  pasteCr_ = false;
}

void KeyDecoder::SetKittyActive(bool on) {
  kitty_ = on;
  down_.clear();
  sides_ = 0;
  locks_ = -1;
  allKeys_ = false;
}

void KeyDecoder::Reset() {
  buffer_.clear();
  out_.clear();
  paste_ = pasteCr_ = false;
  SetKittyActive(false);
}

// Keeps the keys whose press has been reported and whose release has not.
// A key is its final byte and first number (CSI 97 u, CSI 1 A, CSI 15 ~).
void KeyDecoder::NoteKeyDown(char final, uint32_t number, uint32_t event) {
  constexpr size_t kMostHeld = 16;
  uint32_t key = (static_cast<uint32_t>(static_cast<uint8_t>(final)) << 24) | (number & 0xFFFFFF);
  auto it = std::find(down_.begin(), down_.end(), key);
  if (event != kKittyRelease) ++heldKeyEvents_;
  if (event == kKittyRelease) {
    if (it != down_.end()) down_.erase(it);
  } else if (it == down_.end() && down_.size() < kMostHeld) {
    down_.push_back(key);
  }
}

void KeyDecoder::Push(DecodedInput::Kind kind, uint8_t value) {
  DecodedInput in;
  in.kind = kind;
  in.value = value;
  out_.push_back(in);
}

void KeyDecoder::Decode(bool final) {
  size_t pos = 0;
  while (pos < buffer_.size()) {
    size_t used = DecodeOne(std::string_view(buffer_).substr(pos), final);
    if (used == 0) break;  // the rest may still grow into something longer
    pos += used;
  }
  buffer_.erase(0, pos);
}

// Decodes the input at the start of s and returns the bytes it took; 0 when
// more bytes are needed (never when final).
size_t KeyDecoder::DecodeOne(std::string_view s, bool final) {
  if (paste_) return DecodePaste(s, final);
  if (s[0] == kEsc) return DecodeEscape(s, final);
  Unit u = DecodeUnit(s);
  if (u.status == MatchStatus::Partial) return final ? 1 : 0;
  KeyEvent key;
  if (u.status == MatchStatus::Complete && ResolveKey(u.item, &key)) out_.push_back({DecodedInput::Kind::Key, key, 0});
  return u.length;
}

size_t KeyDecoder::DecodeEscape(std::string_view s, bool final) {
  auto emit = [&](KeyItem item) {
    KeyEvent key;
    if (ResolveKey(item, &key)) out_.push_back({DecodedInput::Kind::Key, key, 0});
  };
  if (s.size() == 1) {
    if (!final) return 0;
    emit(NamedItem(TermKey::Esc));
    return 1;
  }
  if (linuxConsole_) {
    // The console's keymap: its own meaning for sequences others send for other keys.
    struct ConsoleKey {
      std::string_view seq;
      KeyItem item;
    };
    const ConsoleKey kConsoleKeys[] = {{"\x1b[23~", NamedItem(TermKey::F1, kLeftShift)},
                                       {"\x1b[24~", NamedItem(TermKey::F2, kLeftShift)},
                                       {"\x1b[G", CharItem('5')}};  // keypad 5 with Num Lock off
    for (const ConsoleKey& k : kConsoleKeys) {
      if (s.substr(0, k.seq.size()) == k.seq) {
        emit(k.item);
        return k.seq.size();
      }
    }
  }

  // A legacy key sequence.
  TableMatch t = MatchKeyTable(s);
  if (t.status == MatchStatus::Complete) {
    uint8_t raw = t.modParam < 0 ? 0 : static_cast<uint8_t>(t.modParam);
    if (kitty_) {
      ReportKittyState(raw, t.modParam >= 0);
      uint32_t number = 0;
      size_t i = 2;
      for (; i < t.length && s[i] >= '0' && s[i] <= '9'; ++i) number = number * 10 + static_cast<uint32_t>(s[i] - '0');
      NoteKeyDown(s[t.length - 1], i == 2 ? 1 : number, static_cast<uint32_t>(t.event));
    }
    if (t.event != static_cast<int>(kKittyRelease)) {
      t.item.mods |= PcModifiers(raw);
      emit(t.item);
    }
    return t.length;
  }
  bool partial = false;

  // Any other control sequence or control string: understood or dropped whole.
  if (t.status == MatchStatus::Partial) {
    partial = true;  // also when it would end a sequence of another form ("ESC [ [" of the Linux console)
  } else if (s[1] == '[' || s[1] == 'O') {
    Frame f = FrameSequence(s);
    if (f.status == MatchStatus::Complete) {
      if (s[1] == '[') InterpretCsi(s.substr(2, f.length - 3), s[f.length - 1]);
      return f.length;
    }
    if (f.status == MatchStatus::Partial) partial = true;
    if (f.status == MatchStatus::None && f.length > 2) return f.length;  // a broken sequence
  } else if (s[1] == 'P' || s[1] == ']' || s[1] == '_') {
    Frame f = FrameString(s);
    if (f.status == MatchStatus::Partial) partial = true;
    if (f.status != MatchStatus::Partial) return f.length;
  } else if (s[1] == kEsc) {
    // ESC before a key sequence is Alt (rxvt's Alt-arrows); otherwise the
    // first ESC is an Esc key of its own.
    TableMatch alt = MatchKeyTable(s.substr(1));
    if (alt.status == MatchStatus::Complete && alt.event != static_cast<int>(kKittyRelease)) {
      alt.item.mods |= PcModifiers(alt.modParam < 0 ? 0 : static_cast<uint8_t>(alt.modParam)) | kAlt;
      emit(alt.item);
      return 1 + alt.length;
    }
    if (alt.status == MatchStatus::Partial) partial = true;
    if (!partial && s.size() > 2 && (s[2] == '[' || s[2] == 'O')) {
      if (FrameSequence(s.substr(1)).status == MatchStatus::Partial) partial = true;
    }
  }
  if (partial && !final) return 0;
  if (partial && s.size() > 2 && s[1] != kEsc) return s.size();  // an unfinished sequence: dropped

  // ESC before a typed key: that key with Alt.
  if (s[1] == kEsc) {
    emit(NamedItem(TermKey::Esc));
    return 1;
  }
  Unit u = DecodeUnit(s.substr(1));
  if (u.status == MatchStatus::Partial && !final) return 0;
  if (u.status != MatchStatus::Complete) {
    emit(NamedItem(TermKey::Esc));
    return 1;
  }
  u.item.mods |= kAlt;
  emit(u.item);
  return 1 + u.length;
}

size_t KeyDecoder::DecodePaste(std::string_view s, bool final) {
  if (s.substr(0, kPasteEnd.size()) == kPasteEnd) {
    paste_ = pasteCr_ = false;
    return kPasteEnd.size();
  }
  if (s.size() < kPasteEnd.size() && kPasteEnd.substr(0, s.size()) == s) return final ? s.size() : 0;
  auto type = [&](uint8_t code) { out_.push_back({DecodedInput::Kind::Key, PlainKey(code), 0}); };
  uint8_t b = static_cast<uint8_t>(s[0]);
  bool afterCr = pasteCr_;
  pasteCr_ = b == '\r';
  if (b == kEsc) {
    // Terminals keep ESC out of pasted text: this is a key, and the paste was cut short.
    paste_ = false;
    return DecodeOne(s, final);
  }
  if (b == '\r' || (b == '\n' && !afterCr)) {
    type(13);
  } else if (b == '\t') {
    type(9);
  } else if (b >= 0x20 && b < 0x7F) {
    type(b);
  } else if (b >= 0x80) {
    Utf8 u = DecodeUtf8(s);
    if (u.status == MatchStatus::Partial) return final ? 1 : 0;
    if (u.status == MatchStatus::Complete) {
      int code = UnicodeToCp437(u.ch);
      if (code >= 1) type(static_cast<uint8_t>(code));
      return u.length;
    }
  }
  return 1;
}

void KeyDecoder::InterpretCsi(std::string_view body, char final) {
  char marker = 0;
  if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) {
    marker = body[0];
    body.remove_prefix(1);
  }
  for (char c : body)
    if (c < 0x30 || c > 0x3F) return;  // intermediates: no key or answer of ours has them
  Params p = ParseParams(body);
  if (marker == '?' && final == 'u') {
    // The answer to the kitty keyboard query: the flags in force.
    uint32_t flags = Param(p, 0, 0, 0);
    if (kitty_ && (flags & 8)) allKeys_ = true;
    Push(DecodedInput::Kind::KittySupported, static_cast<uint8_t>(flags & 0xFF));
    return;
  }
  if (marker != 0) return;  // device attributes and other answers
  if (kitty_) NoteKeyDown(final, Param(p, 0, 0, 1), Param(p, 1, 1, 1));
  if (final == 'u') {
    std::u32string text;
    if (p.size() > 2)
      for (uint32_t c : p[2])
        if (c != kMissing) text.push_back(static_cast<char32_t>(c));
    KittyKey(Param(p, 0, 0, 0), Param(p, 0, 1, 0), Param(p, 0, 2, 0), Param(p, 1, 0, 1), Param(p, 1, 1, 1), text,
             Param(p, 1, 0, 0) != 0);
  } else if (final == '~' && Param(p, 0, 0, 0) == 27 && p.size() >= 3) {
    // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
    uint32_t mod = Param(p, 1, 0, 1);
    EmitCodeKey(Param(p, 2, 0, 0), 0, 0, static_cast<uint8_t>(mod >= 1 && mod <= 256 ? mod - 1 : 0), {});
  } else if (final == '~' && Param(p, 0, 0, 0) == 200) {
    paste_ = true;
    pasteCr_ = false;
  } else if (final == 'R' && p.size() == 2 && Param(p, 0, 0, 0) == 1) {
    // xterm's modified F3, unless it is a cursor position report (row 1, column m).
    uint32_t mod = Param(p, 1, 0, 1);
    bool hasEvent = p[1].size() > 1;
    if ((mod >= 2 && mod <= 16) || hasEvent) {
      uint8_t raw = static_cast<uint8_t>(mod >= 1 && mod <= 256 ? mod - 1 : 0);
      if (kitty_) ReportKittyState(raw, true);
      if (Param(p, 1, 1, 1) == kKittyRelease) return;
      KeyEvent key;
      if (ResolveKey(NamedItem(TermKey::F3, PcModifiers(raw)), &key)) out_.push_back({DecodedInput::Kind::Key, key, 0});
    }
  }
  // Anything else (focus reports, window reports, mouse, unknown keys) is dropped.
}

// A key in kitty's CSI u form (also xterm's and tmux's CSI code;modifiers u):
// the key's code, its shifted and base layout codes, the modifiers and event
// type, and the text it typed.
void KeyDecoder::KittyKey(uint32_t code, uint32_t shifted, uint32_t baseLayout, uint32_t modParam, uint32_t event,
                          const std::u32string& text, bool hasMods) {
  uint8_t raw = static_cast<uint8_t>(modParam >= 1 && modParam <= 256 ? modParam - 1 : 0);
  if ((code >= kKittyLeftShift && code <= kKittyIsoLevel5) || code == kKittyCapsLock || code == kKittyScrollLock ||
      code == kKittyNumLock) {
    if (kitty_) ModifierKeyEvent(code, raw, event);
    return;
  }
  if (code > 0x10FFFF) return;
  bool functional = code == 8 || code == 9 || code == 13 || code == 27 || code == 127 || code >= 57344;
  if (kitty_) {
    // Enter, Tab, Backspace, and keys that type text without Ctrl or Alt,
    // come as escape codes only when every key is reported.
    bool textKey = !functional && code >= 0x20;
    if (code == 9 || code == 13 || code == 127 || (textKey && !(raw & ~(kTermShift | kTermCapsLock | kTermNumLock))))
      allKeys_ = true;
    // Lock bits are left out of the events of keys that type text unless
    // every key is reported.
    ReportKittyState(raw, hasMods && functional);
  }
  if (event == kKittyRelease) return;
  EmitCodeKey(code, shifted, baseLayout, raw, text);
}

// A key given by its code: Unicode for characters, the C0 codes of Esc,
// Enter, Tab and Backspace, kitty's private codes for the keypad.
void KeyDecoder::EmitCodeKey(uint32_t code, uint32_t shifted, uint32_t baseLayout, uint8_t raw,
                             const std::u32string& text) {
  if (code > 0x10FFFF) return;
  uint8_t mods = PcModifiers(raw);
  auto emit = [&](KeyItem item) {
    KeyEvent key;
    item.mods |= mods;
    if (ResolveKey(item, &key)) out_.push_back({DecodedInput::Kind::Key, key, 0});
  };
  switch (code) {
    case 8: case 127: emit(NamedItem(TermKey::Backspace)); return;
    case 9: emit(NamedItem(TermKey::Tab)); return;
    case 13: emit(NamedItem(TermKey::Enter)); return;
    case 27: emit(NamedItem(TermKey::Esc)); return;
    default: break;
  }
  if (code >= 57344) {
    emit(KittyFunctionalItem(code, raw));
    return;
  }
  char32_t base = baseLayout > 0 && baseLayout <= 0x10FFFF ? baseLayout : code;
  if (!text.empty()) {
    for (char32_t ch : text)
      if (ch >= 0x20) emit(CharItem(ch, 0, text.size() == 1 && code != 0 ? base : ch));
    return;
  }
  if (code < 0x20) return;
  char32_t ch = code;
  if (raw & kTermShift) ch = shifted > 0 && shifted <= 0x10FFFF ? shifted : UsShifted(ch);
  if (raw & kTermCapsLock) ch = ToggleCase(ch);
  emit(CharItem(ch, 0, base));
}

// A modifier or lock key went down, repeated or came up (kitty reports
// these only when every key is reported, so from now on every event carries
// the full modifier state).
void KeyDecoder::ModifierKeyEvent(uint32_t code, uint8_t raw, uint32_t event) {
  allKeys_ = true;
  bool release = event == kKittyRelease;
  uint8_t side = 0;
  switch (code) {
    case 57441: side = kLeftShiftDown; break;
    case 57447: side = kRightShiftDown; break;
    case 57442: side = kLeftCtrlDown; break;
    case 57448: side = kRightCtrlDown; break;
    case 57443: side = kLeftAltDown; break;
    case 57449: side = kRightAltDown; break;
    default: break;  // Super, Hyper, Meta, the level shifts: not PC keys
  }
  uint8_t before = HeldBits();
  if (side) sides_ = static_cast<uint8_t>(release ? sides_ & ~side : sides_ | side);
  // The key's own modifier follows the event: kitty before 0.32 reported the
  // state before the event, later versions the state after it.
  Reconcile(raw, side);
  ReportLocks(raw);
  // Every press and release of a Shift, Ctrl or Alt key is reported, even
  // when the state was already known, so the editor sees the key go down.
  if ((side && event != 2) || HeldBits() != before) Push(DecodedInput::Kind::HeldModifiers, HeldBits());
  if (code == kKittyCapsLock && event != 2) Push(DecodedInput::Kind::CapsKeyHeld, release ? 0 : 1);
}

// The state that came with an ordinary key's event (kitty). The lock bits
// count when the event had a modifier field that includes them, or when
// every key is reported (then a missing field means no locks either).
void KeyDecoder::ReportKittyState(uint8_t raw, bool locksGiven) {
  if (locksGiven || allKeys_) ReportLocks(raw);
  if (!allKeys_) return;  // without modifier key events the held state is not ours to report
  uint8_t before = HeldBits();
  Reconcile(raw, 0);
  if (HeldBits() != before) Push(DecodedInput::Kind::HeldModifiers, HeldBits());
}

void KeyDecoder::ReportLocks(uint8_t raw) {
  int locks = ((raw & kTermNumLock) ? kNumLock : 0) | ((raw & kTermCapsLock) ? kCapsLock : 0);
  if (locks == locks_) return;
  locks_ = locks;
  Push(DecodedInput::Kind::Locks, static_cast<uint8_t>(locks));
}

// Makes the left/right key state agree with the modifier field: a modifier
// not in it is up on both sides; one in it with neither side known down is
// taken to be the left key. The pair of `skip` (a key that just went down or
// up) is left alone.
void KeyDecoder::Reconcile(uint8_t raw, uint8_t skip) {
  struct Pair {
    uint8_t termBit, left, right;
  };
  for (Pair pr : {Pair{kTermShift, kLeftShiftDown, kRightShiftDown}, Pair{kTermCtrl, kLeftCtrlDown, kRightCtrlDown},
                  Pair{kTermAlt, kLeftAltDown, kRightAltDown}}) {
    uint8_t both = pr.left | pr.right;
    if (skip & both) continue;
    if (!(raw & pr.termBit)) {
      sides_ = static_cast<uint8_t>(sides_ & ~both);
    } else if (!(sides_ & both)) {
      sides_ |= pr.left;
    }
  }
}

uint8_t KeyDecoder::HeldBits() const {
  uint8_t held = 0;
  if (sides_ & kLeftShiftDown) held |= kLeftShift;
  if (sides_ & kRightShiftDown) held |= kRightShift;
  if (sides_ & (kLeftCtrlDown | kRightCtrlDown)) held |= kCtrl;
  if (sides_ & (kLeftAltDown | kRightAltDown)) held |= kAlt;
  return held;
}

// Keyboard flag bits for a modifier field; Shift is the left key unless the
// right one is known to be the one down.
uint8_t KeyDecoder::PcModifiers(uint8_t raw) const {
  uint8_t mods = 0;
  if (raw & kTermShift) {
    uint8_t shifts = HeldBits() & (kLeftShift | kRightShift);
    mods |= shifts ? shifts : kLeftShift;
  }
  if (raw & kTermCtrl) mods |= kCtrl;
  if (raw & kTermAlt) mods |= kAlt;
  return mods;
}
