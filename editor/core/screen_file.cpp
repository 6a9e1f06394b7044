#include "editor/core/screen_file.h"

#include <cstdio>
#include <vector>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_output.h"
#include "platform/console.h"
#include "platform/file_read.h"
#include "platform/machine.h"

namespace {

constexpr int kHeaderBytes = 4;

void DiscardWaitingKeys() {
  while (KeyWaiting()) ReadKeyCode();
}

// Three rounds of 255 falling sweeps. A sweep is skipped while a key waits;
// each sweep is held for a moment so that it can be heard on a fast machine.
void WarningSound() {
  for (int round = 0; round < 3; ++round)
    for (int j = 1; j <= 255; ++j) {
      if (KeyWaiting()) continue;
      for (int k = 255; k >= 50; --k) SoundOn(2 * k - j + 440);
      Delay(2);
    }
  SoundOff();
}

void MissingFileWarning(const std::string& fileName) {
  OpenPopup(10, 5, 70, 7, 6, 15, 4, "WARNING");
  WriteAt(12, 6, "File missing! Couldn't find " + fileName);
  SetTextColors(gPageFill.BlankFore, gPageFill.BlankBack);
  ShowCursor(false);
  DiscardWaitingKeys();
  WarningSound();
  Delay(2000);
  DiscardWaitingKeys();
  ShowCursor(true);
  ClosePopup(6);
}

}  // namespace

bool ShowScreenFile(const std::string& name, int startRow) {
  const std::string fileName = name + ".bin";
  // No screen shows more than 50 rows: the rest of a longer file is never
  // needed, and an endless one (a device) is not read on.
  FileRead file;
  std::string error;
  if (!ReadFileContents(HomeFileForRead(fileName), &file, &error, kHeaderBytes + 50 * kScreenCols * 2)) {
    MissingFileWarning(fileName);
    return false;
  }
  const std::string& bytes = file.bytes;
  if (startRow < 1 || startRow > gScreen.rows) return true;
  const size_t screenCells = static_cast<size_t>(gScreen.rows - startRow + 1) * kScreenCols;
  size_t cells = bytes.size() > kHeaderBytes ? (bytes.size() - kHeaderBytes) / 2 : 0;
  if (cells > screenCells) cells = screenCells;
  Cell* dst = ScreenCellPtr(1, startRow);
  for (size_t i = 0; i < cells; ++i)
    dst[i] = MakeCell(static_cast<uint8_t>(bytes[kHeaderBytes + 2 * i]), static_cast<uint8_t>(bytes[kHeaderBytes + 2 * i + 1]));
  return true;
}
