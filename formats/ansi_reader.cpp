#include "formats/ansi_reader.h"

#include <algorithm>
#include <string>

#include "animation/write_order.h"
#include "core/common/editor_state.h"
#include "core/common/keyboard.h"
#include "core/common/screen_access.h"
#include "core/common/text_utils.h"
#include "core/page_store.h"
#include "formats/buffered_file.h"
#include "formats/file_status.h"
#include "formats/picture_file_steps.h"
#include "formats/picture_load_state.h"
#include "music/music_buffer.h"
#include "platform/machine.h"

namespace {

// Parameter bytes kept of one sequence: with the ";" and the final byte the
// whole stays within 255 characters. A longer sequence is ignored.
constexpr size_t kMaxParamBytes = 253;

// ANSI colour digit -> PC colour number (the same permutation both ways).
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr bool IsFinalByte(uint8_t b) {
  switch (b) {
    case 'A': case 'B': case 'C': case 'D': case 'F': case 'H': case 'J':
    case 'K': case 'M': case 'm': case 'p': case 's': case 'u':
      return true;
    default:
      return false;
  }
}

uint8_t ParamNumber(std::string_view text) {
  // Plain digits are by far the most common parameter; anything else goes
  // through the full number reader of the settings.
  if (!text.empty() && text.size() <= 5) {
    int value = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + (c - '0');
    }
    if (digits) return static_cast<uint8_t>(value > INT16_MAX ? INT16_MAX : value);
  }
  return static_cast<uint8_t>(StrToInt(text));
}

struct Reader {
  int col = 1;
  int line = 1;
  int savedCol = 1, savedLine = 1;
  uint8_t attr = 0x07;
  bool stop = false;
  bool musicFound = false;
  int page = 1;
  int lines = 0;
  Cell* cells = nullptr;  // the page buffer, lines x 80
  FileInfo* file = nullptr;
  char seq[kMaxParamBytes + 3];
  size_t seqLen = 0;

  // PutCellRecorded without the calls. Any cell that makes its line count
  // as used (a character, or a background other than the blank one) means
  // the line ends counted so far were not trailing ones.
  void Store(int x, int y, uint8_t ch) {
    if (ch != ' ' || ((attr >> 4) & 7) != gEditor.BlankBack) file->ExtraLines = 0;
    RecordWrite(x, y);
    if (y > lines && !Reach(y)) return;
    if (y >= 1 && x >= 1 && x <= kScreenCols)
      cells[static_cast<size_t>(y - 1) * kScreenCols + static_cast<size_t>(x - 1)] = MakeCell(ch, attr);
  }

  // A line below the page: the page grows to hold it when it may.
  bool Reach(int y) {
    if (!ReachLoadLine(y)) return false;
    Page& p = PageRec(page);
    lines = p.Lines;
    cells = p.Buffer.data();
    return true;
  }

  void Sgr(std::string_view s) {
    // Parameters in order up to the first empty one (ESC[m and ESC[;5m
    // change nothing); the final byte behind the last ";" is not one.
    for (;;) {
      size_t semi = s.find(';');
      if (semi == std::string_view::npos || semi == 0) return;
      uint8_t p = ParamNumber(s.substr(0, semi));
      s.remove_prefix(semi + 1);
      if (p == 255) return;
      if (p == 0) {
        attr = 0x07;
      } else if (p == 1) {
        attr |= 0x08;
      } else if (p == 5) {
        attr |= 0x80;
      } else if (p >= 30 && p <= 37) {
        attr = static_cast<uint8_t>((attr & 0xF8) | kAnsiToPc[p - 30]);
      } else if (p >= 40 && p <= 47) {
        attr = static_cast<uint8_t>((attr & 0x8F) | kAnsiToPc[p - 40] << 4);
      }
    }
  }

  void CursorPosition(std::string_view s) {
    // Line and column 0 mean 1, as on any terminal; taken literally they
    // would send everything up to the next line end off the page.
    int y = AnsiParam(1, s, 1), x = AnsiParam(2, s, 1);
    line = y == 0 ? 1 : y;
    col = x == 0 ? 1 : x;
    if (line == 1 && col == 1 && gBufferedFile.BytesRead < 20) {
      file->ClearScreen = 1;
      return;
    }
    if (line > LoadLineLimit()) {
      stop = true;
      gPictureLoad.cut = true;
    }
    if (!gWriteOrder.AnimatedFile) PutStatusText(50, "[ANIMATED]", StatusAttr());
    if (col != 1 || line != 1) gWriteOrder.AnimatedFile = true;
  }

  void ClearScreen(std::string_view s) {
    if (gBufferedFile.BytesRead >= 50 && !gEditor.Process12) return;
    if (AnsiParam(1, s, 0) != 2) return;
    gEditor.BlankFore = attr & 0x8F;
    gEditor.BlankBack = (attr >> 4) & 7;
    file->ClearScreen = 0;
    ClearPage(page);
  }

  void Music() {
    std::string text = "M";
    while (!gBufferedFile.EndOfInput) {
      uint8_t b = ReadByte();
      if (b == kMusicEnd) break;
      if (text.size() <= MusicBuffer::kMaxTextBytes) text += static_cast<char>(b);
    }
    ParseMusic(text);
    if (musicFound) return;
    PutStatusText(70, "[MUSIC]", StatusAttr());
    uint8_t plain = attr;
    attr |= 0x80;
    for (int i = 0; i < 9; ++i) Store(col + i, line, MusicMarker[i]);
    attr = plain;
    col = 1;
    ++line;
    musicFound = true;
  }

