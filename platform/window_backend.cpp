#include "platform/window_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/rescue_writer.h"
#include "platform/speaker.h"
#include "platform/terminal_restore.h"
#include "platform/vga_palette.h"
#include "platform/window_icon.h"

namespace {

constexpr int kBellHz = 800, kBellMs = 150;

// A way out while a window is open that skips Close (the display server
// gone, when Xlib ends the program) writes the rescue copies at exit.
struct WindowExit {
  bool open = false;
  bool registered = false;
};
WindowExit gWindowExit;

void RescueAtExit() {
  if (!gWindowExit.open) return;
  gWindowExit.open = false;
  WriteRescuesNow();
}

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

bool AltEnter(const SDL_KeyboardEvent& k) {
  return (k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
         (k.keysym.mod & KMOD_ALT) && !(k.keysym.mod & KMOD_CTRL) && !k.repeat;
}

uint8_t HeldModifierBits() { return KeyboardFlags() & kModifierBits; }

}  // namespace

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

WindowBackend::WindowBackend() : start_(std::chrono::steady_clock::now()) {}

WindowBackend::~WindowBackend() { Close(); }

bool WindowBackend::Open(const WindowOptions& options, std::string* error) {
  if (window_) return true;
  sdl_ = LoadSdlLibrary();
  if (!sdl_) {
    *error = "a window needs SDL2 (Debian's libsdl2-2.0-0), which could not be loaded";
    return false;
  }
  options_ = options;
  keyboard_ = WindowKeyboard(sdl_);
  sdl_->SDL_LogSetOutputFunction(DiscardLog, nullptr);
  sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The close button asks first (as Alt-X); an editor lets the screen saver be.
  sdl_->SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  sdl_->SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The cells are drawn into the window's own pixels and only the changed
  // rectangles are sent. SDL would otherwise stand an OpenGL texture
  // behind those pixels: a quarter of a second to set up under a software
  // OpenGL, and every frame sent whole.
  sdl_->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!options.videoDriver.empty()) sdl_->SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  if (sdl_->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + sdl_->SDL_GetError();
    return false;
  }
  WindowLook& look = painter_.look;
  look.cellWidth = options.letterSpacing == 9 || (options.letterSpacing == 0 && gMachine.nineDotCells) ? 9 : 8;
  look.iceColours = gMachine.iceColours;
  int scale = options.scale;
  if (scale <= 0) {
    // Twice the VGA's pixels where the desktop has room for them.
    SDL_Rect usable{};
    scale = sdl_->SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * ScreenPixelWidth({1, look.cellWidth}) &&
                    usable.h >= 2 * ScreenPixelHeight({1, look.cellWidth})
                ? 2
                : 1;
  }
  windowedScale_ = std::clamp(scale, 1, 16);
  look.scale = windowedScale_;
  fullScreen_ = options.fullScreen;
  const uint32_t flags = SDL_WINDOW_SHOWN | (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = sdl_->SDL_CreateWindow("txq", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenPixelWidth(look),
                                   ScreenPixelHeight(look), flags);
  if (!window_) {
    *error = std::string("cannot open a window: ") + sdl_->SDL_GetError();
    sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  uint32_t icon[kIconSize * kIconSize];
  IconPixels(icon);
  if (SDL_Surface* s = sdl_->SDL_CreateRGBSurfaceWithFormatFrom(icon, kIconSize, kIconSize, 32, kIconSize * 4,
                                                                 SDL_PIXELFORMAT_ARGB8888)) {
    sdl_->SDL_SetWindowIcon(window_, s);
    sdl_->SDL_FreeSurface(s);
  }
  if (!TakeSurface()) {
    *error = std::string("cannot draw into the window: ") + sdl_->SDL_GetError();
    Close();
    return false;
  }
  shownTitle_ = "txq";
  keyboard_.TakeLocks(static_cast<uint16_t>(sdl_->SDL_GetModState()));
  sdl_->SDL_StartTextInput();
  // The signals that end the program write the rescue copies, as in a terminal.
  CatchEndingSignals();
  if (!gWindowExit.registered) gWindowExit.registered = std::atexit(RescueAtExit) == 0;
  gWindowExit.open = true;
  return true;
}

void WindowBackend::Close() {
  if (!window_) return;
  gWindowExit.open = false;
  SpeakerClose();
  sdl_->SDL_StopTextInput();
  if (shadow_) sdl_->SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  surface_ = nullptr;
  sdl_->SDL_DestroyWindow(window_);
  window_ = nullptr;
  sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The window's pixels after it was made or changed size: the screen at the
// largest scale that fits (the chosen one in a window), in the middle.
bool WindowBackend::TakeSurface() {
  surface_ = sdl_->SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  if (shadow_) sdl_->SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  if (surface_->format->BytesPerPixel != 4) {
    shadow_ = sdl_->SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shadow_) return false;
  }
  WindowLook& look = painter_.look;
  const int fits = LargestScaleIn(surface_->w, surface_->h, look.cellWidth);
  look.scale = fullScreen_ ? fits : std::min(windowedScale_, fits);
  CentreScreen(painter_, surface_->w, surface_->h);
  return true;
}

// The picture's mode and letter spacing, as the program last set them.
void WindowBackend::ApplyLook() {
  WindowLook& look = painter_.look;
  if (look.iceColours != gMachine.iceColours) {
    look.iceColours = gMachine.iceColours;
    InvalidateWindow(painter_);
  }
  if (options_.letterSpacing == 0 && look.cellWidth != (gMachine.nineDotCells ? 9 : 8)) {
    look.cellWidth = gMachine.nineDotCells ? 9 : 8;
    if (!fullScreen_) {
      WindowLook windowed = look;
      windowed.scale = windowedScale_;
      sdl_->SDL_SetWindowSize(window_, ScreenPixelWidth(windowed), ScreenPixelHeight(windowed));
    }
    TakeSurface();
  }
}

void WindowBackend::DisplaySize(int* cols, int* rows) {
  *cols = kScreenCols;
  *rows = painter_.look.rows;
}

void WindowBackend::Present() { PresentAt(NowMs()); }

void WindowBackend::PresentAt(int64_t ms) {
  if (!window_) return;
  ApplyLook();
  const std::string& title = gMachine.windowTitle.empty() ? std::string("txq") : gMachine.windowTitle;
  if (title != shownTitle_) {
    shownTitle_ = title;
    sdl_->SDL_SetWindowTitle(window_, shownTitle_.c_str());
  }
  if (!surface_ && !TakeSurface()) return;
  SDL_Surface* target = shadow_ ? shadow_ : surface_;
  const bool lock = SDL_MUSTLOCK(target);
  if (lock && sdl_->SDL_LockSurface(target) != 0) return;
  WindowPixels pixels;
  pixels.pixels = static_cast<uint32_t*>(target->pixels);
  pixels.pitch = target->pitch / 4;
  pixels.width = target->w;
  pixels.height = target->h;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = VgaColour(c);
    pixels.colours[c] = sdl_->SDL_MapRGB(target->format, rgb.r, rgb.g, rgb.b);
  }
  PaintWindow(painter_, CurrentScreenFrame(), BlinkPhaseAt(ms), pixels);
  cellsPainted_ += painter_.cellsPainted;
  ClearScrollHints();
  if (lock) sdl_->SDL_UnlockSurface(target);
  SendRects();
}

// Hands the painted rectangles to the window (through the shadow where the
// window's pixels are not 32 bits).
void WindowBackend::SendRects() {
  if (painter_.rects.empty()) return;
  std::vector<SDL_Rect> rects;
  rects.reserve(painter_.rects.size());
  for (const PaintRect& r : painter_.rects) {
    SDL_Rect c{std::max(0, r.x), std::max(0, r.y), 0, 0};
    c.w = std::min(r.x + r.w, surface_->w) - c.x;
    c.h = std::min(r.y + r.h, surface_->h) - c.y;
    if (c.w <= 0 || c.h <= 0) continue;
    if (shadow_) {
      SDL_Rect to = c;
      sdl_->SDL_UpperBlit(shadow_, &c, surface_, &to);
    }
    rects.push_back(c);
  }
  if (rects.empty()) return;
  sdl_->SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  rectsSent_ += static_cast<int64_t>(rects.size());
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    if (std::getenv("TXQ_WINDOW_TIMING")) {
      const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            options_.programStart);
      // The processor time too: on a busy machine the wall clock waits for others.
      timespec cpu{};
      clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
      std::fprintf(stderr, "txq: first frame %.1f ms after start, %.1f ms of processor time (scale %d, %s)\n",
                   ms.count() / 1000.0, cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6, painter_.look.scale,
                   sdl_->SDL_GetCurrentVideoDriver());
    }
  }
}

