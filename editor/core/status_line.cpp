#include "editor/core/status_line.h"

#include <algorithm>
#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "editor/core/window_title.h"
#include "platform/bios.h"
#include "platform/console.h"

namespace {

std::string ModeExtension(const FileInfo& f) {
  switch (gEditor.LOADMODE) {
    case 0: return f.AnsiExt;
    case 1: return f.AvatarExt;
    case 2: return f.AsciiExt;
    default: return f.LastExt;
  }
}

// The page line as Y shows it: three columns, four on a tall page.
std::string LineField(int line) {
  const std::string digits = IntToStr(line);
  return PadLeft(digits, std::max(3, static_cast<int>(digits.size())), ' ');
}

// Right-aligned in w columns; a longer text is kept whole.
std::string RightAligned(const std::string& s, int w) { return Spaces(w - static_cast<int>(s.size())) + s; }

}  // namespace

std::string StatusFileName(int maxWidth) {
  const FileInfo& f = gPages.CurrentFile;
  std::string name = f.Name;
  const std::string ext = ModeExtension(f);
  const bool automatic = gEditor.LOADMODE < 0 || gEditor.LOADMODE > 2;
  std::string tail;
  if (automatic && ext.empty()) {
    tail = "    ";
  } else {
    tail.push_back('.');
    tail.append(automatic ? RightAligned(ext, 3) : ext);
  }
  // A name longer than the room left is cut at its end and marked with "~";
  // the extension stays whole.
  const int room = std::max(2, maxWidth - static_cast<int>(tail.size()));
  if (static_cast<int>(name.size()) > room) name = name.substr(0, static_cast<size_t>(room - 1)) + "~";
  if (!automatic) return RightAligned(name + tail, 12);
  return RightAligned(name, 8) + tail;
}

void StatusLine() {
  const int cx = CursorX(), cy = CursorY();
  const uint8_t st = StatusAttr();
  const int line = LineOfRow(cy);
  const int c = gEditor.WATCHVISIBLE ? 66 : 75;

  std::string left = "X:" + PadLeft(IntToStr(cx), 2, ' ') + " Y:" + LineField(line) + " P:" +
                     IntToStr(gPages.CurrentPage) + " ";
  left += gPages.Changes != 0 ? '*' : ' ';
  left += gEditor.INSERT ? 'I' : ' ';
  left += ShiftState(kNumLock) ? 'N' : ' ';
  left += ShiftState(kScrollLock) ? 'S' : ' ';
  left += ShiftState(kCapsLock) ? 'C' : ' ';
  left += gEditor.INVERTUNDERCURSOR ? 'X' : ' ';
  left += ' ';
  int x = PutStatusText(1, left, st);
  x = PutStatusText(x, " COLOR ", CurrentAttr());
  x = PutStatusText(x, " ", st);
  // The rest must end before the product text: four spaces and "#255", or
  // " iCE #255" for a page whose blink bit shows as a bright background.
  const bool ice = PageIceColours();
  const int room = (c - 5) - (x - 1) - 4 - (ice ? 5 : 4);
  std::string right = StatusFileName(room) + (ice ? " iCE #" : "    #") + IntToStr(GetChar(cx, cy));
  x = PutStatusText(x, right, st);
  const uint8_t product = static_cast<uint8_t>(14 + 16 * gEditor.STATBG);
  while (x <= c - 5) x = PutStatusText(x, " ", product);
  x = PutStatusText(c - 4, std::string(kProductText) + std::string(kVersionText), product);
  if (gEditor.WATCHVISIBLE) x = PutStatusText(x, std::string(" ").append(TimeText()), st);
  while (x <= kScreenCols) x = PutStatusText(x, " ", st);

  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorPos(cx, cy);
  SetInsertModeCursor();
  // Drawn after every command: the screen follows the page's mode however
  // the page changed, and a window's title its name and changed mark.
  SyncIceColours();
  SyncWindowTitle();
}

void ShowPosition() {
  const int cx = CursorX(), cy = CursorY();
  std::string text = "X:" + PadLeft(IntToStr(cx), 2, ' ') + " Y:" + LineField(LineOfRow(cy)) + " ";
  PutStatusText(1, text, StatusAttr());
}

void ClearStatusRow() {
  SetTextColors(gEditor.STATFG, gEditor.STATBG);
  FullWindow();
  GotoXY(1, View().StatusRow);
  ClrEol();
}

void SetInsertModeCursor() {
  if (gEditor.INSERT)
    SetCursorShape(6, 7);
  else
    SetCursorShape(0, 7);
}

void ShowStatusMessage(std::string_view text) {
  const uint8_t attr = static_cast<uint8_t>((gEditor.STATFG & 0x0F) | (gEditor.STATBG & 7) << 4);
  const int y = View().StatusRow;
  for (int x = 1; x <= kScreenCols; ++x) PutCell(x, y, MakeCell(' ', attr));
  PutStatusText(1, text, attr);
}

uint8_t StatusAttr() { return static_cast<uint8_t>((gEditor.STATFG & 0x0F) | (gEditor.STATBG & 7) << 4); }

int PutStatusText(int x, std::string_view text, uint8_t attr) { return PutTextAt(x, View().StatusRow, text, attr); }
