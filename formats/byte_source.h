// Where a picture reader takes its bytes from, one at a time: bytes held in
// memory, or the buffered file (which refills the window as it goes). A
// reader knows nothing else of its input: how many bytes it has had and
// whether there are more.
#pragma once
#include <cstddef>
#include <cstdint>

struct ByteSource {
  const uint8_t* bytes = nullptr;  // the window: bytes[position..filled) not yet delivered
  size_t position = 0;
  size_t filled = 0;
  bool EndOfInput = true;   // every byte has been delivered
  uint32_t BytesRead = 0;   // bytes delivered so far
  // Called once the window is used up: brings the next one, or sets
  // EndOfInput. Null when the window is all there is.
  void (*refill)(ByteSource& source) = nullptr;
};

inline void RefillSource(ByteSource& s) {
  if (s.refill != nullptr) {
    s.refill(s);
  } else {
    s.position = s.filled;
    s.EndOfInput = true;
  }
}

// The next byte; 0 once EndOfInput (which the readers check first).
inline uint8_t ReadByte(ByteSource& s) {
  if (s.position >= s.filled) return 0;
  const uint8_t b = s.bytes[s.position++];
  ++s.BytesRead;
  if (s.position >= s.filled) RefillSource(s);
  return b;
}

// Bytes in memory, which must stay valid while they are read.
inline ByteSource MemorySource(const void* data, size_t size) {
  ByteSource s;
  s.bytes = static_cast<const uint8_t*>(data);
  s.filled = size;
  s.EndOfInput = size == 0;
  return s;
}
