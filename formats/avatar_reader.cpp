#include "formats/avatar_reader.h"

#include <algorithm>

#include "animation/write_order.h"
#include "core/common/editor_state.h"
#include "core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/avatar_codes.h"
#include "formats/buffered_file.h"
#include "formats/file_status.h"
#include "formats/picture_file_steps.h"
#include "formats/picture_load_state.h"

namespace {

using namespace avatar;

struct AvatarReader {
  int col = 1;
  int line = 1;
  uint8_t attr = 0x07;
  int page = 1;
  FileInfo* file = nullptr;

  // Every stored character, blanks included, means the line ends counted so
  // far were not the ones after the picture.
  void Store(int x, uint8_t ch) {
    PutCellRecorded(x, line, MakeCell(ch, attr));
    file->ExtraLines = 0;
  }

  void ClearScreen() {
    attr = 0x07;
    col = 1;
    line = 1;
    gEditor.BlankFore = 7;
    gEditor.BlankBack = 0;
    ClearPage(page);
    file->ClearScreen = 0;
  }

  void Repeat() {
    const uint8_t ch = ReadByte();
    const int n = ReadByte();
    // A run does not wrap: what passes column 80 is dropped.
    for (int i = 0; i < n && col <= kScreenCols; ++i) {
      Store(col, ch);
      ++col;
    }
  }

  void Goto() {
    const int r = ReadByte();
    const int c = ReadByte();
    // Line and column 0 mean 1, as on any terminal; taken literally they
    // would send everything up to the next line end off the page.
    const int toLine = std::min(r == 0 ? 1 : r, LoadLineLimit());
    const int toCol = c == 0 ? 1 : c;
    // A move forward along the cursor's own line is how a cursor-home file
    // skips blanks; it places nothing out of order.
    const bool skip = toLine == line && toCol > col;
    line = toLine;
    col = toCol;
    if (line == 1 && col == 1 && gBufferedFile.BytesRead < 20) {
      file->ClearScreen = 1;
      return;
    }
    if (skip) return;
    if (!gWriteOrder.AnimatedFile) PutStatusText(50, "[ANIMATED]", StatusAttr());
    if (col != 1 || line != 1) gWriteOrder.AnimatedFile = true;
  }

  void Command() {
    switch (ReadByte()) {
      case kSetAttr: attr = ReadByte(); break;
      case kBlinkOn: attr |= 0x80; break;
      case kUp: line = std::max(1, line - 1); break;
      case kDown: line = std::min(line + 1, LoadLineLimit()); break;
      case kLeft: col = std::max(1, col - 1); break;
      case kRight: col = std::min(col + 1, kScreenCols); break;
      case kClearEol:
        for (int x = col; x <= kScreenCols; ++x) Store(x, ' ');
        break;
      case kGoto: Goto(); break;
      default: break;
    }
  }

  void Run() {
    BufferedFile& f = gBufferedFile;
    while (!f.EndOfInput) {
      const uint8_t c = ReadByte();
      switch (c) {
        case kClearScreen:
          if (f.BytesRead < 10 || gEditor.Process12) {
            ClearScreen();
          } else {
            Store(col, c);
            ++col;
          }
          break;
        case kRepeat: Repeat(); break;
        case kCommand: Command(); break;
        case 13: col = 1; break;
        case 10:
          file->ExtraLines = static_cast<uint8_t>(file->ExtraLines + 1);
          ++line;
          break;
        case 9:
          for (int end = TabEnd(col); col <= end && col <= kScreenCols; ++col) Store(col, ' ');
          break;
        default:
          Store(col, c);
          ++col;
          break;
      }
      if (col > kScreenCols) {
        col = 1;
        ++line;
      }
    }
  }
};

}  // namespace

int ReadAvatarStream(uint8_t attr) {
  ResetPictureLoad();
  AvatarReader r;
  r.attr = attr;
  r.page = gPages.CurrentPage;
  r.file = &gPages.CurrentFile;
  r.Run();
  return r.line;
}

bool ReadAvatarFile() {
  PictureLoad load;
  if (!BeginPictureLoad(load, &FileInfo::AvatarExt, "avatarformat")) return false;
  ReadAvatarStream(BlankAttr());
  EndPictureRead(load);
  FinishPictureLoad(load);
  return true;
}
