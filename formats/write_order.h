// The order in which a file being loaded wrote the cells of the top 48 lines,
// and whether it placed the cursor itself (an animated file). The load
// dispatcher empties it before a reader runs and afterwards adopts it as the
// animation sequence when the file was animated.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SequencePos {
  uint8_t col;   // 1..80
  uint8_t line;  // 1..48

  bool operator==(const SequencePos&) const = default;
};

struct WriteOrderState {
  static constexpr int kMaxEntries = 8000;
  static constexpr int kMaxLine = 48;

  std::vector<SequencePos> WriteOrder;
  bool AnimatedFile = false;
  // Writes not recorded: beyond column 80 or line 48, or after the 8000th.
  int outside = 0;
  int overflow = 0;
};

extern WriteOrderState gWriteOrder;

// Empty, with room for every entry, and AnimatedFile cleared.
void ResetWriteOrder();
// Appends (col, line) to state when it lies in the recorded area and there
// is room; otherwise counts what was left out.
inline void RecordWrite(WriteOrderState& state, int col, int line) {
  std::vector<SequencePos>& order = state.WriteOrder;
  if (col < 1 || col > 80 || line < 1 || line > WriteOrderState::kMaxLine)
    ++state.outside;
  else if (order.size() >= static_cast<size_t>(WriteOrderState::kMaxEntries))
    ++state.overflow;
  else
    order.push_back({static_cast<uint8_t>(col), static_cast<uint8_t>(line)});
}
inline void RecordWrite(int col, int line) { RecordWrite(gWriteOrder, col, line); }

// Entries naming a cell that an earlier entry named already.
int RewrittenCells(const std::vector<SequencePos>& order);
// What the order of an animated file lost, for the user, each notice
// short enough for the status row: the writes left out, and the cells
// written more than once (they show only their last contents). None when
// nothing was lost.
std::vector<std::string> WriteOrderNotices(const WriteOrderState& state);
