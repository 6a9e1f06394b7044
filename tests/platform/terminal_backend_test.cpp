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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/rescue_writer.h"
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
    if (master_ >= 0) close(master_);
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
        bool askedColours = received_.rfind("\x1bP$qm", q) != std::string::npos;
        std::string reply = std::string(startUp && askedColours ? colourAnswer : "") +
                            (startUp ? stateAnswer : "") +
                            (kitty ? (startUp ? "\x1b[?0u" : "\x1b[?27u") : "") +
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
  // The terminal's own end, which a program on the terminal never holds.
  int master() const { return master_; }
  // The terminal goes away, as when its window is closed.
  void HangUp() {
    StopAnswering();
    close(master_);
    master_ = -1;
  }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // What the terminal answers to the colour questions, when they are asked.
  std::string colourAnswer;
  // What it answers at start-up besides (the state questions).
  std::string stateAnswer;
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

// The environment a test runs in decides the colour mode: each test starts
// from a plain xterm's and gets the caller's back afterwards.
class TerminalBackendTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    for (const char* name : kVariables) {
      const char* v = std::getenv(name);
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    SetEnvironment("xterm", nullptr, nullptr);
  }
  void TearDown() override {
    SetBackend(nullptr);
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
  }
  static void SetEnvironment(const char* term, const char* colorTerm, const char* choice) {
    const char* values[] = {term, colorTerm, choice};
    for (int i = 0; i < 3; ++i) {
      if (values[i])
        setenv(kVariables[i], values[i], 1);
      else
        unsetenv(kVariables[i]);
    }
  }

 private:
  static constexpr const char* kVariables[] = {"TERM", "COLORTERM", "TXQ_COLOURS"};
  std::vector<std::optional<std::string>> saved_;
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
    // The keyboard mode is chosen once the answers are in: kitty never gets
    // modifyOtherKeys, which it would log as an error.
    EXPECT_GT(opened.find(c.enable), opened.find("\x1b[c"));
    if (c.kitty) {
      EXPECT_FALSE(Contains(opened, "\x1b[>4"));
    }
    term.Forget();
    backend.Close();
    std::string closed = term.Received();
    EXPECT_TRUE(Contains(closed, c.disable));
    if (c.kitty) {
      EXPECT_FALSE(Contains(closed, "\x1b[>4"));
    }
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
  EXPECT_TRUE(backend.CanRunShell());
  backend.Suspend({{MakeCell('G', 0x0E), MakeCell('o', 0x0D)}});
  // The banner goes to the terminal as found: after the alternate screen is
  // left, on a cleared main screen.
  const std::string given = term.Received();
  const size_t left = given.find("\x1b[?1049l");
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(given.find("\x1b[H\x1b[2J", left), std::string::npos);
  // (The terminal's own output processing may add a CR to the line end.)
  EXPECT_NE(given.find("\x1b[0;93mG\x1b[0;95mo\x1b[0m\r", left), std::string::npos);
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

