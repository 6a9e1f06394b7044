// SAUCE trailers built field by field, independent of the writer, for the
// tests of the record itself and of the readers that must stop before it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<uint8_t> ByteVec(const std::string& s) { return {s.begin(), s.end()}; }

inline std::string AsString(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// A 128-byte record: the title given, author "Artist", group "Group" padded
// with NULs, date 20261216, data and file type 1, TInfo1 80 (or width),
// TInfo2 25, font "IBM VGA".
inline std::vector<uint8_t> RawRecord(const std::string& title, uint8_t comments, uint8_t flags, uint32_t size = 0,
                                      uint16_t width = 80) {
  std::string r = "SAUCE00";
  r += title + std::string(35 - title.size(), ' ');
  r += "Artist" + std::string(14, ' ');
  r += std::string("Group\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
  r += "20261216";
  for (int i = 0; i < 4; ++i) r += static_cast<char>((size >> (8 * i)) & 0xFF);
  r += '\x01';
  r += '\x01';
  r += static_cast<char>(width & 0xFF);
  r += static_cast<char>(width >> 8);
  r += std::string("\x19\x00\x00\x00\x00\x00", 6);
  r += static_cast<char>(comments);
  r += static_cast<char>(flags);
  r += std::string("IBM VGA") + std::string(15, '\0');
  return ByteVec(r);
}

inline std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline std::vector<uint8_t> CommentBlock(std::initializer_list<std::string> lines) {
  std::string s = "COMNT";
  for (const std::string& l : lines) s += l + std::string(64 - l.size(), ' ');
  return ByteVec(s);
}
