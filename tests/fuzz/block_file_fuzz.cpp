// Arbitrary bytes as the block file TXQ.BLK: the reader accepts exactly the
// files whose header matches their size, and what it accepts is written
// back byte for byte.
#include <cstdlib>
#include <string>
#include <string_view>

#include "editor/blocks/block_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that reading past the bytes is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const BlockFileResult r = ParseBlockFile(bytes);
  if (!r.ok) {
    if (r.message.empty()) std::abort();
    return 0;
  }
  const BlockCells& b = r.block;
  if (b.width < 1 || b.width > 80 || b.height < 1 || b.height > kMaxBlockFileRows) std::abort();
  if (b.cells.size() != static_cast<size_t>(b.width * b.height)) std::abort();
  // Only the low bytes of the sizes count: the cells come back unchanged.
  const std::string again = BlockFileBytes(b);
  if (again.size() != size || again.compare(4, std::string::npos, bytes, 4, std::string::npos) != 0) std::abort();
  return 0;
}
