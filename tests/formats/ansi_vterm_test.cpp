// Files from the ANSI writer shown on a real terminal emulator (libvterm, 80
// columns) look like the page they came from: the same characters (code
// page 437 through Unicode), colours (bold as the bright half), blink, and
// the background of every blank.
//
// Where the two cannot agree by design, the pages avoid it and the test
// says so:
// - A DOS ANSI terminal moves to the next line as soon as column 80 is
//   written; a VT-style terminal waits for the next printable character.
//   The writer sends no line end after a full line (with FORCEASCIICR it
//   sends it before the last cell and goes back up to it) and writes the
//   next line's first cell as a character, so the two agree. The random
//   pages keep their older precautions (something printable after a line
//   full of characters, which FORCEASCIICR pages avoid); the test of full
//   lines drops them.
// - HOME and NONE draw over whatever the screen shows: the screen starts in
//   the blank colours here, as a cleared screen would be. (Over other
//   content, skipped blanks show that content; see the last test.)
#ifdef TXQ_HAVE_VTERM
#include <gtest/gtest.h>

#include <random>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/ansi_encoder.h"
#include "formats/ansi_writer.h"
#include "editor/files/picture_saving.h"
#include "platform/cp437.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/support/vterm_screen.h"

namespace {

constexpr int kRows = 60;  // room for 48 lines and the line ends after them, without scrolling
constexpr uint8_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class Terminal {
 public:

  // Control bytes go through as they are; every other byte is a code page
  // 437 character, sent as its Unicode glyph the way the terminal backend
  // shows it.
  void Feed(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
      uint8_t b = static_cast<uint8_t>(c);
      if (b >= 0x80)
        out += Cp437ToUtf8(b);
      else
        out += c;
    }
    screen_.Feed(out);
  }

  // The cell at column x, line y as a PC cell.
  Cell At(int x, int y) const {
    const VTermScreenCell c = screen_.CellAt(x, y);
    int ch = c.chars[0] == 0 ? ' ' : UnicodeToCp437(c.chars[0]);
    int fore = Colour(c.fg, true) | (c.attrs.bold ? 8 : 0);
    int back = Colour(c.bg, false);
    return MakeCell(static_cast<uint8_t>(ch < 0 ? '?' : ch),
                    static_cast<uint8_t>(fore | back << 4 | (c.attrs.blink ? 0x80 : 0)));
  }

 private:
  // The file's reset means light grey on black, which the terminal keeps as
  // its default colours.
  static int Colour(const VTermColor& c, bool fore) {
    if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return fore ? 7 : 0;
    if (!VTERM_COLOR_IS_INDEXED(&c)) return 0x0F;
    int idx = c.indexed.idx;
    return kAnsiToPc[idx & 7] | (idx >= 8 && idx < 16 ? 8 : 0);
  }

  VtermScreen screen_{80, kRows};
};

class AnsiVtermTest : public AnsiFileTest {
 protected:
  // A page with varied colours and blink, long blank runs in the blank and
  // other backgrounds, lines of coloured blanks, empty lines and full
  // 80-column lines. Characters are the printable ones of code page 437.
  static void RandomPage(std::mt19937& rng, uint8_t blank, bool fullLines) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    auto printable = [&]() {
      int ch = 33 + pick(222);
      return static_cast<uint8_t>(ch == 127 ? '*' : ch);
    };
    ClearPage(1);
    const int used = 10 + pick(39);
    for (int y = 1; y <= used; ++y) {
      int kind = pick(6);
      for (int x = 1; x <= 80; ++x) {
        uint8_t ch = ' ', attr = static_cast<uint8_t>(rng());
        switch (kind) {
          case 0: ch = pick(3) ? printable() : ' '; break;
          case 1: ch = (x > 8 && x < 70) ? ' ' : printable(); attr = x < 40 ? blank : attr; break;
          case 2: ch = printable(); break;  // full
          case 3: attr = static_cast<uint8_t>(pick(8) << 4 | pick(16)); break;
          case 4: attr = blank; break;
          default: ch = x % 9 ? ' ' : printable(); attr = static_cast<uint8_t>((attr & 0x0F) | (blank & 0x70)); break;
        }
        Put(x, y, ch, attr);
      }
    }
    // See the note at the top: after a full line, something printable.
    for (int y = 1; y < used; ++y) {
      if (CellChar(At(80, y)) == ' ') continue;
      if (!fullLines) Put(80, y, ' ', static_cast<uint8_t>(rng()));
      else if (CellChar(At(1, y + 1)) == ' ') Put(1, y + 1, printable(), static_cast<uint8_t>(rng()));
    }
  }

  // Writes the page, types the file onto a terminal that shows a cleared
  // screen in the blank colours, and compares every line of the page.
  void Check(const FileInfo& info, const char* what) {
    ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, info).ok);
    Terminal term;
    term.Feed(AnsiFullAttr(BlankAttr()) + "\x1b[2J");
    term.Feed(ReadTestFile(PathOf()));
    int failures = 0;
    for (int y = 1; y <= Current().Lines && failures < 5; ++y)
      for (int x = 1; x <= 80 && failures < 5; ++x) {
        Cell want = At(x, y), got = term.At(x, y);
        bool same = CellChar(want) == ' '
                        ? CellChar(got) == ' ' && (CellAttr(got) & 0x70) == (CellAttr(want) & 0x70)
                        : got == want;
        if (!same) {
          ADD_FAILURE() << what << ": (" << x << "," << y << ") page " << std::hex << CellChar(want) << "/"
                        << int(CellAttr(want)) << " terminal " << CellChar(got) << "/" << int(CellAttr(got));
          ++failures;
        }
      }
  }
};

