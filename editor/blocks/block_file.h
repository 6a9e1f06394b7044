// The block file TXQ.BLK: one block, width and height as 16-bit little-endian
// numbers and then its cells row by row, each a character and an attribute.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_memory.h"

inline constexpr std::string_view kBlockFileName = "TXQ.BLK";
inline constexpr int kMaxBlockFileRows = 255;  // the low byte of the height

struct BlockCells {
  int width = 0, height = 0;
  std::vector<Cell> cells;  // width x height, row by row
};

struct BlockFileResult {
  bool ok = false;
  std::string message;  // why the file cannot be used, for the status row
  BlockCells block;
};

// Reads the bytes of a block file; only the low bytes of width and height
// count. A file narrower than 1 or wider than 80 cells, with no rows, with
// fewer cells than announced or with bytes past them is refused.
BlockFileResult ParseBlockFile(std::string_view bytes);
std::string BlockFileBytes(const BlockCells& block);
// The file in the home directory.
std::string BlockFilePath();
// Reads TXQ.BLK; a missing file is the message "No block on disk".
BlockFileResult ReadBlockFile();
// Writes TXQ.BLK through a complete replacement; false with *error set.
bool WriteBlockFile(const BlockCells& block, std::string* error);
