#include "formats/utf8_text.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace {

struct Pair {
  char32_t ch;
  uint8_t code;
};

// Code page 437's glyphs, sorted by code point, without ASCII and without
// the four that are controls in an ANSI file.
struct GlyphTable {
  std::vector<Pair> pairs;
  GlyphTable() {
    for (int code = 1; code < 256; ++code) {
      if (code >= 0x20 && code < 0x7F) continue;
      if (code == 9 || code == 10 || code == 13 || code == 27) continue;
      pairs.push_back({Cp437ToUnicode(static_cast<uint8_t>(code)), static_cast<uint8_t>(code)});
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.ch < b.ch; });
  }
};

// Characters code page 437 lacks, with the code that looks most like them.
constexpr Pair kLookAlikes[] = {
    {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},  {0x2014, '-'},  {0x2015, '-'},
    {0x2018, '\''}, {0x2019, '\''}, {0x201C, '"'},  {0x201D, '"'},  {0x2190, '<'},  // ← is escape
    {0x2501, 0xCD}, {0x2503, 0xBA}, {0x250F, 0xC9}, {0x2513, 0xBB}, {0x2517, 0xC8}, {0x251B, 0xBC},
    {0x2523, 0xCC}, {0x252B, 0xB9}, {0x2533, 0xCB}, {0x253B, 0xCA}, {0x254B, 0xCE}, {0x256D, 0xDA},
    {0x256E, 0xBF}, {0x256F, 0xD9}, {0x2570, 0xC0}, {0x2581, '_'},  {0x2582, 0xDC}, {0x2583, 0xDC},
    {0x2585, 0xDC}, {0x2586, 0xDC}, {0x2587, 0xDB}, {0x2589, 0xDB}, {0x258A, 0xDD}, {0x258B, 0xDD},
    {0x258D, 0xDD}, {0x258E, 0xDD}, {0x258F, 0xDD}, {0x2594, 0xDF}, {0x2595, 0xDE}, {0x2596, 0xDC},
    {0x2597, 0xDC}, {0x2598, 0xDF}, {0x2599, 0xDB}, {0x259A, 0xB1}, {0x259B, 0xDB}, {0x259C, 0xDB},
    {0x259D, 0xDF}, {0x259E, 0xB1}, {0x259F, 0xDB}, {0x25CB, 'o'},  {0x25D9, 0x08}, {0x266A, 0x0E},
};

// The character a UTF-8 sequence at p (left bytes) holds, and its length;
// length 0 for an invalid sequence, -1 for one cut off by the end.
struct Decoded {
  char32_t ch;
  int length;
};

Decoded Decode(const uint8_t* p, size_t left) {
  const uint8_t lead = p[0];
  if (lead < 0x80) return {lead, 1};
  int length = 0;
  char32_t ch = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    ch = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    ch = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return {0, 0};
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<size_t>(i) >= left) return {0, -1};
    if ((p[i] & 0xC0) != 0x80) return {0, 0};
    ch = ch << 6 | (p[i] & 0x3F);
  }
  // Overlong forms, surrogates and code points past Unicode are not text.
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (ch < kLeast[length] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return {0, 0};
  return {ch, length};
}

constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr size_t kWindow = 16 * 1024;

void Refill(ByteSource& s) {
  auto& u = static_cast<Utf8Source&>(s);
  ByteSource& in = *u.inner;
  std::vector<uint8_t>& out = u.decoded;
  out.resize(kWindow + 4);
  uint8_t* o = out.data();
  size_t n = 0;
  while (n < kWindow) {
    if (u.pushedBack < 0) {
      if (in.EndOfInput) break;
      // Straight from the inner window: ASCII, the most of any picture, and
      // every sequence that lies whole in it.
      const uint8_t* b = in.bytes;
      size_t i = in.position;
      const size_t end = in.filled;
      while (i < end && n < kWindow) {
        const uint8_t c = b[i];
        if (c < 0x80) {
          o[n++] = c;
          ++i;
          continue;
        }
        const Decoded d = Decode(b + i, end - i);
        if (d.length <= 1 || (d.ch == kByteOrderMark && in.BytesRead + (i - in.position) == 0)) break;
        i += static_cast<size_t>(d.length);
        bool exact = true;
        o[n++] = Cp437ForPictureChar(d.ch, &exact);
        if (!exact) ++u.unmapped;
      }
      if (i > in.position) {
        in.BytesRead += static_cast<uint32_t>(i - in.position);
        in.position = i;
        if (in.position >= in.filled) RefillSource(in);
        continue;
      }
    }
    // A sequence across the window's end, an invalid one, or a byte order mark.
    uint8_t seq[4];
    int got = 0;
    if (u.pushedBack >= 0) {
      seq[got++] = static_cast<uint8_t>(u.pushedBack);
      u.pushedBack = -1;
    } else {
      seq[got++] = ReadByte(in);
    }
    const int length = seq[0] < 0x80 ? 1 : seq[0] >= 0xC2 && seq[0] <= 0xDF ? 2 : seq[0] >= 0xE0 && seq[0] <= 0xEF ? 3
                       : seq[0] >= 0xF0 && seq[0] <= 0xF4                   ? 4
                                                                            : 0;
    while (got < length && !in.EndOfInput) {
      const uint8_t next = ReadByte(in);
      if ((next & 0xC0) != 0x80) {
        u.pushedBack = next;
        break;
      }
      seq[got++] = next;
    }
    const Decoded d = got == length ? Decode(seq, static_cast<size_t>(got)) : Decoded{0, 0};
    if (d.length <= 0) {
      for (int k = 0; k < got; ++k) o[n++] = seq[k];  // not UTF-8: the bytes as code page 437
      continue;
    }
    if (d.ch == kByteOrderMark && in.BytesRead == 3) continue;
    bool exact = true;
    o[n++] = Cp437ForPictureChar(d.ch, &exact);
    if (!exact) ++u.unmapped;
  }
  out.resize(n);
  u.bytes = out.data();
  u.position = 0;
  u.filled = out.size();
  u.EndOfInput = out.empty();
}

}  // namespace

