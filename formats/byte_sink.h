// Where a picture writer puts its bytes: a string in memory, or the
// buffered file that replaces its target only once it is complete. The
// writer counts what it has written (a SAUCE record after the picture gives
// the picture's size).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ByteSink {
  std::string* text = nullptr;  // a string sink's bytes
  // Any other sink: hands the bytes on (to a file, say).
  void (*put)(ByteSink& sink, std::string_view bytes) = nullptr;
  uint32_t BytesWritten = 0;
};

inline void SinkText(ByteSink& s, std::string_view bytes) {
  s.BytesWritten += static_cast<uint32_t>(bytes.size());
  if (s.text != nullptr) {
    s.text->append(bytes);
  } else if (s.put != nullptr) {
    s.put(s, bytes);
  }
}

inline void SinkByte(ByteSink& s, uint8_t b) {
  const char c = static_cast<char>(b);
  if (s.text != nullptr) {
    ++s.BytesWritten;
    s.text->push_back(c);
    return;
  }
  SinkText(s, std::string_view(&c, 1));
}

// Appends to out.
inline ByteSink StringSink(std::string& out) {
  ByteSink s;
  s.text = &out;
  return s;
}
