/*
 * Edits one screen line in place. EditField measures the field at the cursor, pads the text to its
 * capacity and hands it to EditFlowing, or to EditRightAligned when EditRightNumber asked for it;
 * the wrappers choose the allowed characters and set the one-call flags upperCase and
 * rightAligned, which EditField clears. Both editors read raw bytes through ReadKeyCode, so played
 * macros drive them too, and they write cells straight to the screen. Afterwards the field is
 * redrawn in the attribute found under its first cell, its empty rest shown with FieldFill.
 */
#include "common/line_input.h"

#include <algorithm>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "platform/console.h"
#include "platform/key_codes.h"

LineInputState gLineInput;

namespace {

// The start line sits in the low 3 bits and the end line above them: 6 + 8 * 7 = 62 gives start 6
// and end 7.
void SetShape(uint8_t packed) { SetCursorShape(packed & 7, packed >> 3); }

uint8_t Attr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(fg + 16 * bg); }

// Lets a text passed in with fill characters trim down to its real content.
std::string FillToSpaces(std::string s) {
  for (char& c : s)
    if (static_cast<uint8_t>(c) == gLineInput.FieldFill) c = ' ';
  return s;
}

// The field being edited: the text padded with spaces to its capacity, the
// cursor as an index into it, and the first index shown in the n cells.
struct Field {
  // s and y are the screen column and row of the first shown cell; buf keeps exactly cap
  // characters throughout editing.
  int s = 1, y = 1, n = 1;
  int cap = 1;
  std::string buf;
  int pos = 0;
  int off = 0;
  uint8_t attr = 0;

  // Scrolls the window so pos is visible, then keeps it from showing past the buffer: cap 255, n
  // 20, pos 30 and off 0 give off 11.
  void Follow() {
    if (pos < off) off = pos;
    if (pos >= off + n) off = pos - n + 1;
    off = std::clamp(off, 0, std::max(0, cap - n));
  }
  void Draw() const {
    for (int i = 0; i < n; ++i) {
      size_t k = static_cast<size_t>(off + i);
      uint8_t ch = k < buf.size() ? static_cast<uint8_t>(buf[k]) : ' ';
      PutCell(s + i, y, MakeCell(ch, attr));
    }
  }
  // The cursor is never placed right of the field's last shown cell.
  void PlaceCursor() const { SetCursorPos(s + std::min(pos - off, n - 1), y); }
  void CloseGap(int from) {  // characters right of from move one left; a space enters at the end
    buf.erase(static_cast<size_t>(from), 1);
    buf.push_back(' ');
  }
  int LastTextEnd() const {  // index just after the last non-space character
    int e = cap;
    while (e > 0 && buf[static_cast<size_t>(e - 1)] == ' ') --e;
    return e;
  }
};

// Number entry that grows from the right: a character enters at the last cell and pushes the rest
// left, taken only while the first cell is still free; Backspace and Del drop the last character,
// and byte 127 clears everything.
int EditRightAligned(Field& f, const CharSetBits& allowed) {
  LineInputState& li = gLineInput;
  f.buf = PadLeft(f.buf, f.n, ' ');
  f.pos = f.n - 1;
  // Fresh colours mark text that the first accepted character replaces; any key first turns them
  // back to the field colours.
  bool fresh = li.FreshMode;
  if (fresh) f.attr = Attr(li.FreshFore, li.FreshBack);
  f.Draw();
  int result = 13;
  for (;;) {
    SetShape(gEditor.INSERT ? li.InsertShape : li.OverwriteShape);
    f.PlaceCursor();
    uint8_t key = ReadKeyCode();
    bool wasFresh = fresh;
    fresh = false;
    if (wasFresh) f.attr = Attr(li.FieldFore, li.FieldBack);
    if (key == 0) {
      uint8_t sc = ReadKeyCode();
      ShowCursor(false);
      if (sc == scan::Del) {
        f.buf.pop_back();
        f.buf.insert(f.buf.begin(), ' ');
      } else if (li.FieldExitScans[sc]) {
        result = sc;
        break;
      }
    } else if (key == 8) {
      f.buf.pop_back();
      f.buf.insert(f.buf.begin(), ' ');
    } else if (key == 127) {
      f.buf.assign(static_cast<size_t>(f.n), ' ');
    } else if (li.FieldExitChars[key]) {
      result = key;
      break;
    } else {
      uint8_t ch = li.upperCase ? UpCaseChar(key) : key;
      if (allowed[ch] && f.buf[0] == ' ') {
        // In fresh mode the old text is cleared before the first character goes in.
        if (wasFresh) f.buf.assign(static_cast<size_t>(f.n), ' ');
        f.buf.erase(0, 1);
        f.buf.push_back(static_cast<char>(ch));
      }
    }
    f.Draw();
    // Ends by itself, returning 13, once the first and last cells both hold a character.
    if (f.buf.front() != ' ' && f.buf.back() != ' ') break;
  }
  f.Draw();
  return result;
}