// The colour questions and what comes of their answers: the VGA palette set
// at the start and given back on the way out, or 24-bit colour, or the
// nearest 256 colours; the environment can settle it without asking.
TEST_F(TerminalBackendTest, TheColourModeFollowsTheTerminalsAnswers) {
  const std::string kPaletteAnswer = "\x1b]4;6;rgb:cdcd/cdcd/0000\x1b\\";
  const std::string kIndexed = "\x1bP1$r0;48;5;16m\x1b\\\x1bP0+r524742\x1b\\";
  const std::string kDirect = "\x1bP1$r0;48:2::1:2:3m\x1b\\";
  struct Case {
    const char* name;
    const char* term;
    const char* colorTerm;
    const char* choice;
    std::string answer;
    bool asked;
    TerminalColours want;
    const char* sgr;  // what a light magenta foreground is sent as
  };
  const Case cases[] = {
      {"default xterm", "xterm", nullptr, nullptr, kIndexed + kPaletteAnswer, true, TerminalColours::Palette, "95"},
      {"24-bit kept", "xterm-kitty", nullptr, nullptr, kDirect + kPaletteAnswer, true, TerminalColours::TrueColour,
       "38;2;255;85;255"},
      {"no palette", "xterm-256color", nullptr, nullptr, kIndexed, true, TerminalColours::Colour256, "38;5;207"},
      {"COLORTERM", "xterm", "truecolor", nullptr, kPaletteAnswer, false, TerminalColours::TrueColour,
       "38;2;255;85;255"},
      {"by hand", "xterm", "truecolor", "palette", "", false, TerminalColours::Palette, "95"},
      {"Linux console", "linux", nullptr, nullptr, kPaletteAnswer, false, TerminalColours::Linux, "95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnvironment(c.term, c.colorTerm, c.choice);
    FakeTerminal term;
    term.colourAnswer = c.answer;
    term.Answer(false, true);
    TerminalBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
    EXPECT_EQ(TerminalColoursName(backend.colourChoice().mode), std::string(TerminalColoursName(c.want)));
    EXPECT_NE(backend.Report().find(TerminalColoursName(c.want)), std::string::npos) << backend.Report();
    SetBackend(&backend);
    SetTextAttr(0x0D);
    WriteStr("pink");
    backend.Present();
    std::string opened = term.Received();
    EXPECT_EQ(Contains(opened, "\x1bP$qm"), c.asked);
    bool palette = c.want == TerminalColours::Palette;
    EXPECT_EQ(Contains(opened, VgaPaletteBytes()), palette);
    EXPECT_TRUE(Contains(opened, std::string(";") + c.sgr + ";") || Contains(opened, std::string("[") + c.sgr + ";") ||
                Contains(opened, std::string(";") + c.sgr + "m"))
        << "no SGR " << c.sgr;
    term.Forget();
    backend.Close();
    std::string closed = term.Received();
    // Where entry 6 was answered it gets its colour back and the others are
    // reset; unasked, all are reset.
    const std::string back =
        c.asked ? "\x1b]4;6;rgb:cdcd/cdcd/0000\x1b\\\x1b]104;0;1;2;3;4;5;7;8;9;10;11;12;13;14;15\x1b\\"
                : ResetPaletteBytes();
    EXPECT_EQ(Contains(closed, back), palette);
    if (palette) {
      EXPECT_LT(closed.find(back), closed.find("\x1b[?1049l"));
    }
    SetBackend(nullptr);
  }
}

// What the terminal had is asked at the start and given back exactly at the
// end: the cursor style, xterm's meta key mode (switched on for Alt where it
// was off), the 16 palette entries. A terminal that does not answer gets
// the resets.
TEST_F(TerminalBackendTest, TheTerminalIsGivenBackAsItWasFound) {
  std::string palette;  // the user's own colours: entry n is rgb:n0n0/1111/2222
  FoundPalette found;
  for (int n = 0; n < 16; ++n) {
    char colour[32];
    std::snprintf(colour, sizeof colour, "rgb:%02x%02x/1111/2222", n, n);
    found.entries[static_cast<size_t>(n)] = colour;
    palette += "\x1b]4;" + std::to_string(n) + ";" + colour + "\x1b\\";
  }
  const std::string kIndexed = "\x1bP1$r0;48;5;16m\x1b\\";
  struct Case {
    const char* name;
    const char* choice;  // TXQ_COLOURS
    std::string colourAnswer, stateAnswer;
    const char* cursorBack;
    bool metaSwitched;
    bool paletteMode;
    std::string paletteBack;
  };
  const Case cases[] = {
      {"xterm", nullptr, kIndexed + palette, "\x1bP1$r2 q\x1b\\\x1b[?1036;2$y", "\x1b[2 q", true, true,
       GiveBackPaletteBytes(found)},
      {"meta already sends ESC", nullptr, kIndexed + palette, "\x1bP1$r4 q\x1b\\\x1b[?1036;1$y", "\x1b[4 q", false, true,
       GiveBackPaletteBytes(found)},
      {"palette by hand", "palette", "", palette + "\x1b[?1036;0$y", "\x1b[0 q", false, true,
       GiveBackPaletteBytes(found)},
      {"no answers", "palette", "", "", "\x1b[0 q", false, true, ResetPaletteBytes()},
      {"256 colours", nullptr, kIndexed, "\x1bP1$r6 q\x1b\\", "\x1b[6 q", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnvironment("xterm", nullptr, c.choice);
    FakeTerminal term;
    term.colourAnswer = c.colourAnswer;
    term.stateAnswer = c.stateAnswer;
    term.Answer(false, true);
    TerminalBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
    EXPECT_EQ(backend.colourChoice().mode == TerminalColours::Palette, c.paletteMode);
    SetBackend(&backend);
    WriteStr("x");
    backend.Present();
    std::string opened = term.Received();
    EXPECT_TRUE(Contains(opened, "\x1bP$q q\x1b\\"));
    EXPECT_EQ(Contains(opened, "\x1b[?1036h"), c.metaSwitched);
    EXPECT_EQ(Contains(backend.Report(), "meta key sends ESC"), c.metaSwitched) << backend.Report();
    if (c.paletteMode) {
      // Asked before it is changed.
      EXPECT_LT(opened.find("\x1b]4;0;?"), opened.find(VgaPaletteBytes()));
    }
    term.Forget();
    backend.Close();
    std::string closed = term.Received();
    EXPECT_TRUE(Contains(closed, c.cursorBack)) << testing::PrintToString(closed);
    EXPECT_EQ(Contains(closed, "\x1b[?1036l"), c.metaSwitched);
    if (c.paletteMode) {
      EXPECT_TRUE(Contains(closed, c.paletteBack)) << testing::PrintToString(closed);
    }
    EXPECT_EQ(Contains(closed, ResetPaletteBytes()), c.paletteBack == ResetPaletteBytes());
    SetBackend(nullptr);
  }
}

// Bytes that make no key (here the UTF-8 character an 8-bit meta key makes
// of Alt-X, which code page 437 lacks) are noted for the key viewer; one
// that is a character comes with its bytes.
TEST_F(TerminalBackendTest, BytesThatMakeNoKeyAreNoted) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  const uint32_t before = gMachine.ignoredCount;
  term.Type("\xc3\xb8");
  for (int i = 0; i < 4; ++i) backend.PollInput(30);
  EXPECT_TRUE(gMachine.keyBytes.empty());
  EXPECT_EQ(gMachine.ignoredCount, before + 1);
  EXPECT_EQ(gMachine.ignoredRaw, "\xc3\xb8");
  term.Type("\xc3\xa1");
  backend.PollInput(300);
  ASSERT_EQ(gMachine.keyBytes.size(), 1u);
  EXPECT_EQ(gMachine.keyBytes[0], 160);  // á
  EXPECT_EQ(gMachine.lastKeyRaw, "\xc3\xa1");
  backend.Close();
}

// A terminal that cannot address its cursor is refused with a message.
TEST_F(TerminalBackendTest, ADumbTerminalIsRefused) {
  for (const char* t : {"dumb", "unknown"}) {
    SetEnvironment(t, nullptr, nullptr);
    FakeTerminal term;
    TerminalBackend backend;
    std::string error;
    EXPECT_FALSE(backend.Open(&error, term.slave(), term.slave())) << t;
    EXPECT_NE(error.find(t), std::string::npos) << error;
    EXPECT_EQ(term.Received(), "") << t;  // not one escape sequence
  }
  EXPECT_TRUE(TerminalCanShowScreen("xterm-256color"));
  EXPECT_TRUE(TerminalCanShowScreen("linux"));
  EXPECT_TRUE(TerminalCanShowScreen(nullptr));
}

// kitty reports key releases: the release of the key that ended the program
// must not reach the shell, even when it arrives after the way out began.
TEST_F(TerminalBackendTest, TheWayOutWaitsForLateKeyReleasesWithKitty) {
  FakeTerminal term;
  term.Answer(true, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  ASSERT_TRUE(backend.kittyKeyboard());
  SetBackend(&backend);
  backend.PollInput(100);
  term.Type("\x1b[121;1:1u");  // y pressed: the answer to the last question
  backend.PollInput(300);
  ASSERT_EQ(gMachine.keyBytes.size(), 1u);
  EXPECT_EQ(gMachine.keyBytes[0], 'y');
  term.Forget();
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    term.Type("\x1b[121;1:3u");  // ... and let go after the program began to end
  });
  auto start = std::chrono::steady_clock::now();
  backend.Close();
  auto took = std::chrono::steady_clock::now() - start;
  late.join();
  EXPECT_GE(took, std::chrono::milliseconds(140));  // it waited for the release
  EXPECT_LT(took, std::chrono::milliseconds(450));  // and not longer
  EXPECT_TRUE(Contains(term.Received(), "\x1b[<u"));
  // Nothing is left for the shell to read.
  termios raw = term.Current();
  cfmakeraw(&raw);
  tcsetattr(term.slave(), TCSANOW, &raw);
  pollfd p{term.slave(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 100), 0);
  SetBackend(nullptr);
}

