// The character-aware mirror tables of code page 437: each maps a character
// to the one that looks like its mirror image.
#pragma once
#include <array>
#include <cstdint>

using MirrorTable = std::array<uint8_t, 256>;

// Left and right exchanged (brackets, slashes, tees and corners, half blocks).
const MirrorTable& MirrorLeftRight();
// Top and bottom exchanged (arrows, inverted marks, tees and corners).
const MirrorTable& MirrorUpDown();
