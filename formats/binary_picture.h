// What the readers of binary picture files share: the whole file in memory
// (their headers, palettes and fonts sit at either end), little- and
// big-endian numbers, and a filler that puts cells into the target line by
// line at the file's width, keeping the first 80 columns of a wider picture
// and growing the target for a taller one as far as it may.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/byte_source.h"
#include "formats/picture_target.h"

// Every byte the source has left.
std::vector<uint8_t> TakeAllBytes(ByteSource& in);

inline uint16_t LittleU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t BigU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

class CellFiller {
 public:
  // width: cells to a line of the file (at least 1).
  CellFiller(PictureTarget& t, int width) : t_(&t), width_(width < 1 ? 1 : width) {}

  // The next cell; nothing once the target can hold no more lines.
  void Put(Cell c) {
    if (x_ < kScreenCols && !stopped_) {
      if (y_ >= t_->lines && !ReachTargetLine(*t_, y_ + 1)) {
        stopped_ = true;
        return;
      }
      t_->cells[static_cast<size_t>(y_) * kScreenCols + static_cast<size_t>(x_)] = c;
    }
    if (++x_ == width_) {
      x_ = 0;
      ++y_;
    }
  }
  // n cells alike; those past column 80 cost nothing.
  void Repeat(Cell c, uint32_t n) {
    while (n > 0 && !stopped_) {
      if (x_ >= kScreenCols) {
        const uint32_t skip = std::min<uint32_t>(n, static_cast<uint32_t>(width_ - x_));
        n -= skip;
        x_ += static_cast<int>(skip);
        if (x_ == width_) {
          x_ = 0;
          ++y_;
        }
        continue;
      }
      Put(c);
      --n;
    }
  }
  // A full target: the rest of the file cannot be kept.
  bool Stopped() const { return stopped_; }
  // Lines begun so far (a line partly filled counts).
  int Lines() const { return y_ + (x_ > 0 ? 1 : 0); }

 private:
  PictureTarget* t_;
  int width_;
  int x_ = 0, y_ = 0;  // where the next cell goes, 0-based
  bool stopped_ = false;
};
