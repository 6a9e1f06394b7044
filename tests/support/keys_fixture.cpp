/*
 * Reads a line-based fixture script into FixtureSteps and runs it against the editor or the
 * configuration program. ParseKeysFixture splits the text into lines, and LineReader splits each
 * line into words. ParseLine and its helpers turn a line into one step or into an error tied to
 * its line number. RunKeysFixture first collects the setup steps: which program to run, settings,
 * home files, page lines, font data, open files and display sizes. All of these take effect before
 * or as the program starts. It then goes through the steps in order, sending input and waiting, or
 * checking the screen, cursor and files with Check. Screens saved by name last for one run.
 */
#include "tests/support/keys_fixture.h"

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "config/config_keys.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "formats/font.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/key_decoder.h"
#include "platform/screen_memory.h"
#include "tests/support/config_program_harness.h"
#include "tests/support/editor_harness.h"
#include "tests/support/window_machine.h"

namespace {

// Compares two strings ignoring case. Strings of different lengths never match. Each char is cast
// to unsigned char so tolower stays defined for bytes above 127.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Reads one line's words: bare words, "quoted texts", 'c' characters and
// <key names>; a # outside quotes starts a comment.
class LineReader {
 public:
  // Keeps a view of the line, so the line must outlive the reader.
  explicit LineReader(std::string_view line) : s_(line) {}