void WindowBackend::SetFullScreen(bool on) {
  if (!window_ || on == fullScreen_) return;
  if (sdl_->SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullScreen_ = on;
  if (!on) {
    WindowLook windowed = painter_.look;
    windowed.scale = windowedScale_;
    sdl_->SDL_SetWindowSize(window_, ScreenPixelWidth(windowed), ScreenPixelHeight(windowed));
  }
  TakeSurface();
  Present();
}

bool WindowBackend::HandleEvent(const SDL_Event& e) {
  ++eventsTaken_;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!pointerHidden_) {
        // The pointer hides while typing, and comes back when the mouse moves.
        sdl_->SDL_ShowCursor(SDL_DISABLE);
        pointerHidden_ = true;
      }
      if (AltEnter(e.key)) {
        // Alt-Enter is the window's full-screen switch. The editor has no use
        // for the key, and gets it so that the Alt pressed for it does not
        // count as Alt pressed alone.
        DeliverKey(ExtendedKey(scan::AltEnter, HeldModifierBits() | kAlt), "Alt-Enter: full screen");
        SetFullScreen(!fullScreen_);
        return true;
      }
      return keyboard_.Handle(e) != WindowKeyboard::Effect::None;
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return keyboard_.Handle(e) != WindowKeyboard::Effect::None;
    case SDL_QUIT:
      // The close button asks as Alt-X does.
      DeliverKey(ExtendedKey(scan::AltX, kAlt), "close button");
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: DeliverKey(ExtendedKey(scan::AltX, kAlt), "close button"); return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          if (TakeSurface()) Present();
          // The cells stay 80 by the mode's rows, drawn larger or smaller;
          // the program hears of the change as from a terminal.
          InputEvent in;
          in.kind = InputKind::Resize;
          DisplaySize(&in.cols, &in.rows);
          DeliverInput(in);
          return true;
        }
        case SDL_WINDOWEVENT_EXPOSED:
          if (surface_) sdl_->SDL_UpdateWindowSurface(window_);
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          keyboard_.ReleaseAll();
          mouse_.Forget();
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          keyboard_.TakeLocks(static_cast<uint16_t>(sdl_->SDL_GetModState()));
          return true;
        default: return false;
      }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: {
      if (pointerHidden_ && e.type == SDL_MOUSEMOTION) {
        sdl_->SDL_ShowCursor(SDL_ENABLE);
        pointerHidden_ = false;
      }
      const WindowLook& look = painter_.look;
      const WindowGeometry g{painter_.originX, painter_.originY, look.cellWidth * look.scale,
                             VgaFontForRows(look.rows).height * look.scale, look.rows};
      const std::vector<MouseInput> actions = mouse_.Translate(e, g, HeldModifierBits());
      for (const MouseInput& m : actions) {
        InputEvent in;
        in.kind = InputKind::Mouse;
        in.mouse = m;
        DeliverInput(in);
        ++mouseActions_;
      }
      return !actions.empty();
    }
    default: return false;
  }
}

