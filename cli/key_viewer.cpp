#include "cli/key_viewer.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/machine.h"

namespace {

const char kTitle[] = "txq key viewer";
const char kExplanation[] = "Press keys to see how txq reads them. Esc twice ends.";

constexpr uint8_t kTitleAttr = 0x1F;
constexpr uint8_t kTextAttr = 0x07;
constexpr uint8_t kHeadingAttr = 0x0E;
constexpr uint8_t kStateAttr = 0x0B;
constexpr int kFirstLogRow = 5;

// Where each part of a line goes: column and width.
struct Column {
  const char* heading;
  int x, width;
};
constexpr Column kSentText{"Sent", 1, 12};
constexpr Column kSentHex{"Bytes", 14, 20};
constexpr Column kKeyCode{"Key code", 35, 20};
constexpr Column kModifiers{"Modifiers", 56, 22};
constexpr Column kLocks{"NCS", 78, 3};

void PutField(int y, const Column& col, std::string_view text, uint8_t attr) {
  for (int i = 0; i < col.width; ++i) {
    uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : ' ';
    PutCell(col.x + i, y, MakeCell(ch, attr));
  }
}

void FillRow(int y, uint8_t attr) {
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, y, MakeCell(' ', attr));
}

// ESC as ^[, other control bytes as ^X, bytes above 127 (UTF-8) as dots.
std::string PrintableBytes(std::string_view raw) {
  std::string s;
  for (char c : raw) {
    auto b = static_cast<uint8_t>(c);
    if (b < 32) {
      s += '^';
      s += static_cast<char>(b + 64);
    } else if (b == 127) {
      s += "^?";
    } else if (b > 127) {
      s += '.';
    } else {
      s += c;
    }
  }
  return s;
}

// Two hex digits a byte; when they do not all fit, as many as do and ">".
std::string HexBytes(std::string_view raw, int width) {
  size_t fit = static_cast<size_t>((width + 1) / 3);
  bool more = raw.size() > fit;
  if (more) fit = static_cast<size_t>((width - 2) / 3);
  std::string s;
  for (size_t i = 0; i < raw.size() && i < fit; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(raw[i]));
    if (!s.empty()) s += ' ';
    s += hex;
  }
  if (more) s += " >";
  return s;
}

std::string Truncated(std::string s, int width) {
  if (static_cast<int>(s.size()) > width) {
    s.resize(static_cast<size_t>(width - 1));
    s += '>';
  }
  return s;
}

std::string KeyCodeText(const KeyEvent& key) {
  std::string code = key.count == 2 ? "0 + " + std::to_string(key.bytes[1]) : "byte " + std::to_string(key.bytes[0]);
  return code + "  " + KeyCodeName(key);
}

std::string LockLetters(uint8_t flags) {
  std::string s = "---";
  if (flags & kNumLock) s[0] = 'N';
  if (flags & kCapsLock) s[1] = 'C';
  if (flags & kScrollLock) s[2] = 'S';
  return s;
}

void DrawFrame(const std::string& summary) {
  int rows = gScreen.rows;
  for (int y = 1; y <= rows; ++y) FillRow(y, kTextAttr);
  FillRow(1, kTitleAttr);
  PutText(2, 1, kTitle);
  int room = kScreenCols - 20;
  std::string right = Truncated(summary, room);
  PutText(kScreenCols - static_cast<int>(right.size()), 1, right);
  PutText(1, 2, kExplanation);
  for (const Column* c : {&kSentText, &kSentHex, &kKeyCode, &kModifiers, &kLocks})
    PutField(4, *c, c->heading, kHeadingAttr);
}

// The modifiers held and the locks right now, so that a terminal that reports
// modifier keys alone can be seen doing it.
void DrawLiveState() {
  uint8_t flags = KeyboardFlags();
  std::string text = "Held now: " + ModifierNames(flags & kModifierBits) + "   Locks: " + LockLetters(flags);
  if (KeyboardFlags2() & kCapsKeyHeld) text += "   Caps Lock key down";
  Column line{"", 1, kScreenCols};
  PutField(3, line, text, kStateAttr);
}

// The row for log line `logged`, scrolling the log when it is full.
int LogRow(int logged) {
  int height = gScreen.rows - kFirstLogRow + 1;
  int y = kFirstLogRow + logged;
  if (logged >= height) {
    // Scroll the log window up by one line and write at its bottom.
    SetWindow(1, kFirstLogRow, kScreenCols, gScreen.rows);
    SetTextAttr(kTextAttr);
    GotoXY(1, 1);
    DelLine();
    y = gScreen.rows;
  }
  return y;
}

void LogKey(int logged, const KeyEvent& key, uint8_t flags) {
  int y = LogRow(logged);
  const std::string& raw = gMachine.lastKeyRaw;
  PutField(y, kSentText, raw.empty() ? "-" : Truncated(PrintableBytes(raw), kSentText.width), kTextAttr);
  PutField(y, kSentHex, raw.empty() ? "-" : HexBytes(raw, kSentHex.width), kTextAttr);
  PutField(y, kKeyCode, Truncated(KeyCodeText(key), kKeyCode.width), kTextAttr);
  PutField(y, kModifiers, ModifierNames(flags & kModifierBits), kTextAttr);
  PutField(y, kLocks, LockLetters(flags), kTextAttr);
}

