// The rescue copies as the signal handlers write them: every signal that
// ends the program, a crash and an uncaught exception leave each published
// copy whole in its file, and a withdrawn one is not written.
#include "platform/rescue_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/terminal_restore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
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
    EXPECT_EQ(ReadAll(dir_ + "/one.page1.ans"), "first page, changed");
    EXPECT_EQ(ReadAll(dir_ + "/two.page2.ans"), std::string(100000, 'x'));
    EXPECT_FALSE(fs::exists(dir_ + "/gone.page3.ans"));
    EXPECT_FALSE(fs::exists(dir_ + "/one.page1.ans.part"));
  }
}

TEST_F(RescueWriterTest, AWriteThatFailsLeavesNothingBehind) {
  PublishRescue(1, dir_ + "/missing/one.page1.ans", "bytes");
  EXPECT_FALSE(WriteRescueSlot(1));
  PublishRescue(1, dir_ + "/one.page1.ans", "bytes");
  EXPECT_TRUE(WriteRescueSlot(1));
  EXPECT_EQ(ReadAll(dir_ + "/one.page1.ans"), "bytes");
  EXPECT_TRUE(RescuePublished(1));
  WithdrawRescue(1);
  EXPECT_FALSE(RescuePublished(1));
  EXPECT_TRUE(WriteRescueSlot(1)) << "nothing to write is no failure";
}

}  // namespace
