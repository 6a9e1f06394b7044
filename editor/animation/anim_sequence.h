// The animation sequence: the order in which the cells of an animated
// picture appear, one for the whole program. Entry line n is page line n,
// shown on screen row FirstRow + n - 1 while the page's top line is 1.
// The marks belong to one stay in animation mode: a marked cell was added
// during that stay, is not added again, and only such a cell can be taken
// out again by name.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "formats/write_order.h"

struct AnimationState {
  static constexpr int kMaxEntries = WriteOrderState::kMaxEntries;
  static constexpr int kMaxLine = WriteOrderState::kMaxLine;

  std::vector<SequencePos> AnimSequence;
  bool AnimInMemory = false;
  std::array<bool, 80 * kMaxLine> SequenceMarks{};
};

extern AnimationState gAnimation;

// No sequence in memory, no marks.
void ResetAnimation();

// True for a cell the sequence can hold: column 1..80, line 1..48.
inline bool SequenceCell(int col, int line) {
  return col >= 1 && col <= 80 && line >= 1 && line <= AnimationState::kMaxLine;
}
inline bool& SequenceMark(AnimationState& s, int col, int line) {
  return s.SequenceMarks[static_cast<size_t>(line - 1) * 80 + static_cast<size_t>(col - 1)];
}
bool Marked(const AnimationState& s, int col, int line);
void ClearMarks(AnimationState& s);

// An empty sequence when none is in memory.
void CreateAnimation(AnimationState& s);
// The sequence goes; nothing is in memory.
void DisposeAnimation(AnimationState& s);
// Appends (col, line) and marks it, unless it is marked already, lies
// outside what the sequence holds, or the sequence is full. True when added.
bool AppendEntry(AnimationState& s, int col, int line);
// Only for a marked cell: its last entry is deleted (later entries move up)
// and its mark cleared. True when removed.
bool RemoveEntry(AnimationState& s, int col, int line);
// Takes the last entry out and clears its mark; false when the sequence is
// empty.
bool TakeLastEntry(AnimationState& s, SequencePos& taken);
// Entry i changes places with entry count - i + 1: the last cell comes
// first. The middle entry of an odd count stays.
void ReverseEntries(std::vector<SequencePos>& entries);
// A loaded file's order of writing becomes the sequence: the one in memory
// goes, the new one is in memory.
void AdoptWriteOrder(AnimationState& s, const std::vector<SequencePos>& order);