// xterm's default 8-bit meta sends Alt with a printable key as that key's
// code plus 128 (Alt-A as 0xE1, in UTF-8 as the character á), which no
// program can tell from the character typed. The key it may have been, for
// a hint; empty when raw is not one such character.
std::string EightBitMetaKey(std::string_view raw) {
  unsigned code = 0;
  auto b = [&](size_t i) { return static_cast<uint8_t>(raw[i]); };
  if (raw.size() == 1 && b(0) >= 0xA0) {
    code = b(0);
  } else if (raw.size() == 2 && (b(0) == 0xC2 || b(0) == 0xC3) && (b(1) & 0xC0) == 0x80) {
    code = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
  }
  if (code < 0xA0 || code > 0xFF) return {};
  const char ch = static_cast<char>(code & 0x7F);
  if (ch == ' ') return "Alt-Space";
  if (ch == 0x7F) return "Alt-Backspace";
  if (ch >= 'a' && ch <= 'z') return std::string("Alt-") + static_cast<char>(ch - 32);
  if (ch >= 'A' && ch <= 'Z') return std::string("Alt-Shift-") + ch;
  return std::string("Alt-") + ch;
}

// A row under a key or ignored input that may have been `key` sent as
// 8-bit meta: how to fix that.
void LogMetaHint(int logged, const std::string& key) {
  Column line{"", 1, kScreenCols};
  PutField(LogRow(logged), line, "  " + key + " as 8-bit meta? Set XTerm*metaSendsEscape: true (see README)",
           kStateAttr);
}

// Bytes the terminal sent that gave no key: an answer, a sequence txq does
// not know, a character code page 437 lacks.
void LogIgnored(int logged, std::string_view raw, uint8_t flags) {
  int y = LogRow(logged);
  PutField(y, kSentText, Truncated(PrintableBytes(raw), kSentText.width), kTextAttr);
  PutField(y, kSentHex, HexBytes(raw, kSentHex.width), kTextAttr);
  PutField(y, kKeyCode, "no PC key", kTextAttr);
  PutField(y, kModifiers, "-", kTextAttr);
  PutField(y, kLocks, LockLetters(flags), kTextAttr);
}

// A modifier key pressed alone, where the terminal reports such presses.
void LogModifierPress(int logged, uint8_t pressed, uint8_t flags) {
  int y = LogRow(logged);
  PutField(y, kSentText, "-", kTextAttr);
  PutField(y, kSentHex, "-", kTextAttr);
  PutField(y, kKeyCode, "modifier pressed", kTextAttr);
  PutField(y, kModifiers, ModifierNames(pressed), kTextAttr);
  PutField(y, kLocks, LockLetters(flags), kTextAttr);
}

}  // namespace

int RunKeyViewer() { return RunKeyViewerFor("", false); }

int RunKeyViewerFor(const std::string& terminalSummary, bool modifiersAlone) {
  DrawFrame(terminalSummary);
  ShowCursor(false);
  int logged = 0;
  int escapes = 0;
  uint8_t held = KeyboardFlags() & kModifierBits;
  uint32_t ignored = gMachine.ignoredCount;
  for (;;) {
    // Bytes that made no key are looked for before every look at the keys:
    // the look may take the next input, and a key behind the bytes must not
    // hide them.
    for (;;) {
      if (gMachine.ignoredCount != ignored) {
        ignored = gMachine.ignoredCount;
        LogIgnored(logged++, gMachine.ignoredRaw, KeyboardFlags());
        if (std::string meta = EightBitMetaKey(gMachine.ignoredRaw); !meta.empty()) LogMetaHint(logged++, meta);
      }
      if (KeyWaiting()) break;
      DrawLiveState();
      uint8_t now = KeyboardFlags() & kModifierBits;
      if (modifiersAlone && (now & ~held)) LogModifierPress(logged++, static_cast<uint8_t>(now & ~held), KeyboardFlags());
      held = now;
      IdleWait(50);
    }
    uint8_t first = ReadKeyCode();
    uint8_t flags = KeyboardFlags();
    KeyEvent key = PlainKey(first, flags & kModifierBits);
    if (first == 0) key = ExtendedKey(ReadKeyCode(), flags & kModifierBits);
    LogKey(logged++, key, flags);
    if (std::string meta = EightBitMetaKey(gMachine.lastKeyRaw); !meta.empty()) LogMetaHint(logged++, meta);
    DrawLiveState();
    held = KeyboardFlags() & kModifierBits;
    if (key.count == 1 && first == 27) {
      if (++escapes == 2) break;
    } else {
      escapes = 0;
    }
  }
  RestoreCursor();
  FullWindow();
  return 0;
}
