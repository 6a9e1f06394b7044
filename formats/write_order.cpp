/*
 * Keeps the global record of the cell order a loaded file wrote, and reports what that record
 * lost. ResetWriteOrder empties gWriteOrder and its counters before a read. WriteOrderNotices
 * turns the outside and overflow counts, and the number of rewritten cells, into short messages.
 */
#include "formats/write_order.h"

#include <array>

WriteOrderState gWriteOrder;

void ResetWriteOrder() {
  gWriteOrder.WriteOrder.clear();
  gWriteOrder.WriteOrder.reserve(WriteOrderState::kMaxEntries);
  gWriteOrder.AnimatedFile = false;
  gWriteOrder.outside = 0;
  gWriteOrder.overflow = 0;
}

int RewrittenCells(const std::vector<SequencePos>& order) {
  // One flag per cell of the 80x48 area. For example, three writes to one cell count 2.
  std::array<bool, 80 * WriteOrderState::kMaxLine> seen{};
  int count = 0;
  for (const SequencePos& p : order) {
    if (p.col < 1 || p.col > 80 || p.line < 1 || p.line > WriteOrderState::kMaxLine) continue;
    bool& s = seen[static_cast<size_t>(p.line - 1) * 80 + static_cast<size_t>(p.col - 1)];
    if (s) ++count;
    s = true;
  }
  return count;
}

std::vector<std::string> WriteOrderNotices(const WriteOrderState& state) {
  std::vector<std::string> notices;
  std::string left;
  if (state.outside > 0) left = std::to_string(state.outside) + " writes outside 80x48";
  if (state.overflow > 0) {
    if (!left.empty()) left += " and ";
    left += std::to_string(state.overflow) + " past the 8000th";
  }
  if (!left.empty()) notices.push_back("Sequence: " + left + " left out");
  const int again = RewrittenCells(state.WriteOrder);
  if (again > 0) notices.push_back("Sequence: " + std::to_string(again) + " writes went over cells written before");
  return notices;
}
