#include "formats/picture_target.h"

#include <algorithm>
#include <utility>

void StartTarget(PictureTarget& t, int lines, uint8_t blankFore, uint8_t blankBack) {
  // A target used again keeps its memory.
  std::vector<Cell> cells = std::move(t.cells);
  std::vector<SequencePos> order = std::move(t.order.WriteOrder);
  t = PictureTarget{};
  t.blankFore = blankFore;
  t.blankBack = blankBack;
  t.lines = lines;
  cells.assign(static_cast<size_t>(lines) * kScreenCols, TargetBlank(t));
  t.cells = std::move(cells);
  order.clear();
  order.reserve(WriteOrderState::kMaxEntries);
  t.order.WriteOrder = std::move(order);
}

void ClearTarget(PictureTarget& t) { std::fill(t.cells.begin(), t.cells.end(), TargetBlank(t)); }

bool GrowTarget(PictureTarget& t, int line) {
  if (t.lines > 0 && line <= kMaxPictureLines && (t.mayGrow == nullptr || t.mayGrow(line))) {
    // Exactly the new size, as the page has. The vector's spare capacity
    // keeps growing line by line from copying the cells at every line;
    // EndTargetRead gives it back.
    t.cells.resize(static_cast<size_t>(line) * kScreenCols, TargetBlank(t));
    t.lines = line;
    return true;
  }
  t.growthRefused = true;
  t.cut = true;
  return false;
}

void PutTargetCell(PictureTarget& t, int col, int line, Cell cell) {
  RecordWrite(t.order, col, line);
  if (col > kScreenCols) return;
  if (line > t.lines && !ReachTargetLine(t, line)) return;
  if (line >= 1 && col >= 1 && col <= kScreenCols)
    t.cells[static_cast<size_t>(line - 1) * kScreenCols + static_cast<size_t>(col - 1)] = cell;
}

int WideColumns(const SauceRecord& record) {
  if (record.present && record.dataType == kSauceDataBinaryText) return record.fileType * 2 > 80 ? record.fileType * 2 : 0;
  if (!record.present || record.dataType != 1) return 0;
  // The character file types whose TInfo1 is a width in characters.
  switch (record.fileType) {
    case kSauceTypeAscii:
    case kSauceTypeAnsi:
    case kSauceTypeAnsimation:
    case 4:  // PCBoard
    case kSauceTypeAvatar:
    case 8:  // the 24-bit colour character file
      return record.tinfo1 > 80 ? record.tinfo1 : 0;
    default:
      return 0;
  }
}

std::vector<std::string> ReadNotices(const PictureTarget& t) {
  std::vector<std::string> notices;
  if (!t.problem.empty()) notices.push_back(t.problem);
  if (t.fontIgnored) notices.push_back("The file's own font is kept for an XBin save; txq shows the VGA font");
  if (t.unmappedChars > 0)
    notices.push_back(std::to_string(t.unmappedChars) +
                      " characters code page 437 lacks became the nearest one or \"?\"");
  return notices;
}
