#include "formats/animation_writer.h"

#include <algorithm>
#include <string>

#include "formats/ansi_encoder.h"
#include "formats/ansi_line.h"
#include "formats/avatar_codes.h"

namespace {

// The entries to write and what both forms share about them.
struct AnimationPlan {
  const std::vector<SequencePos>* entries = nullptr;
  int maxLine = 1;  // the lowest line of a cell written, at least 1
  uint8_t blank = 0x07;

  bool Empty() const { return entries == nullptr || entries->empty(); }
};

// A blank on the blank background needs no writing when the screen has been
// cleared: it shows it already.
bool Skipped(const WriteOptions& options, Cell cell) {
  return options.COMPRESSANIMATION && options.ClearScreen == 0 && CellChar(cell) == ' ' &&
         ((CellAttr(cell) >> 4) & 7) == options.BlankBack;
}

bool InArea(const PictureArea& area, const SequencePos& p) {
  return p.col >= 1 && p.col <= kScreenCols && p.line >= 1 && p.line <= area.lines;
}

// The cursor ends below the lowest cell the file writes: a file read back
// has only those in its order, and ends in the same place when written
// again.
AnimationPlan Plan(const PictureArea& area, const WriteOptions& options) {
  AnimationPlan plan;
  plan.entries = options.sequence;
  plan.blank = static_cast<uint8_t>(options.BlankFore + 16 * options.BlankBack);
  if (!plan.Empty())
    for (const SequencePos& p : *plan.entries)
      if (InArea(area, p) && !Skipped(options, AreaCell(area, p.col, p.line)))
        plan.maxLine = std::max<int>(plan.maxLine, p.line);
  return plan;
}

// Where the next cell is the one after the last written, the cursor is
// there already. Before the first cell the cursor stands on (1, 1) itself,
// not after it: the first cell is always placed.
bool Follows(const SequencePos& p, int lastCol, int lastLine) {
  return lastCol > 0 && p.col == lastCol + 1 && p.line == lastLine;
}

}  // namespace

size_t WriteAnsiAnimation(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  const uint32_t start = out.BytesWritten;
  const AnimationPlan plan = Plan(area, options);
  if (plan.Empty()) return 0;

  AnsiLine line{AnsiFullAttr(plan.blank), options.ClearScreen, options.BlankBack, options.MAXANSISTRINGLENGTH - 25,
                &out};
  // Positioning needs a known origin: a file that does not clear homes.
  line.text += options.ClearScreen == 0 ? std::string("\x1b[2J") : AnsiGoto(1, 1);
  // The byte goes out at once, ahead of the line being built.
  if (options.DISABLEMOREPROMPTINANIM != 0) SinkByte(out, options.DISABLEMOREPROMPTINANIM);

  uint8_t outputAttr = plan.blank;
  int lastCol = 0, lastLine = 1;  // nothing written yet
  for (const SequencePos& p : *plan.entries) {
    if (!InArea(area, p)) continue;
    const Cell cell = AreaCell(area, p.col, p.line);
    if (Skipped(options, cell)) continue;
    if (!Follows(p, lastCol, lastLine)) AddItem(AnsiGoto(p.col, p.line), line, p.col, 0, 0, line.limit);
    AddItem(AnsiAttrChange(CellAttr(cell), outputAttr), line, p.col, 0, 0, line.limit);
    AddCharacter(CellChar(cell), line, p.col, 0, line.limit);
    lastCol = p.col;
    lastLine = p.line;
  }
  SinkText(out, line.text);
  SinkText(out, AnsiGoto(1, static_cast<uint8_t>(plan.maxLine + 1)) + "\x1b[0m");
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAnsimation, plan.maxLine);
  return out.BytesWritten - start;
}

size_t WriteAvatarAnimation(const PictureArea& area, const WriteOptions& options, ByteSink& out) {
  using namespace avatar;
  const uint32_t start = out.BytesWritten;
  const AnimationPlan plan = Plan(area, options);
  if (plan.Empty()) return 0;

  auto goTo = [&](int lineNo, int col) {
    const char bytes[] = {static_cast<char>(kCommand), static_cast<char>(kGoto), static_cast<char>(lineNo),
                          static_cast<char>(col)};
    SinkText(out, std::string_view(bytes, 4));
  };
  if (options.ClearScreen == 0)
    SinkByte(out, kClearScreen);
  else
    goTo(1, 1);
  if (options.DISABLEMOREPROMPTINANIM != 0) SinkByte(out, options.DISABLEMOREPROMPTINANIM);

  uint8_t current = plan.blank;
  int lastCol = 0, lastLine = 1;  // nothing written yet
  for (const SequencePos& p : *plan.entries) {
    if (!InArea(area, p)) continue;
    const Cell cell = AreaCell(area, p.col, p.line);
    if (Skipped(options, cell)) continue;
    if (!Follows(p, lastCol, lastLine)) goTo(p.line, p.col);
    const uint8_t attr = CellAttr(cell);
    if (attr != current) {
      SinkByte(out, kCommand);
      SinkByte(out, kSetAttr);
      SinkByte(out, attr & 0x7F);
      if (attr & 0x80) {
        SinkByte(out, kCommand);
        SinkByte(out, kBlinkOn);
      }
      current = attr;
    }
    // A character the reader would take as a control byte goes in a repeat
    // of one, which stores it as it is.
    const uint8_t ch = CellChar(cell);
    const bool control = ch == kCommand || ch == kRepeat || ch == 9 || ch == 10 || ch == kClearScreen || ch == 13 ||
                         ch == 27;
    if (control) {
      SinkByte(out, kRepeat);
      SinkByte(out, ch);
      SinkByte(out, 1);
    } else {
      SinkByte(out, ch);
    }
    lastCol = p.col;
    lastLine = p.line;
  }
  goTo(plan.maxLine + 1, 1);
  AppendSauce(out, options.sauce, out.BytesWritten - start, kSauceTypeAvatar, plan.maxLine);
  return out.BytesWritten - start;
}
