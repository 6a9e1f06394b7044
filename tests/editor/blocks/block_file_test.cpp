// The block file: its layout, the round trip, and the files it refuses.
#include "editor/blocks/block_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/editor_state.h"
#include "tests/support/page_fixture.h"

namespace {

// Packs width and height as two little-endian 16-bit values, low byte first. For example,
// Header(10, 3) gives the bytes 0x0A 0x00 0x03 0x00, and Header(0x102, 0x301) gives 0x02 0x01 0x01
// 0x03.
std::string Header(int w, int h) {
  return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8), static_cast<char>(h & 0xFF),
                     static_cast<char>(h >> 8)};
}

// 10 × 3 = 30 cells at two bytes each (character, then attribute) makes 60 bytes, plus the 4-byte
// header, so 64 bytes.
TEST(BlockFile, ATenByThreeBlockIsFourPlusSixtyBytes) {
  BlockCells b;
  b.width = 10;
  b.height = 3;
  // Cell i gets character 'a' + i % 26 and attribute i. So bytes[5] is attribute 0 and bytes[7] is
  // attribute 1, and no two cells are equal, which means a reordered round trip would fail.
  for (int i = 0; i < 30; ++i) b.cells.push_back(MakeCell(static_cast<uint8_t>('a' + i % 26), static_cast<uint8_t>(i)));
  const std::string bytes = BlockFileBytes(b);
  ASSERT_EQ(bytes.size(), 64u);
  EXPECT_EQ(bytes.substr(0, 4), Header(10, 3));
  EXPECT_EQ(bytes[4], 'a');  // character, then attribute
  EXPECT_EQ(bytes[5], 0);
  EXPECT_EQ(bytes[7], 1);
  const BlockFileResult back = ParseBlockFile(bytes);
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_EQ(back.block.width, 10);
  EXPECT_EQ(back.block.height, 3);
  EXPECT_EQ(back.block.cells, b.cells);
}

// Each case only checks that the reason contains the expected words, so the parser is free to word
// its message more fully.
TEST(BlockFile, BadFilesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // "wider than the screen" supplies all 81 × 1 × 2 = 162 cell bytes, so only the width rule can
  // refuse it. Header(2, 2) needs 8 cell bytes but gets 6. Header(1, 1) needs 2 but gets 3.
  const Case cases[] = {
      {"empty", "", "not a block file"},
      {"header cut", std::string("\x02\x00", 2), "not a block file"},
      {"no width", Header(0, 2), "not a block file"},
      {"no rows", Header(3, 0), "not a block file"},
      {"wider than the screen", Header(81, 1) + std::string(162, 'x'), "wider than the screen"},
      {"fewer cells than announced", Header(2, 2) + "abcdef", "cut short"},
      {"bytes past the cells", Header(1, 1) + "ab" + "c", "not a block file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockFileResult r = ParseBlockFile(c.bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

// Width 0x102 and height 0x301 come back as 2 and 1. The 4 bytes "abcd" are exactly 2 × 1 × 2, so
// the length check also uses only the low bytes.
TEST(BlockFile, OnlyTheLowBytesOfTheSizesCount) {
  const BlockFileResult r = ParseBlockFile(Header(0x102, 0x301) + "abcd");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.block.width, 2);
  EXPECT_EQ(r.block.height, 1);
}

// Gives each test an empty home directory of its own, named with the process id so parallel test
// processes do not share it. HomeDir is set with a trailing slash.
class BlockFileOnDisk : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("txq_block_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    gStartup.HomeDir = dir_.string() + "/";
  }
  // Removes the directory, and every block file in it, before the base fixture tears down.
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    PageTest::TearDown();
  }
  std::filesystem::path dir_;
};

// Before anything is written, reading reports that there is no block.
TEST_F(BlockFileOnDisk, WrittenAndReadBackAndAMissingOrHugeFileIsTold) {
  EXPECT_EQ(ReadBlockFile().message, "No block on disk");
  BlockCells b{2, 1, {MakeCell('h', 0x1F), MakeCell('i', 0x4E)}};
  std::string error;
  ASSERT_TRUE(WriteBlockFile(b, &error)) << error;
  const BlockFileResult back = ReadBlockFile();
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_EQ(back.block.cells, b.cells);
  // The file announces 80 × 255 cells and then carries 10 bytes more than they need. The expected
  // reason is the size message, not the trailing-bytes refusal that ParseBlockFile gives.
  std::ofstream(BlockFilePath(), std::ios::binary) << Header(80, 255) << std::string(2 * 80 * 255 + 10, 'x');
  EXPECT_EQ(ReadBlockFile().message, "The block file is too large");
  // A directory of that name is no block file, whatever its size.
  std::filesystem::remove(BlockFilePath());
  // The message ends with the system's error text after the colon.
  std::filesystem::create_directory(BlockFilePath());
  EXPECT_EQ(ReadBlockFile().message, "The block file cannot be read: Is a directory");
}

}  // namespace
