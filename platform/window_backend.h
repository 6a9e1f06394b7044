// A window of its own (SDL2): the screen memory drawn pixel for pixel as the
// VGA text mode shows it (WindowPainter), every PC key from the keyboard
// (WindowKeyboard), the mouse on cells, the speaker through the same path
// as in a terminal. The window's close button asks as Alt-X does; its title
// is the page's name and changed mark; Alt-Enter switches full screen.
// There is no terminal to hand to a child program, so the OS shell is not
// offered here.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/sdl_library.h"
#include "platform/window_keyboard.h"
#include "platform/window_mouse.h"
#include "platform/window_painter.h"

struct WindowOptions {
  int scale = 0;          // pixels per VGA pixel; 0: 2 where the screen has room, else 1
  int letterSpacing = 8;  // 8 or 9 pixels to a cell; 0: as the picture asks (its SAUCE record)
  bool fullScreen = false;
  // SDL's video driver ("x11", "wayland", "offscreen", "dummy"); empty: SDL's choice.
  std::string videoDriver;
  // When the program started: the time to the first frame is written to
  // standard error when TXQ_WINDOW_TIMING is set.
  std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
};

// True when a window could be opened here: a display is named
// (DISPLAY or WAYLAND_DISPLAY).
bool DisplayAvailable();

class WindowBackend : public Backend {
 public:
  WindowBackend();
  ~WindowBackend() override;
  // Opens the window; false with the reason when it cannot be.
  bool Open(const WindowOptions& options, std::string* error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  void Present() override;
  void PollInput(int timeoutMs) override;
  int64_t NowMs() override;
  int64_t TimeOfDayMs() override;
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void Bell() override;
  int MaxTextRows() override { return 50; }
  // The display's size in cells: 80 by the rows of the text mode shown,
  // whatever size the window has (its cells grow or shrink instead).
  void DisplaySize(int* cols, int* rows) override;
  // No terminal to hand to a child program: the OS shell says so.
  bool CanRunShell() override { return false; }
  void Suspend(const TextLines&) override {}
  void Resume() override {}
  [[noreturn]] void Halt(int code) override;

  // Draws the screen as it is at that moment of the blink clock (tests fix it).
  void PresentAt(int64_t ms);
  // Takes one event as if SDL had delivered it; true when the program should
  // see what it changed before the next.
  bool HandleEvent(const SDL_Event& e);
  void SetFullScreen(bool on);
  bool fullScreen() const { return fullScreen_; }

  // For tests and the key viewer: what was drawn and sent.
  const WindowPainter& painter() const { return painter_; }
  SDL_Surface* surface() const { return surface_; }
  const std::string& title() const { return shownTitle_; }
  int scale() const { return painter_.look.scale; }
  // Rectangles and cells sent to the window since the start.
  int64_t rectsSent() const { return rectsSent_; }
  int64_t cellsPainted() const { return cellsPainted_; }
  // Events taken from SDL (or handed in) since the start.
  int64_t eventsTaken() const { return eventsTaken_; }
  // Mouse actions delivered since the start.
  int64_t mouseActions() const { return mouseActions_; }

 private:
  bool TakeSurface();
  void ApplyLook();
  void SendRects();
  void WaitForEvents(int64_t deadline, bool stopAtInput);

  const SdlLibrary* sdl_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's own; freed by SDL
  SDL_Surface* shadow_ = nullptr;   // 32-bit pixels, where the window's are not
  WindowOptions options_;
  WindowKeyboard keyboard_;
  WindowPainter painter_;
  int windowedScale_ = 1;
  bool fullScreen_ = false;
  bool firstFrameShown_ = false;
  bool pointerHidden_ = false;
  std::string shownTitle_;
  int64_t rectsSent_ = 0;
  int64_t cellsPainted_ = 0;
  int64_t eventsTaken_ = 0;
  WindowMouse mouse_;
  int64_t mouseActions_ = 0;
  std::chrono::steady_clock::time_point start_;
};
