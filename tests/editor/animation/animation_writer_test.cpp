// The animated ANSI and Avatar forms: the bytes of small sequences exactly,
// files read back to the same order and written again to the same bytes,
// and an animated ANSI file played on a terminal emulator ending with the
// page on its screen.
#include "formats/animation_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/animation/anim_orders.h"
#include "formats/ansi_reader.h"
#include "formats/avatar_reader.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "platform/cp437.h"
#include "tests/support/vterm_screen.h"

namespace {

using Entries = std::vector<SequencePos>;
using Writer = size_t (*)(const PictureArea&, const WriteOptions&, ByteSink&);

// A page of 48 blank lines, light grey on black.
struct TestPage {
  // Row-major 80 columns by 48 lines, with 1-based coordinates in Put and At. For example, (5, 3)
  // is index 2 * 80 + 4 = 164.
  std::vector<Cell> cells = std::vector<Cell>(48 * 80, MakeCell(' ', 0x07));
  void Put(int x, int y, uint8_t ch, uint8_t attr = 0x07) {
    cells[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)] = MakeCell(ch, attr);
  }
  Cell At(int x, int y) const { return cells[static_cast<size_t>(y - 1) * 80 + static_cast<size_t>(x - 1)]; }
  // The area always spans all 48 lines.
  PictureArea Area() const {
    PictureArea a;
    a.cells = cells.data();
    a.lines = 48;
    a.last = 48;
    return a;
  }
};

// Points the options at the sequence for this call only, writes into a string, and checks that the
// byte count the writer returns equals what reached the sink.
std::string WriteAnimation(Writer writer, const TestPage& page, const Entries& seq, WriteOptions options = {}) {
  options.sequence = &seq;
  std::string bytes;
  ByteSink out = StringSink(bytes);
  const size_t n = writer(page.Area(), options, out);
  EXPECT_EQ(n, bytes.size());
  return bytes;
}

// As the cases below use it, 0 asks for a clear, a non-zero value asks for homing (1 for ANSI and
// 2 for Avatar here), and the last value is a byte written ahead of the cells.
WriteOptions Options(uint8_t clearScreen, bool compress = true, uint8_t firstByte = 0) {
  WriteOptions o;
  o.ClearScreen = clearScreen;
  o.COMPRESSANIMATION = compress;
  o.DISABLEMOREPROMPTINANIM = firstByte;
  return o;
}

// The page of the worked example: A, B and C in attribute 07.
TestPage Abc() {
  TestPage page;
  page.Put(1, 1, 'A');
  page.Put(2, 1, 'B');
  page.Put(5, 3, 'C');
  return page;
}
// The same three cells in page order, top left to bottom right.
const Entries kAbc = {{1, 1}, {2, 1}, {5, 3}};

struct BytesCase {
  const char* name;
  Writer writer;
  TestPage page;
  Entries seq;
  WriteOptions options;
  std::string bytes;
};

