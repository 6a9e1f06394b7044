// The rescue copies as the signal handlers write them: every signal that
// ends the program, a crash and an uncaught exception leave each published
// copy whole in its file, and a withdrawn one is not written. A claimed
// rescue file stays locked while its owner runs, through every rewrite.
#include "platform/rescue_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/terminal_restore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWrittenFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RescueWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-rescue-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    WithdrawAllRescues();
    ReleaseAllRescueLocks();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

// In the child of a death test: the handlers as the terminal backend arms
// them (on a descriptor that is no terminal), two pages published, one
// withdrawn again, and no core files.
void ArmWithPages(const std::string& dir) {
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  PublishRescue(1, dir + "/one.page1.ans", "first page");
  PublishRescue(1, dir + "/one.page1.ans", "first page, changed");
  PublishRescue(2, dir + "/two.page2.ans", std::string(100000, 'x'));
  PublishRescue(3, dir + "/gone.page3.ans", "withdrawn");
  WithdrawRescue(3);
  const int fd = open("/dev/null", O_RDWR);
  ArmTerminalRestore(fd, fd, termios{}, "");
}

[[noreturn]] void Segfault() {
  raise(SIGSEGV);
  std::abort();
}

// An exception nobody catches: the death test would catch one that reaches
// it, so it ends at a function that lets none through.
void Throw() { throw std::runtime_error("nobody catches this"); }
void LetNoExceptionThrough(void (*f)()) noexcept { f(); }

TEST_F(RescueWriterTest, EveryWayOutWritesThePublishedCopies) {
  struct Case {
    const char* what;
    int signal;
    void (*end)();
  };
  const Case cases[] = {
      {"SIGHUP", SIGHUP, [] { raise(SIGHUP); }},
      {"SIGTERM", SIGTERM, [] { raise(SIGTERM); }},
      {"SIGINT", SIGINT, [] { raise(SIGINT); }},
      {"SIGQUIT", SIGQUIT, [] { raise(SIGQUIT); }},
      {"SIGSEGV", SIGSEGV, Segfault},
      {"SIGBUS", SIGBUS, [] { raise(SIGBUS); }},
      {"abort", SIGABRT, [] { std::abort(); }},
      {"uncaught exception", SIGABRT, [] { LetNoExceptionThrough(Throw); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path(), ec);
    const std::string dir = dir_;
    EXPECT_EXIT(
        {
          ArmWithPages(dir);
          c.end();
          std::_Exit(0);
        },
        ::testing::KilledBySignal(c.signal), "");
    EXPECT_EQ(ReadWrittenFile(dir_ + "/one.page1.ans"), "first page, changed");
    EXPECT_EQ(ReadWrittenFile(dir_ + "/two.page2.ans"), std::string(100000, 'x'));
    EXPECT_FALSE(fs::exists(dir_ + "/gone.page3.ans"));
    EXPECT_FALSE(fs::exists(dir_ + "/one.page1.ans.part"));
  }
}

TEST_F(RescueWriterTest, AWriteThatFailsLeavesNothingBehind) {
  PublishRescue(1, dir_ + "/missing/one.page1.ans", "bytes");
  EXPECT_FALSE(WriteRescueSlot(1));
  PublishRescue(1, dir_ + "/one.page1.ans", "bytes");
  EXPECT_TRUE(WriteRescueSlot(1));
  EXPECT_EQ(ReadWrittenFile(dir_ + "/one.page1.ans"), "bytes");
  EXPECT_TRUE(RescuePublished(1));
  WithdrawRescue(1);
  EXPECT_FALSE(RescuePublished(1));
  EXPECT_TRUE(WriteRescueSlot(1)) << "nothing to write is no failure";
}

// Another instance sees a claimed file as taken: its name cannot be claimed
// again, and its lock cannot be had, before the first copy is written, after
// it, and after a rewrite put a new file in its place. Let go, it is a
// left-over any instance may take; given up, it is gone.
TEST_F(RescueWriterTest, AClaimedFileStaysLockedUntilLetGo) {
  const std::string path = dir_ + "/pic.page1.ans";
  ASSERT_TRUE(ClaimRescuePath(1, path));
  EXPECT_EQ(ReadWrittenFile(path), "");
  EXPECT_FALSE(ClaimRescuePath(2, path));
  EXPECT_EQ(errno, EEXIST);
  const auto takenByUs = [&] {
    const int fd = LockLeftOverRescue(path);
    if (fd >= 0) close(fd);
    return fd < 0 && errno == EWOULDBLOCK;
  };
  EXPECT_TRUE(takenByUs()) << "before the first write";
  PublishRescue(1, path, "one");
  ASSERT_TRUE(WriteRescueSlot(1));
  EXPECT_TRUE(takenByUs()) << "after the first write";
  PublishRescue(1, path, "two");
  ASSERT_TRUE(WriteRescueSlot(1));
  EXPECT_TRUE(takenByUs()) << "after a rewrite";
  EXPECT_EQ(ReadWrittenFile(path), "two");
  // Nothing but the file itself is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);

  ReleaseAllRescueLocks();
  const int fd = LockLeftOverRescue(path);
  ASSERT_GE(fd, 0) << "a file nobody holds is a left-over";
  AdoptRescueLock(3, path, fd);
  EXPECT_TRUE(takenByUs()) << "adopted";
  ReleaseRescue(3, true);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(ClaimRescuePath(1, path)) << "a name given up is free again";
}

TEST_F(RescueWriterTest, WritingNowSaysWhatBecameOfEachCopy) {
  PublishRescue(1, dir_ + "/one.page1.ans", "one");
  PublishRescue(2, dir_ + "/missing/two.page2.ans", "two");
  const RescueWriteReport report = WriteRescuesNow();
  EXPECT_EQ(report.written, std::vector<std::string>{dir_ + "/one.page1.ans"});
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0], dir_ + "/missing/two.page2.ans: No such file or directory");
  EXPECT_EQ(ReadWrittenFile(dir_ + "/one.page1.ans"), "one");
}

}  // namespace