  void SkipBlanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // A # counts only where a word would start; Word does not stop at it, so abc#d is read as one
  // word.
  bool AtEnd() {
    SkipBlanks();
    return i_ >= s_.size() || s_[i_] == '#';
  }
  // Gives '\0' once the line is used up.
  char Peek() {
    SkipBlanks();
    return i_ < s_.size() ? s_[i_] : '\0';
  }
  // A word up to the next blank (or one of stops).
  std::string Word(std::string_view stops = "") {
    // A stop character ends the word but is not consumed: on "3,4", Word(",") gives "3" and leaves
    // the reader at the comma. The word is empty at the end of the line.
    SkipBlanks();
    std::string w;
    while (i_ < s_.size() && s_[i_] != ' ' && s_[i_] != '\t' && stops.find(s_[i_]) == std::string_view::npos) w += s_[i_++];
    return w;
  }
  // Skips blanks first, so "3 , 4" takes the comma just as "3,4" does.
  bool Take(char c) {
    if (Peek() != c) return false;
    ++i_;
    return true;
  }
  // A quoted text with \\, \", \' and \xHH escapes; false when unclosed.
  bool Quoted(char quote, std::string* out) {
    // After a backslash the next character is taken as it is, so \n gives 'n'; only x followed by
    // two hex digits becomes the byte those digits give.
    if (!Take(quote)) return false;
    out->clear();
    while (i_ < s_.size() && s_[i_] != quote) {
      char c = s_[i_++];
      if (c == '\\' && i_ < s_.size()) {
        c = s_[i_++];
        // With fewer than two characters after it, the x is kept as a plain 'x'.
        if (c == 'x' && i_ + 1 < s_.size()) {
          c = static_cast<char>(std::stoi(std::string(s_.substr(i_, 2)), nullptr, 16));
          i_ += 2;
        }
      }
      *out += c;
    }
    // True only when the closing quote was found; the quote is consumed.
    return i_ < s_.size() && s_[i_++] == quote;
  }
  // The rest of the line without a trailing comment and blanks.
  std::string Rest() {
    SkipBlanks();
    // The first # cuts the text wherever it appears, since quotes are not looked at here.
    std::string r(s_.substr(i_));
    size_t hash = r.find('#');
    if (hash != std::string::npos) r.erase(hash);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.pop_back();
    // Moves to the end of the line, so AtEnd is true afterwards.
    i_ = s_.size();
    return r;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// The whole word must be a number: "12x" is refused. The empty check is needed because strtol on
// "" leaves end at a '\0' and would pass the test below.
bool Number(const std::string& word, int base, int* out) {
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, base);
  if (*end != '\0') return false;
  *out = static_cast<int>(v);
  return true;
}

// "x,y" as two numbers.
bool Position(LineReader& r, int* x, int* y) {
  // "3,4" gives x=3 and y=4; blanks around the comma are allowed.
  return Number(r.Word(","), 10, x) && r.Take(',') && Number(r.Word(), 10, y);
}

// Takes the held modifiers off the front of a key name: "Ctrl+Alt-Y" is
// Alt-Y with Ctrl held, "Shift+Right" Right with the left Shift held.
uint8_t HeldModifiers(std::string* name) {
  struct Held {
    const char* name;
    uint8_t bits;
  };
  // A plain Shift prefix means the left Shift.
  constexpr Held kHeld[] = {{"Shift", kLeftShift}, {"LShift", kLeftShift}, {"RShift", kRightShift},
                            {"Ctrl", kCtrl},       {"Alt", kAlt}};
  uint8_t bits = 0;
  for (;;) {
    const size_t plus = name->find('+');
    // A plus in the last position is part of the key name: for "Ctrl++", Ctrl is taken and "+" is
    // left as the name.
    if (plus == std::string::npos || plus + 1 >= name->size()) return bits;
    const std::string_view prefix = std::string_view(*name).substr(0, plus);
    const Held* found = nullptr;
    for (const Held& h : kHeld)
      if (SameLetters(prefix, h.name)) found = &h;
    // An unknown prefix stops the loop, and the rest, plus sign included, goes to KeyByName
    // unchanged.
    if (!found) return bits;
    bits |= found->bits;
    // For "Ctrl+Alt-Y", Ctrl is taken and the name becomes "Alt-Y"; no plus is left, so the result
    // is kCtrl.
    name->erase(0, plus + 1);
  }
}

// Appends keys and returns the error text, or an empty string when the line was read.
std::string ParseKeys(LineReader& r, std::vector<KeyEvent>* keys) {
  while (!r.AtEnd()) {
    const char c = r.Peek();
    if (c == '"') {
      std::string text;
      if (!r.Quoted('"', &text)) return "unclosed quote";
      // Each byte of the text becomes a plain key without modifiers.
      for (char ch : text) keys->push_back(PlainKey(static_cast<uint8_t>(ch)));
    } else if (r.Take('<')) {
      std::string name = r.Word(">");
      if (!r.Take('>')) return "key name without '>'";
      const uint8_t held = HeldModifiers(&name);
      KeyEvent key;
      if (!KeyByName(name, &key)) return "unknown key <" + name + ">";
      // Modifiers from the held prefixes replace whatever KeyByName set.
      key.modifiers = held;
      keys->push_back(key);
    } else {
      return "expected \"text\" or <Key>, found '" + r.Word() + "'";
    }
  }
  // A keys line with nothing after the verb is an error.
  return keys->empty() ? "no keys" : "";
}

// glyph 'c' WxH base B = "cells" [attr HH [HH ...]]: the cells row by row,
// one attribute for all of them (07 unless told) or one for each.
std::string ParseGlyph(LineReader& r, FixtureStep* step) {
  step->kind = FixtureStep::Kind::Glyph;
  std::string ch, size, base;
  if (!r.Quoted('\'', &ch) || ch.size() != 1) return "a glyph's character is one 'c'";
  step->ch = static_cast<uint8_t>(ch[0]);
  size = r.Word();
  // "3x2" gives a width of 3 and a height of 2.
  const size_t cross = size.find('x');
  if (cross == std::string::npos || !Number(size.substr(0, cross), 10, &step->x) ||
      !Number(size.substr(cross + 1), 10, &step->y) || r.Word() != "base" || !Number(r.Word(), 10, &step->baseline) ||
      !r.Take('=') || !r.Quoted('"', &step->text))
    return "expected glyph 'c' WxH base B = \"cells\" [attr HH ...]";
  // A 3x2 glyph needs exactly 6 characters between the quotes.
  const int cells = step->x * step->y;
  if (static_cast<int>(step->text.size()) != cells) return "a glyph has width x height cells";
  if (!r.AtEnd()) {
    if (r.Word() != "attr") return "expected attr and two hex digits for all cells or for each";
    while (!r.AtEnd()) {
      int a = 0;
      if (!Number(r.Word(), 16, &a) || a < 0 || a > 255) return "an attribute is two hex digits";
      step->attrs.push_back(a);
    }
  }
  // With no attr words, every cell gets 07.
  if (step->attrs.empty()) step->attrs.push_back(0x07);
  // One attribute is shared by all cells; otherwise there must be one per cell, in row order.
  if (step->attrs.size() != 1 && static_cast<int>(step->attrs.size()) != cells)
    return "one attribute for all cells or one for each";
  return "";
}

// Puts the fixture's glyphs and margins into the font in memory.
void PutFont(const std::vector<const FixtureStep*>& steps) {
  for (const FixtureStep* s : steps) {
    if (s->kind == FixtureStep::Kind::FontMargins) {
      // The narrowing is lossless because the parser only accepts margins from 0 to 255.
      gFont.HorizontalMargin = static_cast<uint8_t>(s->x);
      gFont.VerticalMargin = static_cast<uint8_t>(s->y);
      continue;
    }
    std::vector<Cell> cells;
    for (size_t i = 0; i < s->text.size(); ++i)
      cells.push_back(MakeCell(static_cast<uint8_t>(s->text[i]), static_cast<uint8_t>(s->attrs[s->attrs.size() == 1 ? 0 : i])));
    SetGlyph(gFont, s->ch, s->x, s->y, s->baseline, std::move(cells));
  }
}

// mouse ACTION X,Y [right|middle] [shift] [ctrl] [alt]: one action, or a
// click (a press and a release on the same cell).
std::string ParseMouse(LineReader& r, FixtureStep* step) {
  step->kind = FixtureStep::Kind::Mouse;
  const std::string action = r.Word();
  const std::string at = r.Word();
  const size_t comma = at.find(',');
  if (comma == std::string::npos || !Number(at.substr(0, comma), 10, &step->x) ||
      !Number(at.substr(comma + 1), 10, &step->y))
    return "expected mouse press|release|drag|click|wheelup|wheeldown X,Y";
  MouseInput m;
  m.x = step->x;
  m.y = step->y;
  m.button = kMouseLeft;
  while (!r.AtEnd()) {
    const std::string word = r.Word();
    if (word == "right") m.button = kMouseRight;
    else if (word == "middle") m.button = kMouseMiddle;
    else if (word == "shift") m.modifiers |= kLeftShift;
    else if (word == "ctrl") m.modifiers |= kCtrl;
    else if (word == "alt") m.modifiers |= kAlt;
    else return "unknown mouse word '" + word + "'";
  }
  auto add = [&](MouseAction a) {
    MouseInput e = m;
    e.action = a;
    // Wheel events carry no button, whatever right or middle said.
    if (a == MouseAction::WheelUp || a == MouseAction::WheelDown) e.button = kMouseNoButton;
    step->mice.push_back(e);
  };
  if (action == "press") add(MouseAction::Press);
  else if (action == "release") add(MouseAction::Release);
  else if (action == "drag") add(MouseAction::Drag);
  else if (action == "click") add(MouseAction::Press), add(MouseAction::Release);
  else if (action == "wheelup") add(MouseAction::WheelUp);
  else if (action == "wheeldown") add(MouseAction::WheelDown);
  else return "unknown mouse action '" + action + "'";
  return "";
}

// One line into a step; the reason when it cannot be read.
std::string ParseLine(LineReader& r, FixtureStep* step) {
  const std::string verb = r.Word();
  if (verb == "set") {
    step->kind = FixtureStep::Kind::Set;
    // Rest keeps the whole KEY=value, including blanks inside the value.
    step->text = r.Rest();
    const size_t eq = step->text.find('=');
    if (eq == std::string::npos) return "a setting is KEY=value";
    // Only the key name is checked against the known settings; the value is not checked here.
    if (!FindConfigKey(ConfigKeyIndex(step->text.substr(0, eq)))) return "unknown setting " + step->text.substr(0, eq);
    return "";
  }
  if (verb == "display") {
    step->kind = FixtureStep::Kind::DisplaySize;
    if (r.Word() != "size" || !Number(r.Word(), 10, &step->x) || !Number(r.Word(), 10, &step->y))
      return "expected display size COLUMNS ROWS";
    // The display step and the resize step share this 1..500 range.
    if (step->x < 1 || step->y < 1 || step->x > 500 || step->y > 500) return "a display has 1..500 columns and rows";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "resize") {
    step->kind = FixtureStep::Kind::Resize;
    if (!Number(r.Word(), 10, &step->x) || !Number(r.Word(), 10, &step->y)) return "expected resize COLUMNS ROWS";
    if (step->x < 1 || step->y < 1 || step->x > 500 || step->y > 500) return "a display has 1..500 columns and rows";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "mouse") return ParseMouse(r, step);
  if (verb == "terminal") {
    step->kind = FixtureStep::Kind::Terminal;
    if (r.Word() != "rows" || !Number(r.Word(), 10, &step->y)) return "expected terminal rows N";
    // The terminal's row count may not be below 25.
    if (step->y < 25) return "a terminal has at least 25 rows";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "page") {
    step->kind = FixtureStep::Kind::PageLine;
    if (r.Word() != "line" || !Number(r.Word(), 10, &step->y) || !r.Take('=') || !r.Quoted('"', &step->text))
      return "expected page line N = \"text\"";
    if (step->y < 1) return "page lines count from 1";
    return r.AtEnd() ? "" : "unexpected words after the text";
  }
  if (verb == "glyph") return ParseGlyph(r, step);
  if (verb == "font") {
    step->kind = FixtureStep::Kind::FontMargins;
    if (r.Word() != "margins" || !Number(r.Word(), 10, &step->x) || !Number(r.Word(), 10, &step->y))
      return "expected font margins H V";
    if (step->x < 0 || step->x > 255 || step->y < 0 || step->y > 255) return "a margin is 0..255";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "keys") {
    step->kind = FixtureStep::Kind::Keys;
    return ParseKeys(r, &step->keys);
  }
  if (verb == "pause") {
    step->kind = FixtureStep::Kind::Pause;
    if (!Number(r.Word(), 10, &step->x) || step->x < 0) return "expected pause MILLISECONDS";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "program") {
    step->kind = FixtureStep::Kind::Program;
    step->text = r.Word();
    // Only these two program names are accepted.
    if (step->text != "txq" && step->text != "txqcfg") return "the program is txq or txqcfg";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "home") {
    step->kind = FixtureStep::Kind::HomeFile;
    if (r.Word() != "file") return "expected home file NAME = \"bytes\"";
    step->file = r.Word();
    if (step->file.empty() || !r.Take('=') || !r.Quoted('"', &step->text)) return "expected home file NAME = \"bytes\"";
    return r.AtEnd() ? "" : "unexpected words after the bytes";
  }
  if (verb == "open") {
    step->kind = FixtureStep::Kind::Open;
    step->text = r.Word();
    if (step->text.empty()) return "expected open NAME";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  if (verb == "remember") {
    step->kind = FixtureStep::Kind::RememberScreen;
    if (r.Word() != "screen") return "expected remember screen NAME";
    step->text = r.Word();
    if (step->text.empty()) return "expected remember screen NAME";
    return r.AtEnd() ? "" : "unexpected words at the end";
  }
  // Every other verb must be expect, followed by what to expect.
  if (verb != "expect") return "unknown step '" + verb + "'";
  const std::string what = r.Word();
  if (what == "row") {
    step->kind = FixtureStep::Kind::ExpectRow;
    if (!Number(r.Word(), 10, &step->y) || !r.Take('=') || !r.Quoted('"', &step->text))
      return "expected expect row Y = \"text\"";
  } else if (what == "cell") {
    step->kind = FixtureStep::Kind::ExpectCell;
    if (!Position(r, &step->x, &step->y) || !r.Take('=')) return "expected expect cell X,Y = 'c' [attr HH]";
    std::string ch;
    // The character is optional; Check treats a negative ch or attr as not given.
    if (r.Peek() == '\'') {
      if (!r.Quoted('\'', &ch) || ch.size() != 1) return "a cell's character is one 'c'";
      step->ch = static_cast<uint8_t>(ch[0]);
    }
    if (!r.AtEnd()) {
      if (r.Word() != "attr" || !Number(r.Word(), 16, &step->attr) || step->attr < 0 || step->attr > 255)
        return "expected attr and two hex digits";
    }
    // Both were left unset, so the cell step would check nothing.
    if (step->ch < 0 && step->attr < 0) return "a cell expectation names a character, an attribute or both";
  } else if (what == "cursor") {
    step->kind = FixtureStep::Kind::ExpectCursor;
    if (!Position(r, &step->x, &step->y)) return "expected expect cursor X,Y";
  } else if (what == "status") {
    step->kind = FixtureStep::Kind::ExpectStatus;
    if (r.Word() != "contains" || !r.Quoted('"', &step->text)) return "expected expect status contains \"text\"";
  } else if (what == "file") {
    step->kind = FixtureStep::Kind::ExpectFile;
    step->file = r.Word();
    if (step->file.empty() || r.Word() != "contains" || !r.Quoted('"', &step->text))
      return "expected expect file NAME contains \"text\"";
    return r.AtEnd() ? "" : "unexpected words at the end";
  } else if (what == "screen") {
    step->kind = FixtureStep::Kind::ExpectScreen;
    if (!r.Take('=')) return "expected expect screen = NAME";
    step->text = r.Word();
    if (step->text.empty()) return "expected expect screen = NAME";
    return r.AtEnd() ? "" : "unexpected words at the end";
  } else if (what == "ended") {
    step->kind = FixtureStep::Kind::ExpectEnded;
    return r.AtEnd() ? "" : "unexpected words at the end";
  } else {
    return "unknown expectation '" + what + "'";
  }
  // A status step has no position, so it returns before the bounds checks below.
  if (step->kind == FixtureStep::Kind::ExpectStatus) return r.AtEnd() ? "" : "unexpected words at the end";
  // Applies to row, cell and cursor steps; a row step has no column, so the column check skips it.
  if (step->y < 1 || step->y > kScreenMaxRows) return "no such screen row";
  if (step->kind != FixtureStep::Kind::ExpectRow && (step->x < 1 || step->x > kScreenCols))
    return "no such screen column";
  return r.AtEnd() ? "" : "unexpected words at the end";
}

std::string TrimmedRow(int y) {
  std::string s = ScreenRowText(y);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Gives two uppercase hex digits for the low byte of v: 31 gives "1F".
std::string Hex(int v) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(v >> 4) & 15], kDigits[v & 15]};
}

// Printable ASCII is shown in quotes, anything else as 0x and two hex digits.
std::string Shown(int ch) {
  if (ch >= 32 && ch < 127) return std::string("'") + static_cast<char>(ch) + "'";
  return "0x" + Hex(ch);
}

// Writes the page lines into the current page and shows it again; runs
// just before the editing loop, so that the loop's highlight under the cursor
// starts from the picture.
void PutPageLines(const std::vector<const FixtureStep*>& lines) {
  // Each line's text is written from column 1 with attribute 07, and anything past kScreenCols is
  // dropped. A later line for the same row overwrites an earlier one.
  const int page = gPages.CurrentPage;
  StorePage(page);
  for (const FixtureStep* s : lines)
    for (size_t i = 0; i < s->text.size() && i < kScreenCols; ++i)
      PutPageCell(static_cast<int>(i) + 1, s->y, page, MakeCell(static_cast<uint8_t>(s->text[i]), 0x07));
  ShowPage(page);
}

// The row the program shows its messages on: the editor's status row, or
// the row below the configuration program's pages.
int StatusRowOf(bool configProgram) { return configProgram ? 25 : View().StatusRow; }

using Screens = std::map<std::string, std::vector<Cell>>;

// A copy of the whole screen buffer, row by row, kScreenCols cells to a row.
std::vector<Cell> ScreenNow() { return {gScreen.cells, gScreen.cells + kScreenMaxRows * kScreenCols}; }

// Returns an empty string when the step holds, and the failure text otherwise. Saving a screen
// under a name that is already in use replaces the old one.
std::string Check(const FixtureStep& s, bool configProgram, const std::string& home, Screens& screens) {
  switch (s.kind) {
    case FixtureStep::Kind::RememberScreen: screens[s.text] = ScreenNow(); return "";
    case FixtureStep::Kind::ExpectScreen: {
      const auto kept = screens.find(s.text);
      if (kept == screens.end()) return "no screen remembered as " + s.text;
      const std::vector<Cell> now = ScreenNow();
      // Reports only the first cell that differs: with kScreenCols columns, index kScreenCols+1 is
      // cell 2,2.
      for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == kept->second[i]) continue;
        const int x = static_cast<int>(i % kScreenCols) + 1, y = static_cast<int>(i / kScreenCols) + 1;
        return "screen " + s.text + " differs first at cell " + std::to_string(x) + "," + std::to_string(y) +
               "\n  expected: " + Shown(CellChar(kept->second[i])) + " attr " + Hex(CellAttr(kept->second[i])) +
               "\n    actual: " + Shown(CellChar(now[i])) + " attr " + Hex(CellAttr(now[i])) + "\n  in row: \"" +
               TrimmedRow(y) + "\"";
      }
      return "";
    }
    case FixtureStep::Kind::ExpectRow: {
      std::string actual = TrimmedRow(s.y);
      std::string expected = s.text;
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      if (actual == expected) return "";
      return "row " + std::to_string(s.y) + "\n  expected: \"" + expected + "\"\n    actual: \"" + actual + "\"";
    }
    case FixtureStep::Kind::ExpectCell: {
      const Cell c = *ScreenCellPtr(s.x, s.y);
      const int ch = CellChar(c), attr = CellAttr(c);
      // A negative ch or attr matches any value.
      if ((s.ch < 0 || s.ch == ch) && (s.attr < 0 || s.attr == attr)) return "";
      return "cell " + std::to_string(s.x) + "," + std::to_string(s.y) + "\n  expected: " +
             (s.ch >= 0 ? Shown(s.ch) : "any") + (s.attr >= 0 ? " attr " + Hex(s.attr) : "") + "\n    actual: " + Shown(ch) +
             " attr " + Hex(attr) + "\n  in row: \"" + TrimmedRow(s.y) + "\"";
    }
    case FixtureStep::Kind::ExpectCursor: {
      if (CursorX() == s.x && CursorY() == s.y) return "";
      return "cursor\n  expected: " + std::to_string(s.x) + "," + std::to_string(s.y) + "\n    actual: " +
             std::to_string(CursorX()) + "," + std::to_string(CursorY());
    }
    case FixtureStep::Kind::ExpectStatus: {
      const int statusRow = StatusRowOf(configProgram);
      const std::string row = TrimmedRow(statusRow);
      // The status row only has to contain the text, not equal it.
      if (row.find(s.text) != std::string::npos) return "";
      return "status row " + std::to_string(statusRow) + "\n  expected to contain: \"" + s.text +
             "\"\n                actual: \"" + row + "\"";
    }
    case FixtureStep::Kind::ExpectFile: {
      std::ifstream in(home + "/" + s.file, std::ios::binary);
      if (!in) return "no file " + s.file + " in the home directory";
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.find(s.text) != std::string::npos) return "";
      return "file " + s.file + "\n  expected to contain: \"" + s.text + "\"\n  it holds: \"" + bytes + "\"";
    }
    // Input, setup and other steps that are not checks pass here.
    default: return "";
  }
}

}  // namespace

