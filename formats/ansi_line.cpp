#include "formats/ansi_line.h"

#include "formats/ansi_encoder.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kEscapeAndBlank = "\x1b ";

bool IsFinalChar(char c) {
  switch (c) {
    case 'A': case 'B': case 'C': case 'D': case 'F': case 'H':
    case 'J': case 'K': case 'm': case 's': case 'u':
      return true;
    default:
      return false;
  }
}

bool IsCursorForward(std::string_view item) {
  return item.size() >= 3 && item[0] == '\x1b' && item[1] == '[' && item.back() == 'C';
}

}  // namespace

std::string SpaceRun(const AnsiLine& line, uint8_t background, int& count) {
  int n = count;
  count = 0;
  if (n <= 0) return {};
  if (background == line.blankBack && ((n > 5 && line.clearScreen == 0) || line.clearScreen == 1))
    return AnsiRight(static_cast<uint16_t>(n));
  return std::string(static_cast<size_t>(n), ' ');
}

// Appends item (a blank run, an escape sequence, an erase pair or one
// character) to the line. Before each character or whole escape sequence,
// a line grown past limit is written out and a new one started that puts
// the cursor back on the same screen line: column is the screen column
// where item belongs (for a blank run, the column just after it). A
// cursor-forward item that would start the new line is dropped.
void AddItem(std::string_view item, AnsiLine& line, int column, int pending, uint8_t background, int limit) {
  if (item.empty()) return;
  const bool allBlank = item.find_first_not_of(" \t") == std::string_view::npos;
  const size_t len = item.size();
  size_t i = 0;
  while (i < len) {
    if (static_cast<int>(line.text.size()) > limit) {
      if (pending > 0) line.text += SpaceRun(line, background, pending);
      line.text += kCrLf;
      SinkText(*line.out, line.text);
      // Back up to the same screen line, at the column of what follows.
      int n = allBlank ? column - static_cast<int>(len - i + 1) : column - 1;
      line.text = AnsiUp(1);
      // The line end left the cursor in column 1 already; ESC[0C would move
      // it one column on most terminals.
      if (n > 0) line.text += AnsiRight(static_cast<uint16_t>(n));
      if (IsCursorForward(item)) return;
    }
    if (item[i] == '\x1b')
      while (i + 1 < len && !IsFinalChar(item[i])) line.text += item[i++];
    line.text += item[i++];
  }
}

void AddCharacter(uint8_t ch, AnsiLine& line, int column, uint8_t background, int limit) {
  if (ch == 27) {
    AddItem(kEscapeAndBlank, line, column, 0, background, limit);
    return;
  }
  const char c = static_cast<char>(ch);
  const bool blank = ch == ' ' || ch == '\t';
  AddItem(std::string_view(&c, 1), line, blank ? column + 1 : column, 0, background, limit);
}
