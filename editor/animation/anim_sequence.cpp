/*
 * Keeps the sequence and its marks in step: appending and removing by name change both, taking the
 * last entry clears its mark, and creating, disposing or adopting an order touches only the list,
 * so entries can exist without marks.
 */
#include "editor/animation/anim_sequence.h"

#include <algorithm>

AnimationState gAnimation;

void ResetAnimation() {
  gAnimation.AnimSequence.clear();
  gAnimation.AnimSequence.shrink_to_fit();
  gAnimation.AnimInMemory = false;
  ClearMarks(gAnimation);
}

bool Marked(const AnimationState& s, int col, int line) {
  if (!SequenceCell(col, line)) return false;
  return s.SequenceMarks[static_cast<size_t>(line - 1) * 80 + static_cast<size_t>(col - 1)];
}

void ClearMarks(AnimationState& s) { s.SequenceMarks.fill(false); }

void CreateAnimation(AnimationState& s) {
  if (s.AnimInMemory) return;
  s.AnimSequence.clear();
  s.AnimSequence.reserve(AnimationState::kMaxEntries);
  s.AnimInMemory = true;
}

void DisposeAnimation(AnimationState& s) {
  s.AnimSequence.clear();
  s.AnimSequence.shrink_to_fit();
  s.AnimInMemory = false;
}

bool AppendEntry(AnimationState& s, int col, int line) {
  if (!SequenceCell(col, line) || Marked(s, col, line)) return false;
  if (s.AnimSequence.size() >= static_cast<size_t>(AnimationState::kMaxEntries)) return false;
  s.AnimSequence.push_back({static_cast<uint8_t>(col), static_cast<uint8_t>(line)});
  SequenceMark(s, col, line) = true;
  return true;
}

bool RemoveEntry(AnimationState& s, int col, int line) {
  if (!Marked(s, col, line)) return false;
  SequenceMark(s, col, line) = false;
  const SequencePos pos{static_cast<uint8_t>(col), static_cast<uint8_t>(line)};
  const auto last = std::find(s.AnimSequence.rbegin(), s.AnimSequence.rend(), pos);
  // Only the last entry for the cell goes; next(...).base() turns the reverse iterator into the
  // forward one of the same element.
  if (last != s.AnimSequence.rend()) s.AnimSequence.erase(std::next(last).base());
  return true;
}

bool TakeLastEntry(AnimationState& s, SequencePos& taken) {
  if (s.AnimSequence.empty()) return false;
  taken = s.AnimSequence.back();
  s.AnimSequence.pop_back();
  // Adopted entries may lie outside the range the marks cover, so the mark is cleared only for a
  // cell inside it.
  if (SequenceCell(taken.col, taken.line)) SequenceMark(s, taken.col, taken.line) = false;
  return true;
}

void ReverseEntries(std::vector<SequencePos>& entries) { std::reverse(entries.begin(), entries.end()); }

void AdoptWriteOrder(AnimationState& s, const std::vector<SequencePos>& order) {
  DisposeAnimation(s);
  CreateAnimation(s);
  // A longer order is cut at kMaxEntries, and no cell is marked.
  const size_t n = std::min(order.size(), static_cast<size_t>(AnimationState::kMaxEntries));
  s.AnimSequence.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n));
}
