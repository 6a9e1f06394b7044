// The XBin, BIN and PCBoard files txq writes, drawn by ansilove, an
// independent renderer of these formats: each must look exactly as
// ansilove draws the file it was converted from (made here by hand, in
// the format's own bytes, with every colour, blinking cells, blocks,
// shades and lines).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line_tools.h"
#include "formats/sauce_record.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/png_test_support.h"
#include "tests/support/machine_fixture.h"

namespace {

// Three lines of 80 cells make up every hand-made file below.
constexpr int kAnsiloveLines = 3;
constexpr uint8_t kAnsiloveArt[16] = {0xDB, 0xB2, 0xB1, 0xB0, 0xDC, 0xDF, 0xDD, 0xDE,
                              0xC4, 0xB3, 0xDA, 0xBF, 0xC0, 0xD9, 0xCD, 'T'};

// Picks a character from the 16-entry table at (x * 7 + y) mod 16, so neighbours are seven entries
// apart and each line starts one entry further on; for example, x = 1, y = 0 gives entry 7.
uint8_t CharAt(int x, int y) { return kAnsiloveArt[(x * 7 + y) % 16]; }
// The low nibble is (x / 3 + y) mod 16 and the high nibble is (x / 7 + 3y) mod 16, so both nibbles
// take all 16 values along a line. Example: x = 21, y = 1 gives 8 | 6 << 4 = 0x68.
uint8_t RenderedAttrAt(int x, int y) { return static_cast<uint8_t>((x / 3 + y) % 16 | ((x / 7 + 3 * y) % 16) << 4); }

// A single raw byte; the cast keeps values above 127 as they are.
std::string SceneByte(int b) { return std::string(1, static_cast<char>(b)); }

// Character then attribute for each cell, line by line; the XBin body and the BIN file share this
// layout.
std::string Pairs() {
  std::string s;
  for (int y = 0; y < kAnsiloveLines; ++y)
    for (int x = 0; x < 80; ++x) s += SceneByte(CharAt(x, y)) + SceneByte(RenderedAttrAt(x, y));
  return s;
}

std::string XBinFile() {
  // The XBin header: the signature, then width 80 and height 3 as 16-bit little-endian values, a
  // font height of 16 and a flags byte of 0, after which the cells follow directly.
  return "XBIN\x1a" + SceneByte(80) + SceneByte(0) + SceneByte(kAnsiloveLines) + SceneByte(0) + SceneByte(16) + SceneByte(0) + Pairs();
}

std::string BinFile() {
  SauceRecord r;
  r.present = true;
  r.title = "BIN";
  // The trailer records 80 * 3 * 2 = 480 data bytes, the length of Pairs().
  const std::vector<uint8_t> t = SauceTrailerOf(r, 80 * kAnsiloveLines * 2, kSauceDataBinaryText, 40, 0, 0);
  return Pairs() + std::string(t.begin(), t.end());
}

std::string PcBoardFile() {
  std::string s;
  // Starting at -1, which no attribute equals, forces a colour code before the first character.
  int current = -1;
  char code[8];
  for (int y = 0; y < kAnsiloveLines; ++y) {
    // No line breaks are written between lines, so the 80-character lines run into each other; the
    // last line is 50 cells wide.
    const int width = y == kAnsiloveLines - 1 ? 50 : 80;  // the last line short
    for (int x = 0; x < width; ++x) {
      // An @X code is written only where the attribute changes, as two upper-case hex digits; code
      // has room for the 4 characters and the NUL.
      if (RenderedAttrAt(x, y) != current) {
        current = RenderedAttrAt(x, y);
        std::snprintf(code, sizeof code, "@X%02X", current);
        s += code;
      }
      s += SceneByte(CharAt(x, y));
    }
  }
  return s + "\r\n";
}

class SceneFormatsAnsiloveTest : public MachineTest {
 protected:
  // The skip comes before any setup, so dir_ stays empty and TearDown then returns without
  // touching TXQ.
  void SetUp() override {
    if (std::system("command -v ansilove >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "ansilove is not installed (scripts/install-deps.sh installs it)";
    MachineTest::SetUp();
    // mkdtemp fills in the X's of the array in place, and that array becomes the directory name.
    char pattern[] = "/tmp/txq-scene-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    // TXQ is saved, pointed at the temporary directory for the test, and restored or unset in
    // TearDown.
    const char* home = std::getenv("TXQ");
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("TXQ", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    if (savedHome_)
      setenv("TXQ", savedHome_->c_str(), 1);
    else
      unsetenv("TXQ");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  DecodedPng Ansilove(const std::string& file, const std::string& options) {
    // Both paths are single-quoted and the PNG is written beside its input. A failing exit status
    // fails the expectation, but decoding is still tried, and ok then reports it.
    const std::string cmd = "ansilove -q " + options + " -o '" + file + ".png' '" + file + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return DecodePngFile(file + ".png");
  }

  std::string dir_;
  std::optional<std::string> savedHome_;
};

TEST_F(SceneFormatsAnsiloveTest, TxqsWritesDrawAsTheOriginalsDo) {
  struct Case {
    const char* ext;
    std::string original;
    const char* options;  // for ansilove
  };
  const Case cases[] = {
      {"xb", XBinFile(), ""},
      {"bin", BinFile(), "-c 80"},
      {"pcb", PcBoardFile(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    const std::string in = dir_ + "orig." + c.ext, out = dir_ + "txq." + c.ext;
    WriteTestFile(in, c.original);
    ToolOutput tool;
    ASSERT_EQ(RunCommandLineTool({"--convert", in, out}, &tool), kToolOk) << tool.err;
    // Original and converted file are drawn with the same options, so any difference in size or in
    // a single pixel fails.
    const DecodedPng want = Ansilove(in, c.options), got = Ansilove(out, c.options);
    ASSERT_TRUE(want.ok);
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_TRUE(got.pixels == want.pixels);
  }
}

}  // namespace