// Ordinary editing in a buffer of cap characters: insert shifts the rest right and drops the last
// character, overwrite replaces one. It returns when an exit key arrives or when a character is
// typed into the last position.
int EditFlowing(Field& f, const CharSetBits& allowed) {
  LineInputState& li = gLineInput;
  bool fresh = li.FreshMode;
  if (fresh) f.attr = Attr(li.FreshFore, li.FreshBack);
  f.Draw();
  for (;;) {
    SetShape(gEditor.INSERT ? li.InsertShape : li.OverwriteShape);
    f.PlaceCursor();
    uint8_t key = ReadKeyCode();
    bool wasFresh = fresh;
    fresh = false;
    if (wasFresh) f.attr = Attr(li.FieldFore, li.FieldBack);
    int result = -1;
    if (key == 0) {
      uint8_t sc = ReadKeyCode();
      ShowCursor(false);
      switch (sc) {
        case scan::Home: f.pos = 0; break;
        case scan::Left: f.pos = std::max(0, f.pos - 1); break;
        case scan::Right: f.pos = std::min(f.cap - 1, f.pos + 1); break;
        // Goes just past the text, but not past the last position: "abc" in a cap 10 buffer puts
        // pos at 3.
        case scan::End: f.pos = std::min(f.cap - 1, f.LastTextEnd()); break;
        // Toggles the shared INSERT setting, so the choice carries over to everything else that
        // reads it.
        case scan::Ins: gEditor.INSERT = !gEditor.INSERT; break;
        case scan::Del: f.CloseGap(f.pos); break;
        default:
          if (li.FieldExitScans[sc]) result = sc;
          break;
      }
    } else if (key == 8) {
      // Backspace at the start does nothing; otherwise the character left of the cursor goes and
      // the cursor takes its place.
      if (f.pos > 0) f.CloseGap(--f.pos);
    } else if (key == 127) {
      f.buf.assign(static_cast<size_t>(f.cap), ' ');
      f.pos = 0;
    } else if (li.FieldExitChars[key]) {
      result = key;
    } else {
      uint8_t ch = li.upperCase ? UpCaseChar(key) : key;
      if (allowed[ch] && f.pos < f.cap) {
        if (wasFresh) {
          f.buf.assign(static_cast<size_t>(f.cap), ' ');
          f.pos = 0;
        }
        if (gEditor.INSERT) {
          f.buf.insert(f.buf.begin() + f.pos, static_cast<char>(ch));
          f.buf.pop_back();
        } else {
          f.buf[static_cast<size_t>(f.pos)] = static_cast<char>(ch);
        }
        if (++f.pos >= f.cap) result = 13;  // the field is full
      }
    }
    // Follow runs before Draw so the cursor's cell is on screen when the loop places the cursor
    // again.
    f.Follow();
    f.Draw();
    if (result >= 0) return result;
  }
}

}  // namespace

// Exit characters are Tab, LF, Enter and Esc; exit scans are F1 to F10 and the vertical movement
// keys, so forms can move between fields.
void InitLineInput() {
  gLineInput = LineInputState{};
  for (int c : {9, 10, 13, 27}) gLineInput.FieldExitChars.set(static_cast<size_t>(c));
  for (int sc = scan::F1; sc <= scan::F10; ++sc) gLineInput.FieldExitScans.set(static_cast<size_t>(sc));
  for (int sc : {scan::Up, scan::PgUp, scan::Down, scan::PgDn, scan::CtrlEnd, scan::CtrlHome})
    gLineInput.FieldExitScans.set(static_cast<size_t>(sc));
}

void SetEditorFieldLook() {
  gLineInput.FreshFore = 15;
  gLineInput.FreshBack = 3;
  gLineInput.FreshMode = true;
  gLineInput.InsertShape = 6 + 8 * 7;
  gLineInput.OverwriteShape = 0 + 8 * 7;
}

