/*
 * Turns a picture's cells into UTF-8 text with colour escapes for a terminal. PictureTerminalText
 * walks each line's 80 cells and calls AppendPen only when a cell's attribute differs from the one
 * before. It then appends the cell's glyph from a table of code page 437 glyphs that is built
 * once, on first use. TerminalHasTrueColour reads COLORTERM.
 */
#include "formats/terminal_text_writer.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/cp437.h"

namespace {

// The whole pen each time the colour changes: the output may be cut or
// paged anywhere, and a full SGR is right on its own.
void AppendPen(std::string* out, Attr attr, const PictureCells& picture, const TerminalTextOptions& options) {
  out->append("\x1b[0;");
  AppendSgrColour(out, ShownForeground(attr), false, options.colours);
  out->push_back(';');
  int background = ShownBackground(attr, picture.iceColours);
  AppendSgrColour(out, background, true, options.colours);
  bool console = options.colours == TerminalColours::Linux;
  // Blink is sent for bit 7 when iCE colours are off. In Linux mode it is also sent for any
  // background from 8 to 15.
  if ((!picture.iceColours && (attr & 0x80)) || (console && background >= 8)) out->append(";5");
  out->push_back('m');
}

const std::array<std::string, 256>& Utf8Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c) t[c] = Cp437ToUtf8(static_cast<uint8_t>(c));
    return t;
  }();
  return glyphs;
}

}  // namespace

std::string PictureTerminalText(const PictureCells& picture, const TerminalTextOptions& options) {
  const auto& glyphs = Utf8Glyphs();
  std::string out;
  out.reserve(static_cast<size_t>(picture.lines) * kScreenCols * 4);
  for (int line = 0; line < picture.lines; ++line) {
    // Starts at -1 so the first cell of every line writes a pen, because the previous line ended
    // with a reset.
    int pen = -1;
    for (int x = 0; x < kScreenCols; ++x) {
      const Cell cell = picture.cells[line * kScreenCols + x];
      if (CellAttr(cell) != pen) {
        pen = CellAttr(cell);
        AppendPen(&out, static_cast<Attr>(pen), picture, options);
      }
      out.append(glyphs[CellChar(cell)]);
    }
    out.append("\x1b[0m\n");
  }
  return out;
}

bool TerminalHasTrueColour() {
  const char* c = std::getenv("COLORTERM");
  if (!c) return false;
  std::string_view v(c);
  return v == "truecolor" || v == "24bit";
}
