#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "tests/support/machine_fixture.h"

namespace {

// A pseudo-terminal whose far end plays the terminal: it records what the
// program writes and, when asked to, answers the start-up queries.
class FakeTerminal {
 public:
  FakeTerminal(int cols = 80, int rows = 25) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
    tcgetattr(slave_, &original_);
  }
  ~FakeTerminal() {
    StopAnswering();
    close(slave_);
    close(master_);
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  // Reads what the program writes on a thread, answering the kitty keyboard
  // query and the device attributes request as told.
  void Answer(bool kitty, bool deviceAttributes) {
    running_ = true;
    reader_ = std::thread([this, kitty, deviceAttributes] {
      size_t scanned = 0;
      while (running_) {
        ReadSome(20);
        std::lock_guard<std::mutex> lock(mutex_);
        size_t q = received_.find("\x1b[?u", scanned);
        if (q == std::string::npos) continue;
        scanned = q + 1;
        // The start-up query (followed by a DA request), or the backend
        // asking which flags are in force after pushing its own.
        bool startUp = received_.compare(q + 4, 4, "\x1b[c") == 0;
        std::string reply = std::string(kitty ? (startUp ? "\x1b[?0u" : "\x1b[?27u") : "") +
                            (startUp && deviceAttributes ? "\x1b[?62;22c" : "");
        if (!reply.empty()) Type(reply);
      }
    });
  }
  void StopAnswering() {
    running_ = false;
    if (reader_.joinable()) reader_.join();
  }

  void Type(const std::string& bytes) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    EXPECT_EQ(n, static_cast<ssize_t>(bytes.size()));
  }

  // Everything the program wrote so far (waits briefly for stragglers).
  std::string Received() {
    if (!reader_.joinable()) {
      while (ReadSome(50)) {
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  void Forget() {
    Received();
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
  }

  int slave() const { return slave_; }
  const termios& original() const { return original_; }
  termios Current() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

 private:
  bool ReadSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    received_.append(buf, static_cast<size_t>(n));
    return true;
  }

  int master_ = -1, slave_ = -1;
  termios original_{};
  std::thread reader_;
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::string received_;
};

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

class TerminalBackendTest : public MachineTest {
 protected:
  void TearDown() override { SetBackend(nullptr); }
};

TEST_F(TerminalBackendTest, NoTerminalIsAnError) {
  TerminalBackend backend;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(backend.Open(&error, fds[0], fds[1]));
  EXPECT_FALSE(error.empty());
  close(fds[0]);
  close(fds[1]);
}

// The keyboard protocol follows the terminal's answers, start-up never waits
// long for them, and the terminal gets back what it had.
TEST_F(TerminalBackendTest, TheKeyboardProtocolFollowsTheTerminalsAnswers) {
  struct Case {
    const char* name;
    bool kittyAnswers, daAnswers;
    bool kitty;
    const char* enable;
    const char* disable;
  };
  const Case cases[] = {
      {"kitty", true, true, true, "\x1b[>27u", "\x1b[<u"},
      {"xterm", false, true, false, "\x1b[>4;2m", "\x1b[>4m"},
      {"silent", false, false, false, "\x1b[>4;2m", "\x1b[>4m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal term;
    term.Answer(c.kittyAnswers, c.daAnswers);
    TerminalBackend backend;
    std::string error;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
    auto took = std::chrono::steady_clock::now() - start;
    // An answer ends the wait at once; with none it ends after a fixed short time.
    EXPECT_LT(took, std::chrono::milliseconds(c.daAnswers ? 190 : 1000));
    EXPECT_EQ(backend.kittyKeyboard(), c.kitty);
    EXPECT_EQ(term.Current().c_lflag & (ICANON | ECHO | ISIG), 0u);
    std::string opened = term.Received();
    EXPECT_TRUE(Contains(opened, "\x1b[?1049h"));
    EXPECT_TRUE(Contains(opened, c.enable));
    term.Forget();
    backend.Close();
    std::string closed = term.Received();
    EXPECT_TRUE(Contains(closed, c.disable));
    EXPECT_TRUE(Contains(closed, "\x1b[?1049l"));
    EXPECT_TRUE(Contains(closed, "\x1b[?25h"));
    EXPECT_LT(closed.find(c.disable), closed.find("\x1b[?1049l"));  // kitty keeps a stack per screen
    EXPECT_EQ(term.Current().c_lflag, term.original().c_lflag);
  }
}

TEST_F(TerminalBackendTest, PresentSendsOnlyWhatChanged) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  WriteStr("hello there");
  backend.Present();
  EXPECT_TRUE(Contains(term.Received(), "hello there"));
  term.Forget();
  backend.Present();
  EXPECT_EQ(term.Received(), "");
  backend.Close();
}

TEST_F(TerminalBackendTest, SuspendGivesTheTerminalBackAndResumeRepaints) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  WriteStr("picture");
  backend.Present();
  term.Forget();
  backend.Suspend();
  EXPECT_TRUE(Contains(term.Received(), "\x1b[?1049l"));
  EXPECT_EQ(term.Current().c_lflag, term.original().c_lflag);
  WriteStr(" more");
  backend.Present();  // nothing while a child program has the terminal
  term.Forget();
  backend.Resume();
  std::string back = term.Received();
  EXPECT_TRUE(Contains(back, "\x1b[?1049h"));
  EXPECT_TRUE(Contains(back, "picture more"));
  EXPECT_EQ(term.Current().c_lflag & ICANON, 0u);
  backend.Close();
}

TEST_F(TerminalBackendTest, MaxTextRowsFollowsTheTerminalsHeight) {
  struct Case {
    int rows, want;
  };
  for (Case c : {Case{24, 25}, Case{25, 25}, Case{43, 43}, Case{49, 43}, Case{50, 50}, Case{60, 50}}) {
    FakeTerminal term(80, c.rows);
    term.Answer(false, true);
    TerminalBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
    EXPECT_EQ(backend.MaxTextRows(), c.want) << c.rows;
    backend.Close();
  }
}

TEST_F(TerminalBackendTest, KeysArriveOneAtATimeWithTheirBytes) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  struct Case {
    const char* typed;
    const char* lastRaw;  // of the first key
    std::string keyBytes;
  };
  const Case cases[] = {
      {"a", "a", "a"},
      {"\x1b", "\x1b", "\x1b"},                                   // a lone ESC, once nothing follows
      {"\x1b[15~", "\x1b[15~", std::string("\0\x3f", 2)},        // F5
      {"xyz", "x", "x"},                                          // one key per poll
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastRaw);
    ClearKeyBuffer();
    term.Type(c.typed);
    backend.PollInput(300);
    std::string got(gMachine.keyBytes.begin(), gMachine.keyBytes.end());
    EXPECT_EQ(got, c.keyBytes);
    EXPECT_EQ(gMachine.lastKeyRaw, c.lastRaw);
    // Take whatever else was typed.
    for (int i = 0; i < 5; ++i) backend.PollInput(30);
  }
  backend.Close();
}

