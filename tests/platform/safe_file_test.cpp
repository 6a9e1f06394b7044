/*
 * Tests the replace-a-file path of SafeFile, where SafeFileBegin, SafeFileWrite and SafeFileCommit
 * must run in that order. Each test gets a fresh temporary directory, and Replace chains the three
 * calls the way a caller would. The tests check that a replaced file keeps its mode and a symlink
 * keeps pointing at its target. They also check that an uncommitted or failed write leaves only
 * the original file, and that stale temporaries of dead writers are removed.
 */
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-safe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The trailing slash lets every test build paths by plain concatenation.
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  size_t Entries() const {
    // Hidden temporaries count too, so a left-over temporary file shows up as one entry too many.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }
  bool Replace(const std::string& path, const std::string& text) {
    SafeFile f;
    // The && stops at the first failing step, so a commit is only tried after Begin and Write have
    // succeeded.
    return SafeFileBegin(f, path) && SafeFileWrite(f, text.data(), text.size()) && SafeFileCommit(f);
  }

  std::string dir_;
};

TEST_F(SafeFileTest, ReplacesKeepingPermissions) {
  Write(dir_ + "pic", "old");
  chmod((dir_ + "pic").c_str(), 0640);
  ASSERT_TRUE(Replace(dir_ + "pic", "new"));
  EXPECT_EQ(Read(dir_ + "pic"), "new");
  struct stat st;
  ASSERT_EQ(stat((dir_ + "pic").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(SafeFileTest, FollowsALinkInsteadOfCuttingIt) {
  Write(dir_ + "real", "old");
  std::filesystem::create_symlink(dir_ + "real", dir_ + "link");
  ASSERT_TRUE(Replace(dir_ + "link", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "link"));
  EXPECT_EQ(Read(dir_ + "real"), "new");
}

TEST_F(SafeFileTest, NothingIsLeftOfAnAbandonedOrUnfinishedFile) {
  Write(dir_ + "pic", "old");
  {
    SafeFile f;
    ASSERT_TRUE(SafeFileBegin(f, dir_ + "pic"));
    SafeFileWrite(f, "partial", 7);
    // The second entry is the temporary file written beside the target until the commit.
    EXPECT_EQ(Entries(), 2u);
  }  // neither committed nor abandoned
  // Once f goes out of scope without a commit, the temporary is gone and the old contents stay.
  EXPECT_EQ(Read(dir_ + "pic"), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(SafeFileTest, FailuresSayWhy) {
  SafeFile f;
  EXPECT_FALSE(SafeFileBegin(f, dir_ + "missing/pic"));
  EXPECT_FALSE(f.error.empty());
  // A commit on a SafeFile whose Begin failed must fail as well.
  EXPECT_FALSE(SafeFileCommit(f));
  std::filesystem::create_directory(dir_ + "adir");
  EXPECT_FALSE(Replace(dir_ + "adir", "x"));  // a directory is not replaced
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "adir"));
  EXPECT_EQ(Entries(), 1u);
}

// A temporary file of ours whose writer is gone (killed mid-write) is removed
// at the next write in its directory; a live writer's file and files of
// other names stay.
TEST_F(SafeFileTest, StaleTemporaryFilesOfGoneWritersAreRemoved) {
  // This name carries the running test's own pid, so it belongs to a live writer and must survive.
  const std::string live = ".pic.txq" + std::to_string(getpid()) + "-7.tmp";
  // Each of these names differs from the temporary naming pattern in one part, so none may be
  // removed.
  const char* const kept[] = {".other.tmp", ".pic.txqx-1.tmp", "pic.txq2147483646-1.tmp"};
  Write(dir_ + ".pic.txq2147483646-1.tmp", "stale");
  Write(dir_ + ".other.ans.txq2147483646-5.tmp", "stale");
  Write(dir_ + live, "live");
  for (const char* name : kept) Write(dir_ + name, "x");
  ASSERT_TRUE(Replace(dir_ + "pic", "new"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + ".pic.txq2147483646-1.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + ".other.ans.txq2147483646-5.tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + live));
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir_ + name)) << name;
}

}  // namespace
