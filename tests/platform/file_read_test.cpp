/*
 * Checks ReadSmallFile and ReadFileContents on files made in a fresh temporary directory. Every
 * way a path can fail to be read must return false with a non-empty error instead of throwing. A
 * size limit cuts reads short and reports how much was left out, and endless devices and FIFOs
 * must be read without hanging. dir_ ends in a slash, so test cases append bare names to it.
 */
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-read-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
  }
  std::string dir_;
};

TEST_F(FileReadTest, WhatCannotBeReadIsAReasonNeverAnException) {
  Write("plain", "x");
  std::filesystem::create_directory(dir_ + "adir");
  std::filesystem::create_symlink(dir_ + "nowhere", dir_ + "dangling");
  // The link points to itself, so following it never reaches a file.
  std::filesystem::create_symlink(dir_ + "loop", dir_ + "loop");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", dir_ + "missing"},
      {"directory", dir_ + "adir"},
      {"directory with a slash", dir_ + "adir/"},
      {"through a file", dir_ + "plain/inside"},
      {"dangling link", dir_ + "dangling"},
      {"link loop", dir_ + "loop"},
      {"empty name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = "old", error;
    EXPECT_FALSE(ReadSmallFile(c.path, &bytes, &error));
    EXPECT_FALSE(error.empty());
    FileRead read;
    // Both readers are tried on each path, and error is cleared in between so each reader's own
    // text is what gets checked.
    error.clear();
    EXPECT_FALSE(ReadFileContents(c.path, &read, &error, 100));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(FileReadTest, AFileWithoutPermissionIsAReason) {
  // A process whose effective uid is 0 can read a file with mode 0, so the test would have nothing
  // to show.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write("secret", "x");
  chmod((dir_ + "secret").c_str(), 0);
  std::string bytes, error;
  EXPECT_FALSE(ReadSmallFile(dir_ + "secret", &bytes, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(FileReadTest, ReadsWholeFilesUpToTheLimitAndSaysWhatWasLeftOut) {
  Write("empty", "");
  Write("ten", "0123456789");
  // limit caps the bytes kept from the front of the file. tail asks for that many of the last
  // bytes of the part that was cut off. leftOut counts the bytes not kept. For example, ten bytes
  // with limit 4 keep 0123 and leave 6 out, and a tail of 3 gives 789. A limit at or above the
  // file size cuts nothing, so no tail is kept.
  const struct {
    const char* name;
    size_t limit;
    size_t tail;
    std::string bytes;
    bool cut;
    uint64_t leftOut;
    std::string tailBytes;
  } cases[] = {
      {"empty", 4, 0, "", false, 0, ""},
      {"ten", 10, 3, "0123456789", false, 0, ""},
      {"ten", 11, 3, "0123456789", false, 0, ""},
      {"ten", 4, 0, "0123", true, 6, ""},
      {"ten", 4, 3, "0123", true, 6, "789"},
      {"ten", 0, 20, "", true, 10, "0123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    FileRead read;
    std::string error;
    ASSERT_TRUE(ReadFileContents(dir_ + c.name, &read, &error, c.limit, c.tail)) << error;
    EXPECT_EQ(read.bytes, c.bytes);
    EXPECT_EQ(read.cut, c.cut);
    EXPECT_EQ(read.leftOut, c.leftOut);
    EXPECT_EQ(read.tail, c.tailBytes);
  }
  std::string bytes, error;
  // ReadSmallFile fails outright when the file is above its limit: 10 bytes with limit 9 give an
  // error mentioning "larger than", while limit 10 reads them all.
  EXPECT_FALSE(ReadSmallFile(dir_ + "ten", &bytes, &error, 9));
  EXPECT_NE(error.find("larger than"), std::string::npos);
  EXPECT_TRUE(ReadSmallFile(dir_ + "ten", &bytes, &error, 10));
  EXPECT_EQ(bytes, "0123456789");
}

TEST_F(FileReadTest, AnEndlessDeviceIsCutAtTheLimit) {
  FileRead read;
  std::string error;
  // /dev/zero never ends, so reading stops at the 100000-byte limit. No tail comes back even
  // though 128 bytes were asked for.
  ASSERT_TRUE(ReadFileContents("/dev/zero", &read, &error, 100000, 128));
  EXPECT_EQ(read.bytes, std::string(100000, '\0'));
  EXPECT_TRUE(read.cut);
  EXPECT_EQ(read.leftOut, 0u);  // unknown for a stream
  EXPECT_TRUE(read.tail.empty());
}

TEST_F(FileReadTest, AFifoWithoutAWriterReadsAsEmptyInsteadOfHanging) {
  // Opening a FIFO for reading blocks until a writer appears. The reader must instead return an
  // empty result that is not marked cut.
  ASSERT_EQ(mkfifo((dir_ + "fifo").c_str(), 0600), 0);
  FileRead read;
  std::string error;
  ASSERT_TRUE(ReadFileContents(dir_ + "fifo", &read, &error, 100)) << error;
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_FALSE(read.cut);
}

}  // namespace
