#include "formats/com_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

const uint8_t kComStub[kComStubSize] = {
    0x0E, 0xB8, 0x00, 0x00, 0x50,        // push cs; mov ax,0; push ax
    0x0E, 0x1F,                          // push cs; pop ds
    0xBE, 0x19, 0x01,                    // mov si,0119h
    0xB8, 0x00, 0xB8, 0x8E, 0xC0,        // mov ax,0B800h; mov es,ax
    0xBF, 0x00, 0x00, 0xFC,              // mov di,0; cld
    0xB9, 0x00, 0x00,                    // mov cx,N
    0xF3, 0xA5, 0xCB,                    // rep movsw; retf
};

namespace {

// After the cells, for whoever looks into the file; the program never shows it.
constexpr std::string_view kSignature =
    "\r\n\r\n"
    "This program shows a picture drawn with txq on a colour text screen.\r\n"
    "Run it from the DOS prompt; it leaves the picture on the screen and ends.\r\n";

}  // namespace

int ComLines(const PictureArea& area) {
  if (area.last <= 0 || area.last < area.y1) return 0;
  return std::min(area.last - area.y1 + 1, kComMaxLines);
}

size_t WriteCom(const PictureArea& area, [[maybe_unused]] const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const int lines = ComLines(area);
  const unsigned count = static_cast<unsigned>(lines * kScreenCols);
  SinkText(out, std::string_view(reinterpret_cast<const char*>(kComStub), kComCountOffset));
  SinkByte(out, static_cast<uint8_t>(count & 0xFF));
  SinkByte(out, static_cast<uint8_t>(count >> 8));
  SinkText(out, std::string_view(reinterpret_cast<const char*>(kComStub) + kComCountOffset + 2,
                                 kComStubSize - kComCountOffset - 2));
  if (lines == 0) return out.BytesWritten - start;
  std::string cells;
  cells.reserve(count * 2);
  for (int y = area.y1; y < area.y1 + lines; ++y)
    for (int x = 1; x <= kScreenCols; ++x) {
      const Cell cell = AreaCell(area, x, y);
      cells += static_cast<char>(CellChar(cell));
      cells += static_cast<char>(CellAttr(cell));
    }
  SinkText(out, cells);
  SinkText(out, kSignature);
  return out.BytesWritten - start;
}