bool KeyByName(std::string_view name, KeyEvent* key) {
  // Names are compared without regard to case. Extended keys are searched first, so a name shared
  // with a plain byte gives the extended key; within each search the lowest code wins.
  for (int code = 1; code < 256; ++code) {
    const uint8_t c = static_cast<uint8_t>(code);
    if (IsDefinedScanCode(c) && SameLetters(KeyCodeName(ExtendedKey(c)), name)) {
      *key = ExtendedKey(c);
      return true;
    }
  }
  for (int b = 1; b < 256; ++b) {
    const uint8_t c = static_cast<uint8_t>(b);
    if (SameLetters(KeyCodeName(PlainKey(c)), name)) {
      *key = PlainKey(c);
      return true;
    }
  }
  return false;
}

// Splits the text on \n and drops a trailing \r. Because the loop runs while start <= size, a last
// line without a newline is still read, and text ending in a newline adds one empty line, which is
// skipped.
KeysFixture ParseKeysFixture(std::string_view text) {
  KeysFixture fixture;
  int number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    start = end + 1;
    LineReader r(line);
    // Blank and comment-only lines are skipped but still counted, so line numbers match the
    // script.
    if (r.AtEnd()) continue;
    FixtureStep step;
    step.line = number;
    const std::string error = ParseLine(r, &step);
    // An error does not stop parsing: every bad line is reported, and only good lines become
    // steps.
    if (!error.empty())
      fixture.errors.push_back({number, error});
    else
      fixture.steps.push_back(std::move(step));
  }
  return fixture;
}

