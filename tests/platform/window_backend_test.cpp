// The window backend on SDL's offscreen (or dummy) video driver: its size
// and scale, what it sends after a change, the close button, the title,
// full screen, the picture's letter spacing. Skipped where SDL2 or both
// drivers are missing.
#include "platform/window_backend.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/keyboard.h"
#include "platform/key_codes.h"
#include "platform/screen_memory.h"
#include "tests/support/machine_fixture.h"

namespace {

// Each test gets a real SDL window from OpenWith, installed as the machine's backend, and TearDown
// undoes both, so no window or backend carries over between tests.
class WindowBackendTest : public MachineTest {
 protected:
  // Tries the offscreen driver first and the dummy one second, and the first that opens becomes
  // the backend. If neither opens, the last failure text goes to skipReason for the skip message.
  // Options are taken by value, so setting videoDriver leaves the caller's copy alone.
  bool OpenWith(WindowOptions options) {
    std::string why;
    for (const char* driver : {"offscreen", "dummy"}) {
      options.videoDriver = driver;
      if (window.Open(options, &why)) {
        SetBackend(&window);
        return true;
      }
    }
    skipReason = why;
    return false;
  }
  void TearDown() override {
    // The backend is detached before the window closes, so the window is never closed while it is
    // still set as the backend.
    SetBackend(nullptr);
    window.Close();
  }
  // Copies the key buffer into a vector of int, so a test can compare it with a brace list such as
  // {0, scan::AltX}.
  std::vector<int> Keys() const { return {gMachine.keyBytes.begin(), gMachine.keyBytes.end()}; }