TEST_F(AnsiVtermTest, WrittenPagesLookTheSameOnATerminal) {
  std::mt19937 rng(1987);
  const char* modes[] = {"CLEAR", "HOME", "NONE"};
  for (int clear = 0; clear < 3; ++clear)
    for (bool forceCr : {false, true})
      for (int maxLength : {255, 100})
        for (int seed = 0; seed < 3; ++seed) {
          gEditor.FORCEASCIICR = forceCr;
          gEditor.MAXANSISTRINGLENGTH = maxLength;
          gPageFill.BlankFore = static_cast<uint8_t>(rng() % 16);
          gPageFill.BlankBack = static_cast<uint8_t>(rng() % 8);
          RandomPage(rng, BlankAttr(), !forceCr);
          FileInfo info = Info();
          info.ClearScreen = static_cast<uint8_t>(clear);
          info.ExtraLines = static_cast<uint8_t>(rng() % 6);
          std::string what = std::string(modes[clear]) + (forceCr ? " FORCEASCIICR" : "") + " max " +
                             std::to_string(maxLength) + " seed " + std::to_string(seed);
          Check(info, what.c_str());
          if (HasFailure()) return;
        }
}

TEST_F(AnsiVtermTest, FullLinesAndWhatFollowsThemLookTheSame) {
  // Full lines, ended by a character or by blanks in a colour, followed by
  // lines that start with blanks (skipped with the cursor after a clear
  // screen), by empty lines and by more full lines, with and without
  // FORCEASCIICR.
  std::mt19937 rng(20261216);
  for (int clear = 0; clear < 3; ++clear)
    for (bool forceCr : {false, true})
      for (int maxLength : {255, 100})
        for (int seed = 0; seed < 3; ++seed) {
          gEditor.FORCEASCIICR = forceCr;
          gEditor.MAXANSISTRINGLENGTH = maxLength;
          gPageFill.BlankFore = 7;
          gPageFill.BlankBack = static_cast<uint8_t>(rng() % 2 ? 0 : rng() % 8);
          ClearPage(1);
          const uint8_t blank = BlankAttr();
          for (int y = 1; y <= 40; ++y) {
            const int kind = static_cast<int>(rng() % 5);
            for (int x = 1; x <= 80; ++x) {
              const uint8_t attr = static_cast<uint8_t>(rng() % 128);
              switch (kind) {
                case 0: Put(x, y, static_cast<uint8_t>('A' + x % 26), attr); break;  // full, ends in a character
                case 1: Put(x, y, x < 30 ? static_cast<uint8_t>('a' + x % 26) : ' ', x < 30 ? attr : 0x47); break;
                case 2: Put(x, y, x > 20 && x < 60 ? 'z' : ' ', blank); break;       // blanks first and last
                case 3: Put(x, y, ' ', static_cast<uint8_t>(0x10 * (1 + rng() % 7))); break;  // coloured blanks
                default: break;                                                       // empty
              }
            }
          }
          FileInfo info = Info();
          info.ClearScreen = static_cast<uint8_t>(clear);
          info.ExtraLines = static_cast<uint8_t>(rng() % 3);
          std::string what = std::string(clear == 0 ? "CLEAR" : clear == 1 ? "HOME" : "NONE") +
                             (forceCr ? " FORCEASCIICR" : "") + " max " + std::to_string(maxLength) + " seed " +
                             std::to_string(seed);
          Check(info, what.c_str());
          if (HasFailure()) return;
        }
}

TEST_F(AnsiVtermTest, HomeLeavesWhatTheScreenShowedInTheSkippedBlanks) {
  gPageFill.BlankFore = 7;
  gPageFill.BlankBack = 0;
  ClearPage(1);
  PutText(1, 1, "A", 0x07);
  PutText(20, 1, "B", 0x07);
  FileInfo info = Info();
  info.ClearScreen = 1;
  ASSERT_TRUE(WriteAnsiFile(1, 1, 80, 0, info).ok);
  Terminal term;
  term.Feed(std::string(160, '@'));
  term.Feed(ReadTestFile(PathOf()));
  EXPECT_EQ(CellChar(term.At(1, 1)), 'A');
  EXPECT_EQ(CellChar(term.At(10, 1)), '@');  // skipped with the cursor: by design
  EXPECT_EQ(CellChar(term.At(20, 1)), 'B');
  EXPECT_EQ(CellChar(term.At(30, 1)), ' ');  // trailing blanks are erased
  EXPECT_EQ(CellChar(term.At(10, 2)), '@');  // lines past the picture are not touched
}

}  // namespace
#endif