// Bounds are clamped to 0..255; lo above hi gives an empty set.
CharSetBits CharRange(int lo, int hi) {
  CharSetBits b;
  for (int c = std::max(lo, 0); c <= std::min(hi, 255); ++c) b.set(static_cast<size_t>(c));
  return b;
}

int EditField(std::string& text, int n, const CharSetBits& allowed) {
  LineInputState& li = gLineInput;
  // At least one cell, and no more than the columns left from the cursor to the screen edge,
  // kScreenCols - s + 1.
  n = std::max(n, 1);
  Field f;
  f.s = CursorX();
  f.y = CursorY();
  n = std::min(n, kScreenCols - f.s + 1);
  f.n = n;
  // The attribute under the first cell is the one the finished field is redrawn in, and the
  // console's text attribute is set back to it at the end.
  const uint8_t remembered = GetAttr(f.s, f.y);
  SetTextColors(li.FieldFore, li.FieldBack);
  f.attr = TextAttr();
  std::string t = TrimText(FillToSpaces(text));
  const bool rightAligned = li.rightAligned;
  // Cleared at once so the request applies to this call only.
  li.rightAligned = false;
  const bool fits = static_cast<int>(t.size()) <= n;
  // Capacity is n when the text fits or the field is right-aligned, else at least
  // kLongFieldCapacity: n 20 with a 30-character path gives cap 255. Only a right-aligned text can
  // exceed it and be cut.
  f.cap = fits || rightAligned ? n : std::max<int>(kLongFieldCapacity, static_cast<int>(t.size()));
  if (static_cast<int>(t.size()) > f.cap) t.resize(static_cast<size_t>(f.cap));
  f.buf = t + Spaces(f.cap - static_cast<int>(t.size()));

  int result = rightAligned ? EditRightAligned(f, allowed) : EditFlowing(f, allowed);
  li.upperCase = false;

  // The buffer's padding is trimmed off before the text is handed back.
  text = TrimText(FillToSpaces(f.buf));
  SetTextAttr(remembered);
  ShowCursor(false);
  // The text is shown again from its start, the rest of the field filled.
  for (int i = 0; i < n; ++i) {
    uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(i)]) : li.FieldFill;
    PutCell(f.s + i, f.y, MakeCell(ch, remembered));
  }
  SetCursorPos(f.s, f.y);
  return result;
}

int EditText(std::string& text, int n) { return EditField(text, n, CharRange(1, 255)); }

int EditTextAt(int x, int y, std::string& text, int n) {
  GotoXY(x, y);
  return EditText(text, n);
}

// Bytes 32 to 63 allow the digits but also space and punctuation such as '-' and '.'.
int EditNumber(std::string& text, int n) { return EditField(text, n, CharRange(32, 63)); }

int EditUpper(std::string& text, int n) {
  gLineInput.upperCase = true;
  // Lower-case letters are outside the allowed set, but upperCase raises each key before the
  // check, so they still go in as capitals.
  return EditField(text, n, CharRange(1, 96) | CharRange(123, 255));
}

int EditRightNumber(std::string& text, int n) {
  const int s = CursorX(), y = CursorY();
  gLineInput.rightAligned = true;
  int key = EditField(text, n, CharRange(32, 63));
  // The redraw shows the parsed number padded on the left to n cells in the current text
  // attribute; text itself keeps the trimmed typed string.
  std::string shown = PadLeft(IntToStr(StrToInt(text)), n, ' ');
  const uint8_t a = TextAttr();
  for (int i = 0; i < n && s + i <= kScreenCols; ++i)
    PutCell(s + i, y, MakeCell(static_cast<uint8_t>(shown[static_cast<size_t>(i)]), a));
  SetCursorPos(s, y);
  return key;
}

// startColumn is relative to the console window, so winLeft is added; reading stops at the
// screen's last column.
std::string ReadFieldText(int startColumn, int n) {
  const int x0 = gConsole.winLeft + startColumn - 1;
  const int y = CursorY();
  std::string s;
  for (int i = 0; i < n && x0 + i <= kScreenCols; ++i) {
    uint8_t ch = GetChar(x0 + i, y);
    s += ch == gLineInput.FieldFill ? ' ' : static_cast<char>(ch);
  }
  return TrimText(s);
}