// With the kitty protocol the terminal reports modifier keys alone and the
// lock states; Scroll Lock, which it does not know, stays as it was.
TEST_F(TerminalBackendTest, KittyReportsSetTheKeyboardFlags) {
  FakeTerminal term;
  term.Answer(true, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  ASSERT_TRUE(backend.kittyKeyboard());
  SetBackend(&backend);
  backend.PollInput(100);  // the answer to the second query
  gBios.locks = kScrollLock | kNumLock;
  term.Type("\x1b[57441;2u");  // left Shift pressed
  backend.PollInput(200);
  EXPECT_EQ(gBios.heldModifiers, kLeftShift);
  term.Type("\x1b[97;66;65u");  // Shift-a with Caps Lock on (and Num Lock off)
  backend.PollInput(200);
  ASSERT_EQ(gMachine.keyBytes.size(), 1u);
  EXPECT_EQ(gBios.locks, kScrollLock | kCapsLock);
  term.Type("\x1b[57441;1:3u");  // left Shift released
  backend.PollInput(200);
  EXPECT_EQ(gBios.heldModifiers, 0);
  backend.Close();
}

// Whatever ends the program, the terminal gets its modes and normal screen back.
TEST_F(TerminalBackendTest, EveryWayOutRestoresTheTerminal) {
  struct Case {
    const char* name;
    int signal;  // 0: exit with the code
    int code;
  };
  const Case cases[] = {{"SIGTERM", SIGTERM, 0}, {"SIGSEGV", SIGSEGV, 0}, {"SIGABRT", SIGABRT, 0},
                        {"Halt", 0, 3},          {"exit", 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal term;
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      TerminalBackend* backend = new TerminalBackend;  // never destroyed: only the way out restores
      std::string error;
      if (!backend->Open(&error, term.slave(), term.slave())) _exit(99);
      if (c.signal) raise(c.signal);
      if (std::string(c.name) == "Halt") backend->Halt(c.code);
      std::exit(c.code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (c.signal) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
    std::string out = term.Received();
    size_t entered = out.find("\x1b[?1049h");
    ASSERT_NE(entered, std::string::npos);
    EXPECT_NE(out.find("\x1b[?1049l", entered), std::string::npos);
    EXPECT_EQ(term.Current().c_lflag, term.original().c_lflag);
  }
}

}  // namespace