  WindowBackend window;
  std::string skipReason;
};

// GTEST_SKIP returns from the function it stands in, so this must be a macro in the test body; a
// helper function would skip only itself.
#define OPEN_OR_SKIP(options) \
  if (!OpenWith(options)) GTEST_SKIP() << "no window here: " << skipReason

SDL_Event WindowEvent(uint8_t what) {
  // Zero-initialised, so every field the test does not set reads as zero.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event KeyDown(SDL_Scancode sc, SDL_Keycode sym, uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

TEST_F(WindowBackendTest, OpensAtTheScaleAsked) {
  WindowOptions options;
  options.scale = 2;
  OPEN_OR_SKIP(options);
  ASSERT_NE(window.surface(), nullptr);
  // 1280 x 800 is 640 x 400 doubled by scale 2.
  EXPECT_EQ(window.surface()->w, 1280);
  EXPECT_EQ(window.surface()->h, 800);
  EXPECT_EQ(window.scale(), 2);
  EXPECT_EQ(window.MaxTextRows(), 50);
}

TEST_F(WindowBackendTest, AChangedCellIsAllThatIsSentAgain) {
  WindowOptions options;
  options.scale = 2;
  OPEN_OR_SKIP(options);
  window.PresentAt(0);
  // The first present paints every one of the 80 x 25 cells.
  EXPECT_EQ(window.painter().cellsPainted, 80 * 25);
  const int64_t sent = window.rectsSent();
  window.PresentAt(0);
  EXPECT_EQ(window.rectsSent(), sent) << "nothing changed, nothing sent";
  *ScreenCellPtr(10, 5) = MakeCell('x', 0x0E);
  window.PresentAt(0);
  EXPECT_EQ(window.painter().cellsPainted, 1);
  ASSERT_EQ(window.painter().rects.size(), 1u);
  // One 8 x 16 cell doubled in both directions is 16 x 32 pixels.
  EXPECT_EQ(window.painter().rects[0].w * window.painter().rects[0].h, 16 * 32) << "one cell's pixels at scale 2";
  EXPECT_EQ(window.rectsSent(), sent + 1);
}

TEST_F(WindowBackendTest, TheCloseButtonAsksAsAltXDoes) {
  OPEN_OR_SKIP(WindowOptions{});
  EXPECT_TRUE(window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
  // The close button queues the same two bytes as the Alt-X key: a zero, then Alt-X's scan code.
  EXPECT_EQ(Keys(), (std::vector<int>{0, scan::AltX}));
}

TEST_F(WindowBackendTest, TheTitleIsTheOneTheProgramSets) {
  OPEN_OR_SKIP(WindowOptions{});
  window.PresentAt(0);
  // Until the program sets gMachine.windowTitle, the title reads "txq".
  EXPECT_EQ(window.title(), "txq");
  gMachine.windowTitle = "*PIC.ANS - txq";
  window.PresentAt(0);
  EXPECT_EQ(window.title(), "*PIC.ANS - txq");
}

TEST_F(WindowBackendTest, AltEnterSwitchesFullScreenAndIsNoLoneAlt) {
  WindowOptions options;
  options.scale = 1;
  OPEN_OR_SKIP(options);
  window.HandleEvent(KeyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT));
  window.HandleEvent(KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  // Alt held before Return leaves only Alt-Enter's two bytes, with no byte for Alt on its own.
  EXPECT_EQ(Keys(), (std::vector<int>{0, scan::AltEnter}));
  EXPECT_TRUE(window.fullScreen());
  window.SetFullScreen(false);
  EXPECT_FALSE(window.fullScreen());
  // Back in a window, the width is 640 again: 80 columns of 8 pixels at scale 1.
  EXPECT_EQ(window.surface()->w, 640);
}

TEST_F(WindowBackendTest, FollowsThePicturesLetterSpacingWhenAsked) {
  WindowOptions options;
  options.scale = 1;
  // With letterSpacing 0, the width follows gMachine.nineDotCells: 80 x 8 = 640, then 80 x 9 = 720
  // once the picture asks for 9-dot cells.
  options.letterSpacing = 0;
  OPEN_OR_SKIP(options);
  window.PresentAt(0);
  EXPECT_EQ(window.surface()->w, 640);
  gMachine.nineDotCells = true;
  window.PresentAt(0);
  EXPECT_EQ(window.surface()->w, 720);
  EXPECT_EQ(window.painter().look.cellWidth, 9);
}

TEST_F(WindowBackendTest, WaitingWithNothingToDoTakesNoEvents) {
  OPEN_OR_SKIP(WindowOptions{});
  window.PollInput(0);  // the window's own news of being shown
  ClearKeyBuffer();
  // eventsTaken counts what the window took from SDL, so an unchanged count after a 30 ms wait
  // shows that the idle wait consumed nothing.
  const int64_t taken = window.eventsTaken();
  window.PollInput(30);
  EXPECT_EQ(window.eventsTaken(), taken);
  EXPECT_TRUE(gMachine.keyBytes.empty());
}

TEST_F(WindowBackendTest, AWaitWithNoTimeLimitLastsUntilInputComes) {
  OPEN_OR_SKIP(WindowOptions{});
  window.PollInput(0);
  ClearKeyBuffer();
  // The key comes from another thread a little later, as from the desktop;
  // the wait must still be there to take it.
  std::thread typist([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event e = KeyDown(SDL_SCANCODE_F5, SDLK_F5, 0);
    LoadSdlLibrary()->SDL_PushEvent(&e);
  });
  // kWaitForInput blocks until the typist thread pushes F5 about 50 ms later. Join after the wait
  // so the push cannot be lost if the thread is still running.
  window.PollInput(kWaitForInput);
  typist.join();
  EXPECT_EQ(Keys(), (std::vector<int>{0, scan::F5}));
}

TEST_F(WindowBackendTest, MouseAndResizesComeAsInputEventsInOrderWithTheKeys) {
  WindowOptions options;
  options.scale = 2;
  OPEN_OR_SKIP(options);
  window.PollInput(0);
  ClearKeyBuffer();
  gMachine.otherInput.clear();
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  // x = 147 and 147 / 16 = 9, so column 10 counting from 1; y = 101 and 101 / 32 = 3, so row 4.
  press.button.x = 2 * 8 * 9 + 3;  // the tenth column, the fourth row at scale 2
  press.button.y = 2 * 16 * 3 + 5;
  window.HandleEvent(KeyDown(SDL_SCANCODE_F5, SDLK_F5, 0));  // a key before the click
  EXPECT_TRUE(window.HandleEvent(press));
  EXPECT_TRUE(window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)));
  // Only F5's two bytes are in the key buffer; the click and the resize go to otherInput.
  EXPECT_EQ(gMachine.keyBytes.size(), 2u) << "no key bytes stand for the mouse or the resize";

  InputEvent e = ReadInputEvent();
  EXPECT_EQ(e.kind, InputKind::Key);
  // A key from ReadInputEvent carries an extended code as 256 plus its scan code.
  EXPECT_EQ(e.key, 256 + scan::F5);
  e = ReadInputEvent();
  ASSERT_EQ(e.kind, InputKind::Mouse);
  EXPECT_EQ(e.mouse.action, MouseAction::Press);
  EXPECT_EQ(e.mouse.button, kMouseLeft);
  EXPECT_EQ(e.mouse.x, 10);
  EXPECT_EQ(e.mouse.y, 4);
  e = ReadInputEvent();
  ASSERT_EQ(e.kind, InputKind::Resize);
  // A resize reports the screen in cells, 80 x 25, not in pixels.
  EXPECT_EQ(e.cols, 80);
  EXPECT_EQ(e.rows, 25);
  EXPECT_EQ(window.mouseActions(), 1);
}

TEST_F(WindowBackendTest, ALoopThatReadsKeysOnlyNeverSeesTheMouse) {
  OPEN_OR_SKIP(WindowOptions{});
  window.PollInput(0);
  ClearKeyBuffer();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 3;
  window.HandleEvent(wheel);
  window.HandleEvent(KeyDown(SDL_SCANCODE_F5, SDLK_F5, 0));
  // ReadKey returns F5 even though the wheel came first, and the empty otherInput shows the wheel
  // was dropped on the way, not left waiting.
  EXPECT_EQ(ReadKey(), 256 + scan::F5);
  EXPECT_TRUE(gMachine.otherInput.empty()) << "the wheel before the key was let pass";
}

}  // namespace
