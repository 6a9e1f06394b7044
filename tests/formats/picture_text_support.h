// Small helpers for tests of the picture readers and writers: "~" stands for
// the escape byte in file contents, and a target's line read back as text.
#pragma once
#include <string>
#include <string_view>

#include "formats/picture_target.h"
#include "platform/screen_memory.h"

inline std::string Esc(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '~') c = '\x1b';
  return out;
}

// The text of a target's line from column 1, trailing blanks removed.
inline std::string LineText(const PictureTarget& t, int line) {
  std::string text;
  for (int x = 1; x <= kScreenCols; ++x)
    text += static_cast<char>(CellChar(t.cells[static_cast<size_t>(line - 1) * kScreenCols + (x - 1)]));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