// A key held down repeats until it is let go: kitty's repeats after the
// keyboard mode is popped would reach the shell as text (ESC x for Alt-X),
// so the way out waits as long as the key keeps repeating; the first repeat
// comes only after the keyboard's repeat delay.
TEST_F(TerminalBackendTest, TheWayOutWaitsWhileAHeldKeyRepeats) {
  FakeTerminal term;
  term.Answer(true, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  ASSERT_TRUE(backend.kittyKeyboard());
  SetBackend(&backend);
  backend.PollInput(100);
  term.Type("\x1b[120;3u");  // Alt-X pressed: the program ends at once
  backend.PollInput(300);
  ASSERT_EQ(gMachine.keyBytes.size(), 2u);
  term.Forget();
  std::thread held([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the repeat delay
    for (int i = 0; i < 10; ++i) {
      term.Type("\x1b[120;3:2u");
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    term.Type("\x1b[120;3:3u");
  });
  auto start = std::chrono::steady_clock::now();
  backend.Close();
  auto took = std::chrono::steady_clock::now() - start;
  held.join();
  EXPECT_GE(took, std::chrono::milliseconds(950));  // until the key was let go
  // Nothing is left for the shell to read.
  termios raw = term.Current();
  cfmakeraw(&raw);
  tcsetattr(term.slave(), TCSANOW, &raw);
  pollfd p{term.slave(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 100), 0);
  SetBackend(nullptr);
}

// A child program gets the terminal without our keyboard mode, as at the
// way out, and the mode comes back with the editor.
TEST_F(TerminalBackendTest, SuspendPopsTheKittyKeyboardModeAndResumePushesIt) {
  FakeTerminal term;
  term.Answer(true, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  ASSERT_TRUE(backend.kittyKeyboard());
  SetBackend(&backend);
  term.Forget();
  backend.Suspend({});
  const std::string given = term.Received();
  EXPECT_LT(given.find("\x1b[<u"), given.find("\x1b[?1049l"));
  EXPECT_NE(given.find("\x1b[2J", given.find("\x1b[?1049l")), std::string::npos);
  EXPECT_EQ(term.Current().c_lflag, term.original().c_lflag);
  term.Forget();
  backend.Resume();
  EXPECT_TRUE(Contains(term.Received(), "\x1b[>27u"));
  backend.Close();
  SetBackend(nullptr);
}

// While the terminal is too small to show the screen, keys do not reach the
// program (it cannot be seen); once it is large enough again they do.
TEST_F(TerminalBackendTest, KeysWaitWhileTheTerminalIsTooSmall) {
  FakeTerminal term(70, 25);
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  backend.Present();
  EXPECT_TRUE(Contains(term.Received(), "txq needs a terminal"));
  term.Type("abc");
  for (int i = 0; i < 5; ++i) backend.PollInput(30);
  EXPECT_TRUE(gMachine.keyBytes.empty());
  term.Resize(80, 25);
  kill(getpid(), SIGWINCH);
  backend.PollInput(100);
  term.Type("d");
  backend.PollInput(300);
  ASSERT_EQ(gMachine.keyBytes.size(), 1u);
  EXPECT_EQ(gMachine.keyBytes[0], 'd');
  backend.Close();
}

// Mouse reports are asked for only when the program wants them, and the
// way out switches them off again; a report the terminal sends arrives as
// a mouse input in order with the keys, and a window size change as a
// resize input that ends the wait. The Linux console is never asked.
TEST_F(TerminalBackendTest, MouseReportsAndResizesAreInputs) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  term.Forget();
  EXPECT_FALSE(Contains(term.Received(), "\x1b[?1006h"));
  backend.SetMouseReports(true);
  EXPECT_TRUE(Contains(term.Received(), "\x1b[?1002h\x1b[?1006h"));
  term.Type("a\x1b[<0;12;7Mb");
  InputEvent e;
  for (int i = 0; i < 3; ++i) backend.PollInput(300);
  ASSERT_EQ(gMachine.keyBytes.size(), 2u);
  EXPECT_EQ(BiosReadKeyByte(), 'a');
  ASSERT_TRUE(TakeOtherInput(&e));
  EXPECT_EQ(e.kind, InputKind::Mouse);
  EXPECT_EQ(e.mouse.x, 12);
  EXPECT_EQ(e.mouse.y, 7);
  EXPECT_EQ(e.mouse.action, MouseAction::Press);
  EXPECT_EQ(BiosReadKeyByte(), 'b');
  term.Resize(100, 40);
  kill(getpid(), SIGWINCH);
  backend.PollInput(2000);
  ASSERT_TRUE(TakeOtherInput(&e));
  EXPECT_EQ(e.kind, InputKind::Resize);
  EXPECT_EQ(e.cols, 100);
  EXPECT_EQ(e.rows, 40);
  term.Forget();
  backend.Close();
  EXPECT_TRUE(Contains(term.Received(), "\x1b[?1006l\x1b[?1002l\x1b[?1000l"));

  setenv("TERM", "linux", 1);
  FakeTerminal console;
  console.Answer(false, true);
  TerminalBackend onConsole;
  ASSERT_TRUE(onConsole.Open(&error, console.slave(), console.slave())) << error;
  onConsole.SetMouseReports(true);
  onConsole.Close();
  EXPECT_FALSE(Contains(console.Received(), "\x1b[?1002h"));
  EXPECT_FALSE(Contains(console.Received(), "\x1b[?1006l"));
}

// Without the kitty protocol the terminal keeps Num Lock to itself: Ctrl-Alt-N
// switches the emulated state and is not a key for the program.
TEST_F(TerminalBackendTest, CtrlAltNSwitchesTheEmulatedNumLock) {
  FakeTerminal term;
  term.Answer(false, true);
  TerminalBackend backend;
  std::string error;
  ASSERT_TRUE(backend.Open(&error, term.slave(), term.slave())) << error;
  SetBackend(&backend);
  gBios.locks = kNumLock;
  for (const char* typed : {"\x1b\x0e", "\x1b[27;7;110~"}) {  // legacy, modifyOtherKeys
    SCOPED_TRACE(typed);
    term.Type(typed);
    for (int i = 0; i < 4; ++i) backend.PollInput(30);
    EXPECT_EQ(gBios.locks & kNumLock, 0);
    term.Type(typed);
    for (int i = 0; i < 4; ++i) backend.PollInput(30);
    EXPECT_EQ(gBios.locks & kNumLock, kNumLock);
  }
  EXPECT_TRUE(gMachine.keyBytes.empty());
  EXPECT_NE(backend.Report().find(kNumLockKeyName), std::string::npos);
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

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A program run on a fake terminal in a child process, with one page's
// rescue copy published in dir; `run` is what it does then, until it ends.
// Returns the child's status; the child says when it runs, and gives up
// after a few seconds.
template <typename Then>
int RunWithRescueCopy(FakeTerminal& term, const std::string& dir, void (*prepare)(), void (*run)(TerminalBackend&),
                      Then then) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  EXPECT_GE(pid, 0);
  if (pid == 0) {
    close(term.master());
    alarm(10);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int err = open((dir + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    if (prepare) prepare();
    TerminalBackend* backend = new TerminalBackend;
    std::string error;
    if (!backend->Open(&error, term.slave(), term.slave())) _exit(99);
    SetBackend(backend);
    PublishRescue(1, dir + "/NONAME.page1.ans", "the unsaved page");
    backend->Present();
    char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(98);
    for (;;) run(*backend);
  }
  close(ready[1]);
  char c = 0;
  EXPECT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  then();
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

// The terminal going away (its window closed: poll reports POLLHUP, writes
// fail with EIO) ends the program as SIGHUP does, whether SIGHUP itself
// comes or not: the rescue copies are written first. So also when SIGHUP is
// ignored (nohup), and whatever the program was waiting for.
TEST_F(TerminalBackendTest, AHangUpWritesTheRescueCopiesThenEnds) {
  struct Case {
    const char* name;
    void (*prepare)();
    void (*run)(TerminalBackend&);
  };
  const Case cases[] = {
      {"waiting for a key", nullptr, [](TerminalBackend& b) { b.PollInput(100); }},
      {"in a delay", nullptr, [](TerminalBackend& b) { b.Sleep(100); }},
      {"drawing", nullptr,
       [](TerminalBackend& b) {
         WriteStr("x");
         b.Present();
         b.PollInput(0);
       }},
      {"under nohup", [] { signal(SIGHUP, SIG_IGN); }, [](TerminalBackend& b) { b.PollInput(100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char pattern[] = "/tmp/txq-hangup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    FakeTerminal term;
    const int status = RunWithRescueCopy(term, dir, c.prepare, c.run, [&] { term.HangUp(); });
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status) << ": " << ReadWhole(dir + "/stderr");
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
    EXPECT_EQ(ReadWhole(dir + "/NONAME.page1.ans"), "the unsaved page");
    std::filesystem::remove_all(dir);
  }
}

// Esc twice in a terminal too small to show the page ends the program: the
// unsaved pages cannot be saved from there, so their rescue copies are
// written and the message says where.
TEST_F(TerminalBackendTest, EscTwiceWhileTooSmallKeepsTheUnsavedPages) {
  char pattern[] = "/tmp/txq-toosmall-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  FakeTerminal term(70, 20);
  const int status = RunWithRescueCopy(
      term, dir, nullptr, [](TerminalBackend& b) { b.PollInput(100); },
      [&] {
        term.Type("\x1b");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        term.Type("\x1b");
      });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadWhole(dir + "/NONAME.page1.ans"), "the unsaved page");
  const std::string said = ReadWhole(dir + "/stderr");
  EXPECT_TRUE(Contains(said, "txq: ended with Esc twice while the terminal was too small\n")) << said;
  EXPECT_TRUE(Contains(said, "txq: 1 unsaved page is kept in " + dir + "\n")) << said;
  EXPECT_TRUE(Contains(said, "txq --rescue")) << said;
  std::filesystem::remove_all(dir);
}

}  // namespace