TEST(AnimationWriter, WritesTheseBytes) {
  // A blank on a black background and a blank on a blue one between B and C. They test which
  // blanks may be dropped.
  TestPage blanks = Abc();
  blanks.Put(3, 1, ' ', 0x07);
  blanks.Put(4, 1, ' ', 0x17);  // a blank on another background is always written
  TestPage special = Abc();
  // Low control-range characters. They check how the Avatar writer escapes them inside a repeat.
  special.Put(3, 1, 25, 0x07);
  special.Put(4, 1, 22, 0x07);
  TestPage colours = Abc();
  colours.Put(2, 1, 'B', 0x9E);  // blinking yellow on blue
  const BytesCase cases[] = {
      {"ansi, the cells in order, cursor placed where they do not follow", WriteAnsiAnimation, Abc(), kAbc,
       Options(0), "\x1b[0m\x1b[2J\x1b[1;1HAB\x1b[3;5HC\x1b[4;1H\x1b[0m"},
      {"avatar, the same", WriteAvatarAnimation, Abc(), kAbc, Options(0),
       std::string("\x0c\x16\x08\x01\x01" "AB\x16\x08\x03\x05" "C\x16\x08\x04\x01")},
      {"ansi: home instead of clear", WriteAnsiAnimation, Abc(), kAbc, Options(1),
       "\x1b[0m\x1b[1;1H\x1b[1;1HAB\x1b[3;5HC\x1b[4;1H\x1b[0m"},
      {"avatar: home instead of clear", WriteAvatarAnimation, Abc(), kAbc, Options(2),
       std::string("\x16\x08\x01\x01\x16\x08\x01\x01" "AB\x16\x08\x03\x05" "C\x16\x08\x04\x01")},
      {"ansi: a blank on the cleared screen is left out", WriteAnsiAnimation, blanks,
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 3}}, Options(0),
       "\x1b[0m\x1b[2J\x1b[1;1HAB\x1b[1;4H\x1b[0;44m \x1b[3;5H\x1b[0mC\x1b[4;1H\x1b[0m"},
      {"ansi: but written on a screen that was only homed", WriteAnsiAnimation, blanks,
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, Options(1), "\x1b[0m\x1b[1;1H\x1b[1;1HAB \x1b[0;44m \x1b[2;1H\x1b[0m"},
      {"ansi: and with compression off", WriteAnsiAnimation, blanks, {{1, 1}, {2, 1}, {3, 1}}, Options(0, false),
       "\x1b[0m\x1b[2J\x1b[1;1HAB \x1b[2;1H\x1b[0m"},
      {"avatar: a blank on the cleared screen is left out", WriteAvatarAnimation, blanks,
       {{1, 1}, {2, 1}, {3, 1}}, Options(0), std::string("\x0c\x16\x08\x01\x01" "AB\x16\x08\x02\x01")},
      {"ansi: the first byte before everything", WriteAnsiAnimation, Abc(), {{1, 1}}, Options(0, true, 27),
       "\x1b\x1b[0m\x1b[2J\x1b[1;1HA\x1b[2;1H\x1b[0m"},
      {"avatar: the first byte after the clear", WriteAvatarAnimation, Abc(), {{1, 1}}, Options(0, true, 27),
       std::string("\x0c\x1b\x16\x08\x01\x01" "A\x16\x08\x02\x01")},
      {"avatar: control characters in a repeat of one", WriteAvatarAnimation, special, {{3, 1}, {4, 1}},
       Options(0), std::string("\x0c\x16\x08\x01\x03\x19\x19\x01\x19\x16\x01\x16\x08\x02\x01")},
      {"avatar: a colour change with blink", WriteAvatarAnimation, colours, {{1, 1}, {2, 1}, {5, 3}}, Options(0),
       std::string("\x0c\x16\x08\x01\x01" "A\x16\x01\x1e\x16\x02" "B\x16\x08\x03\x05\x16\x01\x07" "C"
                   "\x16\x08\x04\x01")},
      {"ansi: a cell twice is written twice", WriteAnsiAnimation, Abc(), {{1, 1}, {2, 1}, {1, 1}}, Options(0),
       "\x1b[0m\x1b[2J\x1b[1;1HAB\x1b[1;1HA\x1b[2;1H\x1b[0m"},
      {"ansi: a first cell in column 2 is placed, not written over the home position", WriteAnsiAnimation,
       Abc(), {{2, 1}, {1, 1}}, Options(0), "\x1b[0m\x1b[2J\x1b[1;2HB\x1b[1;1HA\x1b[2;1H\x1b[0m"},
      {"avatar: the same", WriteAvatarAnimation, Abc(), {{2, 1}}, Options(0),
       std::string("\x0c\x16\x08\x01\x02" "B\x16\x08\x02\x01")},
      {"ansi: blanks left out below the picture do not move its end", WriteAnsiAnimation, Abc(), {{1, 1}, {1, 5}},
       Options(0), "\x1b[0m\x1b[2J\x1b[1;1HA\x1b[2;1H\x1b[0m"},
      {"ansi: an empty sequence, an empty file", WriteAnsiAnimation, Abc(), {}, Options(0), ""},
      {"avatar: the same", WriteAvatarAnimation, Abc(), {}, Options(0), ""},
  };
  // The case name is printed on a mismatch, so a failing case among the many can be found.
  for (const BytesCase& c : cases) EXPECT_EQ(WriteAnimation(c.writer, c.page, c.seq, c.options), c.bytes) << c.name;
}

// Twenty lines with every third column filled (27 cells a line) in changing colours, so the output
// has many attribute changes. With a limit of 80, every physical line between CR LF pairs must
// stay under 80 bytes.
TEST(AnimationWriter, PhysicalLinesStayShort) {
  TestPage page;
  Entries seq;
  for (int y = 1; y <= 20; ++y)
    for (int x = 1; x <= 80; x += 3) {
      page.Put(x, y, static_cast<uint8_t>('a' + (x + y) % 26), static_cast<uint8_t>(1 + (x * y) % 15));
      seq.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }
  WriteOptions o = Options(0);
  o.MAXANSISTRINGLENGTH = 80;
  const std::string bytes = WriteAnimation(WriteAnsiAnimation, page, seq, o);
  size_t start = 0;
  for (size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
    EXPECT_LT(end - start, 80u);
    start = end + 2;
  }
  // The text after the last line break is held to the same limit.
  EXPECT_LT(bytes.size() - start, 80u);
  // With no break at all the loop would check nothing, so at least one break is required.
  EXPECT_NE(start, 0u) << "the file was expected to need several lines";
}