// Takes events until the deadline, keeping the blinking things moving;
// with stopAtInput, returns as soon as one changed what the program sees.
void WindowBackend::WaitForEvents(int64_t deadline, bool stopAtInput) {
  if (keyboard_.Settle() != WindowKeyboard::Effect::None && stopAtInput) return;
  for (;;) {
    SDL_Event e;
    while (sdl_->SDL_PollEvent(&e))
      if (HandleEvent(e) && stopAtInput) return;
    if (keyboard_.Settle() != WindowKeyboard::Effect::None && stopAtInput) return;
    const int64_t now = NowMs();
    if (now >= deadline) return;
    const int wait = static_cast<int>(std::min<int64_t>(deadline - now, MsToNextBlinkChange(now) + 1));
    if (sdl_->SDL_WaitEventTimeout(&e, wait)) {
      if (HandleEvent(e) && stopAtInput) return;
    } else {
      Present();
    }
  }
}

void WindowBackend::PollInput(int timeoutMs) {
  if (!window_) return;
  // A negative timeout waits for input however long it takes; the blink
  // clock still wakes the wait when something on the screen blinks.
  WaitForEvents(timeoutMs < 0 ? INT64_MAX : NowMs() + timeoutMs, true);
}

// Keys typed meanwhile go into the type-ahead buffer, as on a PC.
void WindowBackend::Sleep(int ms) {
  if (!window_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, ms)));
    return;
  }
  WaitForEvents(NowMs() + std::max(0, ms), false);
}

int64_t WindowBackend::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

int64_t WindowBackend::TimeOfDayMs() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const time_t t = system_clock::to_time_t(now);
  tm local{};
  localtime_r(&t, &local);
  const int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

void WindowBackend::Tone(int hz) { SpeakerTone(hz); }

// The bell is a short beep of the speaker, unless it is sounding already.
void WindowBackend::Bell() {
  if (gMachine.toneHz != 0 || SpeakerBackgroundBusy()) return;
  SpeakerPlayInBackground({ToneSpan{kBellHz, kBellMs}});
}

void WindowBackend::Halt(int code) {
  Close();
  std::exit(code);
}
