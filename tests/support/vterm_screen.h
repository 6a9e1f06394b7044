// A terminal emulator (libvterm) to feed bytes into and read back, for the
// tests and benchmarks that check what a real terminal would show.
#pragma once
#ifdef TXQ_HAVE_VTERM
#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

class VtermScreen {
 public:
  // utf8 off: bytes are taken as single characters (8-bit mode).
  VtermScreen(int cols, int rows, bool utf8 = true);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  // A hard reset: the screen blank, the cursor home, the modes as at start.
  void Reset();

  // Column x, row y, both from 1.
  VTermScreenCell CellAt(int x, int y) const;
  // The cell's first code point; a space for an empty cell.
  uint32_t CharAt(int x, int y) const;
  // Row y as UTF-8 without its trailing blanks.
  std::string RowText(int y) const;
  // The cursor, from 1.
  int CursorX() const;
  int CursorY() const;

  int cols() const { return cols_; }
  int rows() const { return rows_; }

  // What the terminal was last told about its cursor.
  int cursorVisible = 1;
  int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int cols_, rows_;
};

#endif