// A page of random characters and colours (none the readers take as
// control codes) with some blanks, and a sequence over most of its cells.
struct RandomCase {
  TestPage page;
  Entries seq;
};

RandomCase RandomPicture(unsigned seed) {
  std::mt19937 rng(seed);
  // Returns 0 to n-1 from the seeded generator, so the same seed always builds the same page and
  // order.
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  RandomCase c;
  // Between 5 and 44 lines, always fewer than the page's 48.
  const int lines = 5 + pick(40);
  for (int y = 1; y <= lines; ++y)
    for (int x = 1; x <= 80; ++x) {
      // One cell in four is a blank. The others are 33 to 254, with 127 replaced.
      int ch = pick(4) == 0 ? ' ' : 33 + pick(222);
      if (ch == 127) ch = '*';
      // Masking with 0x7F keeps the blink bit clear.
      c.page.Put(x, y, static_cast<uint8_t>(ch), static_cast<uint8_t>(rng() & 0x7F));
    }
  const AnimOrder orders[] = {AnimOrder::LeftToRight, AnimOrder::Diagonal, AnimOrder::CircleCga, AnimOrder::Random,
                              AnimOrder::Grid};
  // Chosen by seed % 5, so seeds 1 to 12 cover all five orders.
  const AnimOrder order = orders[seed % 5];
  // Every cell of the used lines is accepted. The Random order draws from the same seeded
  // generator.
  const std::vector<OrderCell> cells = OrderCells(
      order, {1, 1, 80, lines}, [](int, int) { return true; }, [&](int k) { return pick(k); });
  for (const OrderCell& cell : cells) c.seq.push_back({static_cast<uint8_t>(cell.x), static_cast<uint8_t>(cell.y)});
  // A few cells twice.
  for (int i = 0; i < 5; ++i) c.seq.push_back(c.seq[static_cast<size_t>(pick(static_cast<int>(c.seq.size())))]);
  return c;
}

// Reads the bytes with the ANSI or Avatar reader into a new target. The target's write order and
// clear mode are what the tests compare.
PictureTarget ReadAnimationBack(const std::string& bytes, bool avatar) {
  PictureTarget t;
  StartTarget(t, 48, 7, 0);
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  ReadOptions options;
  if (avatar)
    ReadAvatar(in, t, options);
  else
    ReadAnsi(in, t, options);
  return t;
}

// 12 seeds, times two formats and two clear modes, gives 48 round trips. Line limits run from 120
// to 340.
TEST(AnimationWriter, FilesReadBackToTheirOrderAndWriteTheSameBytes) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const RandomCase c = RandomPicture(seed);
    for (const bool avatar : {false, true})
      for (const uint8_t clear : {0, 1}) {
        const Writer writer = avatar ? WriteAvatarAnimation : WriteAnsiAnimation;
        WriteOptions o = Options(clear);
        o.MAXANSISTRINGLENGTH = 100 + static_cast<int>(seed) * 20;
        const std::string first = WriteAnimation(writer, c.page, c.seq, o);
        const PictureTarget t = ReadAnimationBack(first, avatar);
        SCOPED_TRACE(testing::Message() << "seed " << seed << (avatar ? " avatar" : " ansi") << " clear " << int(clear));
        EXPECT_TRUE(t.order.AnimatedFile);
        // The order read is the sequence without the blanks left out.
        Entries written;
        // With a clear (mode 0), a blank whose attribute has a high nibble of 0 is dropped, since
        // the cleared screen already shows it. With homing, every entry is written.
        for (const SequencePos& p : c.seq) {
          const Cell cell = c.page.At(p.col, p.line);
          if (!(clear == 0 && CellChar(cell) == ' ' && (CellAttr(cell) >> 4) == 0)) written.push_back(p);
        }
        // An Avatar file whose first cell is placed at (1, 1) right after
        // its clear reads as a homing file.
        const bool homedAfterClear = avatar && clear == 0 && !written.empty() && written.front() == SequencePos{1, 1};
        EXPECT_EQ(t.clearScreen, homedAfterClear ? 1 : clear);
        EXPECT_EQ(t.order.WriteOrder, written);
        // Only cells the file wrote are compared. Cells it skipped stay as the target started
        // them.
        for (const SequencePos& p : written) ASSERT_EQ(t.cells[(p.line - 1) * 80u + p.col - 1u], c.page.At(p.col, p.line));
        // The page rebuilt from what was read, padded to 48 lines. Writing it again with the order
        // that was read must reproduce the first file byte for byte.
        TestPage again;
        again.cells = t.cells;
        again.cells.resize(48 * 80);
        EXPECT_EQ(WriteAnimation(writer, again, t.order.WriteOrder, o), first);
      }
  }
}

