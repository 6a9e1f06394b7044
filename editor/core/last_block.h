// The rectangle of the last marked block, kept for the whole program.
#pragma once

// Screen columns 1..80 and viewport rows; plain ints, like page lines.
struct BlockRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // left = 0: none
  bool operator==(const BlockRect&) const = default;
};

// The block list's argument when the mouse marked LastBlock already (a
// drag): the list opens on that rectangle as if it had been marked by keys.
constexpr int kBlockFromMouse = 1;

struct BlockState {
  BlockRect LastBlock;
};

extern BlockState gBlocks;

void ResetBlocks();
