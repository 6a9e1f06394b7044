#include "config/config_warning.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/keyboard.h"
#include "core/common/screen_access.h"

namespace {

constexpr int kLeft = 10, kTop = 4, kRight = 70, kBottom = 10;
constexpr uint8_t kBoxAttr = 14 + 16 * 4;  // yellow on red

// The screen under the box, saved cell by cell and put back when it closes.
struct SavedArea {
  std::vector<Cell> cells;
  void Save() {
    cells.clear();
    for (int y = kTop; y <= kBottom; ++y)
      for (int x = kLeft; x <= kRight; ++x) cells.push_back(GetCell(x, y));
  }
  void Restore() const {
    size_t i = 0;
    for (int y = kTop; y <= kBottom; ++y)
      for (int x = kLeft; x <= kRight; ++x) PutCell(x, y, cells[i++]);
  }
};

void PutBoxText(int x, int y, std::string_view text) {
  for (size_t i = 0; i < text.size() && x + static_cast<int>(i) < kRight; ++i)
    PutCell(x + static_cast<int>(i), y, MakeCell(static_cast<uint8_t>(text[i]), kBoxAttr));
}

// A double frame over the whole area with a blank inside.
void DrawBox() {
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      uint8_t ch = ' ';
      bool edgeX = x == kLeft || x == kRight, edgeY = y == kTop || y == kBottom;
      if (edgeX && edgeY)
        ch = y == kTop ? (x == kLeft ? 201 : 187) : (x == kLeft ? 200 : 188);
      else if (edgeY)
        ch = 205;
      else if (edgeX)
        ch = 186;
      PutCell(x, y, MakeCell(ch, kBoxAttr));
    }
  }
}

}  // namespace

void ConfigWarning(std::string_view line) {
  SavedArea saved;
  saved.Save();
  DrawBox();
  PutBoxText(12, kTop, "\xFE WARNING \xFE");
  PutBoxText(12, 6, "An unknown paramater was found in the configfile:");
  PutBoxText(12, 8, line);
  PutBoxText(46, kBottom, "\xB5 Press any key... \xC6");
  ReadKey();
  while (KeyWaiting()) ReadKey();
  saved.Restore();
}