namespace {

// The codes of Latin-1 and of the box, block and shade characters, the most
// of any picture, looked up directly (0: not a glyph of code page 437).
struct DirectTable {
  std::array<uint8_t, 0x80> latin{};
  std::array<uint8_t, 0x100> boxes{};
  explicit DirectTable(const GlyphTable& glyphs) {
    for (const Pair& p : glyphs.pairs) {
      if (p.ch >= 0x80 && p.ch < 0x100) latin[p.ch - 0x80] = p.code;
      if (p.ch >= 0x2500 && p.ch < 0x2600) boxes[p.ch - 0x2500] = p.code;
    }
  }
};

}  // namespace

uint8_t Cp437ForPictureChar(char32_t ch, bool* exact) {
  *exact = true;
  if (ch < 0x80) return static_cast<uint8_t>(ch);
  static const GlyphTable table;
  static const DirectTable direct(table);
  if (ch < 0x100 && direct.latin[ch - 0x80] != 0) return direct.latin[ch - 0x80];
  if (ch >= 0x2500 && ch < 0x2600 && direct.boxes[ch - 0x2500] != 0) return direct.boxes[ch - 0x2500];
  const auto it = std::lower_bound(table.pairs.begin(), table.pairs.end(), ch,
                                   [](const Pair& p, char32_t c) { return p.ch < c; });
  if (it != table.pairs.end() && it->ch == ch) return it->code;
  const auto look = std::lower_bound(std::begin(kLookAlikes), std::end(kLookAlikes), ch,
                                     [](const Pair& p, char32_t c) { return p.ch < c; });
  if (look != std::end(kLookAlikes) && look->ch == ch) {
    *exact = false;
    return look->code;
  }
  // The Greek and symbol letters typed for the PC's glyphs.
  const int alias = UnicodeToCp437(ch);
  if (alias >= 0x80) return static_cast<uint8_t>(alias);
  *exact = false;
  return '?';
}

bool LooksLikeUtf8Text(const uint8_t* data, size_t size) {
  size_t nonAscii = 0, known = 0;
  bool mark = false;
  for (size_t i = 0; i < size;) {
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    const Decoded d = Decode(data + i, size - i);
    if (d.length < 0) break;  // cut off by the end of what is looked at
    if (d.length == 0) return false;
    i += static_cast<size_t>(d.length);
    if (d.ch == kByteOrderMark) {
      mark = true;
      continue;
    }
    ++nonAscii;
    bool exact = true;
    if (Cp437ForPictureChar(d.ch, &exact) != '?' || d.ch == '?') ++known;
  }
  return mark || (nonAscii > 0 && known * 4 >= nonAscii * 3);
}

std::string Utf8OfCp437(std::string_view text) {
  static const std::array<std::string, 256> kUtf8 = [] {
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = c < 0x7F ? std::string(1, static_cast<char>(c)) : Cp437ToUtf8(static_cast<uint8_t>(c));
    return t;
  }();
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (char c : text) {
    if (static_cast<uint8_t>(c) < 0x7F)
      out += c;
    else
      out += kUtf8[static_cast<uint8_t>(c)];
  }
  return out;
}

void StartUtf8Source(Utf8Source& source, ByteSource& inner) {
  source.inner = &inner;
  source.refill = Refill;
  source.BytesRead = 0;
  Refill(source);
}
