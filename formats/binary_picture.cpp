/*
 * Takes every remaining byte by copying the whole window and refilling the source until the source
 * reports its end.
 */
#include "formats/binary_picture.h"

#include <algorithm>

std::vector<uint8_t> TakeAllBytes(ByteSource& in) {
  std::vector<uint8_t> bytes;
  while (!in.EndOfInput && in.position < in.filled) {
    const size_t n = in.filled - in.position;
    bytes.insert(bytes.end(), in.bytes + in.position, in.bytes + in.filled);
    in.position = in.filled;
    in.BytesRead += static_cast<uint32_t>(n);
    RefillSource(in);
  }
  return bytes;
}