  void Sequence() {
    seqLen = 0;
    bool tooLong = false;
    // A private mode sequence (ESC[?...) ends with "h" or "l" as well: files
    // made for today's terminals switch iCE colours, the cursor or line
    // wrap with them, and read to the next "m" they would swallow text.
    bool privateMode = false;
    auto ends = [&](uint8_t b) { return IsFinalByte(b) || (privateMode && (b == 'h' || b == 'l')); };
    uint8_t last = '[';
    while (!gBufferedFile.EndOfInput && !ends(last)) {
      last = ReadByte();
      if (seqLen == 0 && last == '?') privateMode = true;
      if (seqLen < kMaxParamBytes)
        seq[seqLen++] = static_cast<char>(last);
      else
        tooLong = true;
    }
    if (!ends(last) || tooLong) return;  // the file ended inside it, or garbage
    seq[seqLen - 1] = ';';
    seq[seqLen++] = static_cast<char>(last);
    std::string_view s(seq, seqLen);
    switch (last) {
      case 'm': Sgr(s); break;
      case 'H':
      case 'F': CursorPosition(s); break;
      case 'A': line = std::max(line - AnsiParam(1, s, 1), 1); break;
      case 'B': line = std::min(line + AnsiParam(1, s, 1), LoadLineLimit()); break;
      case 'C': col = std::min(col + AnsiParam(1, s, 1), kScreenCols); break;
      case 'D': col = std::max(col - AnsiParam(1, s, 1), 1); break;
      case 's':
        savedCol = col;
        savedLine = line & 0xFF;
        break;
      case 'u':
        col = savedCol;
        line = savedLine;
        break;
      case 'J': ClearScreen(s); break;
      case 'K':
        for (int x = col; x <= kScreenCols; ++x) Store(x, line, ' ');
        break;
      case 'M': Music(); break;
      case 'h':
      case 'l':
        // iCE colours: the blink bit as a bright background.
        if (s == "?33;h" || s == "?33;l") gPictureLoad.iceFromStream = last == 'h';
        break;
      default: break;  // "p" (key redefinition) has no meaning here
    }
  }

  void Tab() {
    int size = gEditor.TABSIZE > 0 ? gEditor.TABSIZE : 1;
    int stopCol = size * ((col - 1) / size + 1);
    for (int x = col; x <= stopCol; ++x) {
      if (col > kScreenCols) break;
      Store(col, line, ' ');
      ++col;
    }
  }

  void Run() {
    BufferedFile& f = gBufferedFile;
    while (!f.EndOfInput && !stop) {
      uint8_t c = ReadByte();
      switch (c) {
        case 27:
          if (!f.EndOfInput && ReadByte() == '[') {
            Sequence();
          } else {
            // A lone escape is shown as the character; the byte after it is lost.
            Store(col, line, 27);
            ++col;
          }
          break;
        case 13: col = 1; break;
        case 10:
          file->ExtraLines = static_cast<uint8_t>(file->ExtraLines + 1);
          ++line;
          break;
        case 9: Tab(); break;
        default:
          Store(col, line, c);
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

void PutCellRecorded(int col, int line, Cell cell) {
  RecordWrite(col, line);
  if (line > Current().Lines && !ReachLoadLine(line)) return;
  PutPageCell(col, line, gPages.CurrentPage, cell);
}

uint8_t AnsiParam(int n, std::string_view sequence, uint8_t defaultValue) {
  for (int i = 1; i < n; ++i) {
    size_t semi = sequence.find(';');
    if (semi == std::string_view::npos) break;
    sequence.remove_prefix(semi + 1);
  }
  size_t semi = sequence.find(';');
  if (semi == std::string_view::npos || semi == 0) return defaultValue;
  return ParamNumber(sequence.substr(0, semi));
}

AnsiReadEnd ReadAnsiStream(uint8_t attr) {
  ResetPictureLoad();
  Reader r;
  r.attr = attr;
  r.page = gPages.CurrentPage;
  Page& p = PageRec(r.page);
  r.lines = p.Lines;
  r.cells = p.Buffer.data();
  r.file = &gPages.CurrentFile;
  r.Run();
  return {r.line, r.musicFound};
}

bool ReadAnsiFile() {
  PictureLoad load;
  if (!BeginPictureLoad(load, &FileInfo::AnsiExt, "Ansiformat")) return false;
  ClearMusicNotes();
  AnsiReadEnd end = ReadAnsiStream(BlankAttr());
  EndPictureRead(load);
  if (end.musicFound) {
    const std::string_view press = "AnsiMusic was found in this file. Press";
    ShowFileStatus(press);
    int x = static_cast<int>(press.size()) + 1;
    PutStatusText(x, " F7", static_cast<Attr>(13 | (StatusAttr() & 0x70)));
    PutStatusText(x + 3, " to enter MusicEditor", StatusAttr());
    for (int i = 0; i < 3; ++i) {
      SoundOn(440);
      Delay(60);
      SoundOff();
      Delay(10);
    }
    SoundOn(660);
    Delay(120);
    SoundOff();
    for (int i = 0; i < 200 && !KeyWaiting(); ++i) IdleWait(10);
    while (KeyWaiting()) ReadKey();
    Delay(1000);
  }

  FinishPictureLoad(load);
  return true;
}
