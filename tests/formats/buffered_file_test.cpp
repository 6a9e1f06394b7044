#include "formats/buffered_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/formats/ansi_test_support.h"

namespace {

class BufferedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-buffered-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override {
    AbandonBuffered();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 7 + i / 251);
  return s;
}

// Reads until EndOfInput, checking that it turns true exactly after the
// last byte: also when the file ends on a buffer boundary, where a reader
// that only notices the end on the next fill would deliver a stale byte.
std::string ReadAllBuffered() {
  std::string out;
  while (!gBufferedFile.EndOfInput) out += static_cast<char>(ReadByte());
  return out;
}

TEST_F(BufferedFileTest, EndOfInputComesRightAfterTheLastByte) {
  for (size_t size : {size_t{0}, size_t{1}, BufferedFile::kSize - 1, BufferedFile::kSize, BufferedFile::kSize + 1,
                      3 * BufferedFile::kSize}) {
    SCOPED_TRACE(size);
    std::string bytes = Pattern(size);
    WriteTestFile(dir_ + "in", bytes);
    ASSERT_TRUE(OpenBuffered(dir_ + "in", 'R'));
    EXPECT_EQ(gBufferedFile.EndOfInput, size == 0);
    EXPECT_EQ(ReadAllBuffered(), bytes);
    EXPECT_EQ(gBufferedFile.BytesRead, size);
    EXPECT_TRUE(CloseBuffered().ok);

    OpenBufferedBytes(bytes.data(), bytes.size());
    EXPECT_EQ(ReadAllBuffered(), bytes);
    CloseBuffered();
  }
}

TEST_F(BufferedFileTest, OtherKindsOfFileAreReadAsFarAsAPictureReaches) {
  // A device that never ends: read as far as the limit, which is no failure;
  // the notice says what was left out.
  std::filesystem::create_symlink("/dev/zero", dir_ + "endless");
  ASSERT_TRUE(OpenBuffered(dir_ + "endless", 'R'));
  EXPECT_EQ(ReadAllBuffered().size(), kPictureReadLimit);
  EXPECT_EQ(gBufferedFile.cut, "only the first " + std::to_string(kPictureReadLimit) + " bytes are read; the rest is left out");
  EXPECT_TRUE(CloseBuffered().ok);
  // A longer file keeps its record at the end all the same.
  std::string big(kPictureReadLimit + 10, 'x');
  big += '\x1A';
  big += "SAUCE00" + std::string(121, ' ');
  WriteTestFile(dir_ + "big", big);
  ASSERT_TRUE(OpenBuffered(dir_ + "big", 'R'));
  EXPECT_TRUE(gBufferedFile.sauce.present);
  EXPECT_EQ(gBufferedFile.cut, "only the first " + std::to_string(kPictureReadLimit) + " bytes are read; 139 bytes are left out");
  EXPECT_TRUE(CloseBuffered().ok);
  // A FIFO without a writer does not hang the open: it is empty.
  ASSERT_EQ(mkfifo((dir_ + "fifo").c_str(), 0600), 0);
  ASSERT_TRUE(OpenBuffered(dir_ + "fifo", 'R'));
  EXPECT_TRUE(gBufferedFile.EndOfInput);
  EXPECT_TRUE(CloseBuffered().ok);
  // A directory does not open.
  EXPECT_FALSE(OpenBuffered(dir_, 'R'));
  EXPECT_FALSE(gBufferedFile.error.empty());
}

TEST_F(BufferedFileTest, AMissingFileDoesNotOpen) {
  EXPECT_FALSE(OpenBuffered(dir_ + "missing", 'R'));
  EXPECT_TRUE(gBufferedFile.EndOfInput);
  EXPECT_EQ(ReadByte(), 0);
}

TEST_F(BufferedFileTest, WritesWholeAndReplacesOnlyOnClose) {
  WriteTestFile(dir_ + "out", "old");
  const std::string bytes = Pattern(2 * BufferedFile::kSize + 5);
  ASSERT_TRUE(OpenBuffered(dir_ + "out", 'W'));
  WriteText(std::string_view(bytes).substr(0, 100));
  for (size_t i = 100; i < 200; ++i) WriteByte(static_cast<uint8_t>(bytes[i]));
  WriteText(std::string_view(bytes).substr(200));
  FlushBuffered();
  EXPECT_EQ(ReadTestFile(dir_ + "out"), "old");  // not yet in place
  ASSERT_TRUE(CloseBuffered().ok);
  EXPECT_EQ(ReadTestFile(dir_ + "out"), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);

  ASSERT_TRUE(OpenBuffered(dir_ + "out", 'W'));
  WriteText("never mind");
  AbandonBuffered();
  EXPECT_EQ(ReadTestFile(dir_ + "out"), bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(BufferedFileTest, AFileThatCannotBeCreatedSaysWhy) {
  EXPECT_FALSE(OpenBuffered(dir_ + "no/such/dir", 'W'));
  EXPECT_FALSE(gBufferedFile.error.empty());
  WriteText("ignored");
  FileResult r = CloseBuffered();
  EXPECT_FALSE(r.ok);
}

}  // namespace