#ifdef TXQ_HAVE_VTERM
// The page as a terminal emulator shows it after the animated file: the
// file's reset is light grey on black, kept as the terminal's defaults.
Cell TerminalCell(const VtermScreen& screen, int x, int y) {
  // Converts an emulator cell back to a PC character and attribute. Default colours become light
  // grey on black, and a non-indexed colour becomes 0x0F. Indexed colours 8 to 15 gain the bright
  // bit, and bold adds it to the foreground. Blink sets 0x80, an empty cell reads as a blank, and
  // a character with no CP437 form becomes '?'.
  static constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  auto colour = [](const VTermColor& c, bool fore) {
    if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return fore ? 7 : 0;
    if (!VTERM_COLOR_IS_INDEXED(&c)) return 0x0F;
    const int idx = c.indexed.idx;
    return kAnsiToPc[idx & 7] | (idx >= 8 && idx < 16 ? 8 : 0);
  };
  const VTermScreenCell c = screen.CellAt(x, y);
  const int ch = c.chars[0] == 0 ? ' ' : UnicodeToCp437(c.chars[0]);
  const int fore = colour(c.fg, true) | (c.attrs.bold ? 8 : 0);
  const int back = colour(c.bg, false);
  return MakeCell(static_cast<uint8_t>(ch < 0 ? '?' : ch),
                  static_cast<uint8_t>(fore | back << 4 | (c.attrs.blink ? 0x80 : 0)));
}

TEST(AnimationWriter, ATerminalPlayingTheFileEndsWithThePage) {
  for (unsigned seed = 20; seed <= 27; ++seed) {
    const RandomCase c = RandomPicture(seed);
    for (const uint8_t clear : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " clear " << int(clear));
      WriteOptions o = Options(clear);
      o.MAXANSISTRINGLENGTH = 120;
      const std::string bytes = WriteAnimation(WriteAnsiAnimation, c.page, c.seq, o);
      std::string utf8;
      // The emulator takes UTF-8, so bytes at 0x80 and above are sent as their CP437 characters.
      // Lower bytes, including escapes, pass unchanged.
      for (char ch : bytes) {
        const uint8_t b = static_cast<uint8_t>(ch);
        utf8 += b >= 0x80 ? Cp437ToUtf8(b) : std::string(1, ch);
      }
      // Sixty rows leave room below the 48-line page for the final cursor line.
      VtermScreen screen(80, 60);
      screen.Feed(utf8);
      int failures = 0;
      // Stops after five mismatches per run to keep the failure output short.
      for (int y = 1; y <= 48 && failures < 5; ++y)
        for (int x = 1; x <= 80 && failures < 5; ++x) {
          const Cell want = c.page.At(x, y), got = TerminalCell(screen, x, y);
          // For a blank, only the background bits (0x70) are compared, because a blank's
          // foreground cannot be seen. Every other cell must match exactly.
          const bool same = CellChar(want) == ' '
                                ? CellChar(got) == ' ' && (CellAttr(got) & 0x70) == (CellAttr(want) & 0x70)
                                : got == want;
          if (!same) {
            ADD_FAILURE() << "(" << x << "," << y << ") page " << std::hex << int(CellChar(want)) << "/"
                          << int(CellAttr(want)) << " terminal " << int(CellChar(got)) << "/" << int(CellAttr(got));
            ++failures;
          }
        }
      // The cursor ends below the picture.
      int lowest = 1;
      // The writer must leave the cursor at column 1 of the line below the lowest line in the
      // sequence.
      for (const SequencePos& p : c.seq) lowest = std::max<int>(lowest, p.line);
      EXPECT_EQ(screen.CursorY(), lowest + 1);
      EXPECT_EQ(screen.CursorX(), 1);
    }
  }
}
#endif

}  // namespace
