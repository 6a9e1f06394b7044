#include "editor/blocks/blend_mix.h"

#include <algorithm>
#include <utility>

namespace {

// Level k shows k quarters of the foreground; any other character counts as
// one quarter.
constexpr MixTableType BuildMixTable() {
  MixTableType t{};
  for (int attr = 0; attr < 128; ++attr) {
    const ColourWeights f = ColourComponents[attr & 15], b = ColourComponents[attr >> 4];
    for (int k = 0; k <= kOtherCharLevel; ++k) {
      const int fore = k < kOtherCharLevel ? k : 1;
      const int back = 4 - fore;
      t[attr][k] = Mix{static_cast<uint8_t>(back * b.r + fore * f.r), static_cast<uint8_t>(back * b.g + fore * f.g),
                       static_cast<uint8_t>(back * b.b + fore * f.b)};
    }
  }
  return t;
}

}  // namespace

// Computed before the program runs: BlendCell needs only look-ups.
constinit const MixTableType MixTable = BuildMixTable();

namespace {

constexpr std::array<uint8_t, 256> BuildLevels() {
  std::array<uint8_t, 256> t{};
  for (int ch = 0; ch < 256; ++ch) {
    t[ch] = kOtherCharLevel;
    for (size_t k = 0; k < kShadeChars.size(); ++k)
      if (kShadeChars[k] == ch) t[ch] = static_cast<uint8_t>(k);
  }
  return t;
}

constexpr std::array<uint8_t, 256> kLevels = BuildLevels();

// The candidates of the search in the order they are tried (background,
// then foreground, then level), each component in an array of its own so
// that the distances are computed many at a time.
template <int N>
struct Candidates {
  std::array<uint8_t, N> r{}, g{}, b{}, attr{}, level{};
};

template <int N>
constexpr Candidates<N> BuildCandidates(int firstLevel) {
  const MixTableType mix = BuildMixTable();
  Candidates<N> c;
  size_t n = 0;
  for (int attr = 0; attr < 128; ++attr)
    for (int k = firstLevel; k < firstLevel + N / 128; ++k, ++n) {
      c.r[n] = mix[attr][k].r;
      c.g[n] = mix[attr][k].g;
      c.b[n] = mix[attr][k].b;
      c.attr[n] = static_cast<uint8_t>(attr);
      c.level[n] = static_cast<uint8_t>(k);
    }
  return c;
}

// Every shade level for a shade; level 1 alone for any other character.
constexpr Candidates<128 * 5> kShadeCandidates = BuildCandidates<128 * 5>(0);
constexpr Candidates<128> kQuarterCandidates = BuildCandidates<128>(1);

inline uint8_t AbsDiff(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a > b ? a - b : b - a); }

// The first candidate with the smallest distance to the target, as its
// attribute and level. A distance is at most 3 x 60 and fits a byte; the
// fixed counts let the compiler take many candidates at a time.
template <int N>
std::pair<int, int> FirstClosest(const Candidates<N>& c, uint8_t r, uint8_t g, uint8_t b) {
  std::array<uint8_t, N> d;
  for (size_t i = 0; i < N; ++i) d[i] = static_cast<uint8_t>(AbsDiff(c.r[i], r) + AbsDiff(c.g[i], g) + AbsDiff(c.b[i], b));
  uint8_t best = 255;
  for (size_t i = 0; i < N; ++i) best = std::min(best, d[i]);
  size_t i = 0;
  while (d[i] != best) ++i;
  return {c.attr[i], c.level[i]};
}

}  // namespace

int ShadeLevel(uint8_t ch) { return kLevels[ch]; }

Cell BlendCell(const CellGridView& grid, int i, int j) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int dj = -1; dj <= 1; ++dj)
    for (int di = -1; di <= 1; ++di) {
      const Cell c = grid.At(i + di, j + dj);
      const Mix& m = MixTable[CellAttr(c) & 0x7F][ShadeLevel(CellChar(c))];
      const int w = kBlendWeights[n++];
      r += w * m.r;
      g += w * m.g;
      b += w * m.b;
    }
  r /= 24;
  g /= 24;
  b /= 24;

  const Cell centre = grid.At(i, j);
  const int level = ShadeLevel(CellChar(centre));
  // Only a shade may be exchanged for another; any other character is
  // matched as a quarter of foreground.
  auto [bestAttr, bestLevel] =
      level == kOtherCharLevel
          ? FirstClosest(kQuarterCandidates, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b))
          : FirstClosest(kShadeCandidates, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));

  // Black on black would hide a space for good; it becomes yellow on black.
  if (bestAttr == 0 && level == 0) bestAttr = 14;
  const uint8_t ch = level == kOtherCharLevel ? CellChar(centre) : kShadeChars[bestLevel];
  return MakeCell(ch, static_cast<uint8_t>(bestAttr));
}

std::vector<Cell> BlendPass(const std::vector<Cell>& cells, int w, int h, const BlockTest& inBlock) {
  std::vector<Cell> out = cells;
  const CellGridView grid{cells.data(), w, h};
  for (int i = 1; i < w - 1; ++i)
    for (int j = 1; j < h - 1; ++j)
      if (inBlock.empty() || inBlock[static_cast<size_t>(j * w + i)]) out[static_cast<size_t>(j * w + i)] = BlendCell(grid, i, j);
  return out;
}