bool WindowFixturesPossible(std::string* why) {
  WindowMachine machine;
  // The machine is closed again when it goes out of scope; only whether it opened matters.
  return machine.Open(why);
}

std::vector<FixtureFailure> RunKeysFixture(const KeysFixture& fixture, FixtureDisplay display) {
  std::vector<FixtureFailure> failures;
  bool configProgram = false;
  // The last program step decides; without any program step the editor runs.
  for (const FixtureStep& s : fixture.steps)
    if (s.kind == FixtureStep::Kind::Program) configProgram = s.text == "txqcfg";
  std::optional<WindowMachine> window;
  if (display == FixtureDisplay::Window) {
    window.emplace();
    std::string error;
    if (!window->Open(&error)) return {{0, "no window: " + error}};
  }
  // A null machine makes the harness use its session's own headless machine.
  HeadlessBackend* machine = window ? &*window : nullptr;
  // Only the program named is started; its harness gives the home directory
  // and the session.
  std::optional<EditorHarness> ed;
  std::optional<ConfigProgramHarness> cfg;
  if (configProgram)
    cfg.emplace(true, machine);
  else
    ed.emplace(machine);
  HeadlessSession& session = configProgram ? cfg->session() : ed->session();
  const std::string home = configProgram ? cfg->home() : ed->home();

  // Settings are read as lines of the configuration file, after its own.
  std::string settings;
  std::vector<const FixtureStep*> pageLines;
  std::vector<const FixtureStep*> font;
  std::vector<std::string> args;
  for (const FixtureStep& s : fixture.steps) {
    if (s.kind == FixtureStep::Kind::Open) args.push_back(home + "/" + s.text);
    // Each setting ends in CRLF, the line ending this writes into the configuration file.
    if (s.kind == FixtureStep::Kind::Set) settings += s.text + "\r\n";
    if (s.kind == FixtureStep::Kind::PageLine) pageLines.push_back(&s);
    if (s.kind == FixtureStep::Kind::Glyph || s.kind == FixtureStep::Kind::FontMargins) font.push_back(&s);
    if (s.kind == FixtureStep::Kind::Terminal) session.machine().maxRows = s.y;
    if (s.kind == FixtureStep::Kind::DisplaySize) {
      session.machine().displayCols = s.x;
      session.machine().displayRows = s.y;
      // Chooses the largest of 50, 43 and 25 that fits the display rows: 45 rows gives 43 and 30
      // gives 25.
      session.machine().maxRows = s.y >= 50 ? 50 : s.y >= 43 ? 43 : 25;
    }
    // Recorded as a failure, but the run goes on.
    if (configProgram && s.kind == FixtureStep::Kind::PageLine) failures.push_back({s.line, "txqcfg has no page"});
  }
  // The leading CRLF makes the first setting start on its own line even when the file lacks a
  // final line break.
  if (!settings.empty()) std::ofstream(home + "/TXQ.CFG", std::ios::binary | std::ios::app) << "\r\n" << settings;
  for (const FixtureStep& s : fixture.steps)
    if (s.kind == FixtureStep::Kind::HomeFile) std::ofstream(home + "/" + s.file, std::ios::binary) << s.text;
  if (configProgram) {
    // The appended settings changed the file's time, so it is set back to the old time before the
    // program runs.
    cfg->SetOldStamp("TXQ.CFG");
    cfg->Start();
  } else {
    // beforeLoop runs inside the editor session just before its editing loop and writes the page
    // lines and font data there.
    ed->Start(args, {}, [&pageLines, &font] {
      if (!pageLines.empty()) PutPageLines(pageLines);
      PutFont(font);
    });
  }
  Screens screens;
  for (size_t i = 0; i < fixture.steps.size(); ++i) {
    const FixtureStep& s = fixture.steps[i];
    if (s.kind == FixtureStep::Kind::Keys || s.kind == FixtureStep::Kind::Mouse ||
        s.kind == FixtureStep::Kind::Resize) {
      // In the window the keys are typed as keyboard events; the mouse and
      // resizes come through the machine's script on either display.
      if (window) {
        for (const KeyEvent& key : s.keys) window->TypeKey(key);
        window->Wake();
      } else {
        for (const KeyEvent& key : s.keys) session.machine().Key(key);
      }
      for (const MouseInput& m : s.mice) session.machine().Mouse(m);
      if (s.kind == FixtureStep::Kind::Resize) session.machine().Resize(s.x, s.y);
      // An ended program counts as a failure only when the next step is not expect ended.
      const bool endExpected = i + 1 < fixture.steps.size() && fixture.steps[i + 1].kind == FixtureStep::Kind::ExpectEnded;
      const bool running = session.WaitUntilWaiting();
      if (!running && !endExpected) failures.push_back({s.line, configProgram ? "the program ended" : "the editor ended"});
      if (running && window) {
        // In a window, what the window shows is compared with the rendering after each input step.
        const std::string differs = WindowDiffersFromRendering(window->window(), CursorX(), CursorY());
        if (!differs.empty()) failures.push_back({s.line, differs});
      }
      continue;
    }
    if (s.kind == FixtureStep::Kind::Pause) {
      // The pause is placed in the machine's script like any other input.
      session.machine().Pause(s.x);
      // The window's keys do not wait behind the script: the pause is let
      // pass before the next keys are typed.
      if (window) session.WaitUntilWaiting();
      continue;
    }
    if (s.kind == FixtureStep::Kind::ExpectEnded) {
      if (!session.Ended()) failures.push_back({s.line, "the program is still running"});
      continue;
    }
    // What is left are checks; Check returns an empty string for step kinds it does not handle.
    const std::string failure = Check(s, configProgram, home, screens);
    if (!failure.empty()) failures.push_back({s.line, failure});
  }
  return failures;
}
