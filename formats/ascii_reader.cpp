#include "formats/ascii_reader.h"

#include "core/common/editor_state.h"
#include "core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/buffered_file.h"
#include "formats/picture_file_steps.h"
#include "formats/picture_load_state.h"

int ReadAsciiStream(uint8_t attr) {
  ResetPictureLoad();
  BufferedFile& f = gBufferedFile;
  FileInfo& file = gPages.CurrentFile;
  const int page = gPages.CurrentPage;
  int col = 1, line = 1;
  while (!f.EndOfInput) {
    const uint8_t c = ReadByte();
    switch (c) {
      case 9:
        // Moves to the column after the tab stop, as the other readers do,
        // without storing anything: the page is blank there already.
        col = TabEnd(col) + 1;
        break;
      case 12:
        if (f.BytesRead < 10 || gEditor.Process12) {
          file.ClearScreen = 0;
          col = 1;
          line = 1;
          ClearPage(page);
        } else {
          PutCellRecorded(col, line, MakeCell(c, attr));
          ++col;
          file.ExtraLines = 0;
        }
        break;
      case 13: col = 1; break;
      case 10:
        ++line;
        file.ExtraLines = static_cast<uint8_t>(file.ExtraLines + 1);
        break;
      default:
        PutCellRecorded(col, line, MakeCell(c, attr));
        ++col;
        file.ExtraLines = 0;
        break;
    }
    if (col > kScreenCols) {
      col = 1;
      ++line;
    }
  }
  return line;
}

bool ReadAsciiFile() {
  PictureLoad load;
  if (!BeginPictureLoad(load, &FileInfo::AsciiExt, "asciiformat")) return false;
  ReadAsciiStream(BlankAttr());
  EndPictureRead(load);
  FinishPictureLoad(load);
  return true;
}
