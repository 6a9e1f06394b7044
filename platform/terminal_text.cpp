/*
 * Builds the text that clears the terminal and writes lines of cells in its own 16 colours, each
 * character turned from code page 437 into UTF-8.
 */
#include "platform/terminal_text.h"

#include "platform/cp437.h"
#include "platform/terminal_colours.h"

std::string ClearedTerminalText(const TextLines& lines) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  for (const std::vector<Cell>& line : lines) {
    int current = -1;
    for (Cell cell : line) {
      const int attr = CellAttr(cell) & 0x7F;  // no blinking outside the editor
      // Colours are sent only when the attribute changes; current starts at -1 on each line, so a
      // line's first cell always sets them.
      if (attr != current) {
        out += "\x1b[0;";
        AppendSgrColour(&out, attr & 15, false, TerminalColours::Ansi16);
        // Background 0 is left out, so the terminal's own background shows.
        if ((attr >> 4) != 0) {
          out += ';';
          AppendSgrColour(&out, attr >> 4, true, TerminalColours::Ansi16);
        }
        out += 'm';
        current = attr;
      }
      out += Cp437ToUtf8(CellChar(cell));
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}
