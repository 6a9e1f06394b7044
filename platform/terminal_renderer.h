// Turns the screen memory into the bytes that bring a real terminal up to
// date. Keeps a copy of what the terminal shows and sends only the cells that
// differ; tracks the terminal's cursor, colours and cursor shape so nothing is
// sent twice; turns recorded scrolls into one terminal scroll when that is
// cheaper than repainting. Knows nothing of file descriptors: the caller
// writes the bytes, which keeps it testable against a terminal emulator.
#pragma once
#include <cstdint>
#include <string>

#include "platform/screen_memory.h"
#include "platform/terminal_colours.h"

// Everything the renderer looks at for one update.
struct ScreenFrame {
  const Cell* cells = nullptr;  // rows x 80, row 1 first
  int rows = 25;
  const ScrollHint* hints = nullptr;
  int hintCount = 0;
  bool hintsOverflowed = false;
  int cursorX = 1, cursorY = 1;  // absolute, 1-based
  uint16_t cursorShape = 0x0607;  // start line high byte, end line low byte
};

// The frame of the running machine (gScreen, gConsole, gBios).
ScreenFrame CurrentScreenFrame();
// Forgets the scrolls recorded in gScreen once they have been rendered.
void ClearScrollHints();

struct TerminalRenderer {
  static constexpr uint32_t kUnknown = 0x10000;  // a shadow cell whose content is not known

  // --- Settings (the backend sets them from the environment). ---
  TerminalColours colours = TerminalColours::Ansi16;  // how the 16 colours are selected
  bool iceColours = false;     // the blink bit selects a bright background instead
  bool scrollByIndex = false;  // scroll with LF / RI (the Linux console has no SU / SD)
  int termCols = 80, termRows = 25;

  // --- What the terminal shows. ---
  uint32_t shown[kScreenMaxRows * kScreenCols];
  int shownRows = 0;       // rows the shadow describes; 0 = the screen must be cleared first
  int curX = 0, curY = 0;  // terminal cursor, 1-based; 0 = not known
  int penFg = -1, penBg = -1, penBlink = -1;  // colours the terminal writes with; -1 = not known
  int cursorVisible = -1;  // -1 = not known
  int cursorStyle = -1;    // DECSCUSR parameter last sent
  // What the terminal's one saved-cursor slot (DECSC, ESC 7) holds: position
  // and pen. The status line is rewritten after nearly every key, so the
  // slot keeps the place there that was last written; ESC 8 gets back to it
  // in two bytes, colours included. savedY = 0: nothing saved.
  int savedX = 0, savedY = 0;
  int savedFg = -1, savedBg = -1, savedBlink = -1;
  // Some terminals save and restore the cursor's visibility and shape too.
  int savedCursorVisible = -1, savedCursorStyle = -1;
  int tooSmallCols = 0, tooSmallRows = 0, tooSmallNeed = 0;  // when the "too small" message was shown
};

// Forgets everything the terminal was known to show: the next render clears
// it and repaints every cell (start, resize, after a child program).
void InvalidateTerminal(TerminalRenderer& r);
// A new terminal size; invalidates.
void SetTerminalSize(TerminalRenderer& r, int cols, int rows);
// Appends to out what brings the terminal up to date with frame.
void RenderFrame(TerminalRenderer& r, const ScreenFrame& frame, std::string* out);
