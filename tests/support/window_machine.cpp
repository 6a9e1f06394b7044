/*
 * Turns PC key codes into the SDL keyboard events a US keyboard would make, runs a WindowBackend
 * inside the headless backend so the program takes those events through the window's path, and
 * compares the window's pixels with the PNG rendering. SdlEventsForKey finds the Physical key in
 * the extended or plain tables, then surrounds it with modifier presses and releases; TypeKey
 * pushes them into SDL's queue. PollInput lets queued window events go before the headless script.
 * WindowColourNumbers maps surface pixels back to VGA colour numbers, which
 * WindowDiffersFromRendering checks against PicturePixels of the current screen memory.
 */
#include "tests/support/window_machine.h"

#include <cstring>
#include <string_view>

#include "formats/png_writer.h"
#include "platform/bios.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "platform/vga_palette.h"

namespace {

// A key of the PC keyboard and the modifier keys it is typed with.
struct Physical {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode sym = SDLK_UNKNOWN;
  uint8_t mods = 0;     // kLeftShift, kCtrl, kAlt
  std::string text;     // what it types (UTF-8), empty for none
};

// Takes a lowercase 'a' to 'z' and relies on SDL's letter scan codes running on from
// SDL_SCANCODE_A.
SDL_Scancode LetterKey(char c) { return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')); }

// The US keyboard's key for a printable ASCII character, and whether Shift types it.
bool UsKeyFor(char c, SDL_Scancode* sc, SDL_Keycode* sym, bool* shift) {
  // kPlain, kShifted and kKeys run in parallel: position i in either string is the key kKeys[i];
  // e.g. '!' is at 1 in kShifted, giving SDL_SCANCODE_1 with Shift and symbol '1'.
  constexpr std::string_view kPlain = "`1234567890-=[]\\;',./ ";
  constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>? ";
  constexpr SDL_Scancode kKeys[] = {
      SDL_SCANCODE_GRAVE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
      SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0, SDL_SCANCODE_MINUS,
      SDL_SCANCODE_EQUALS, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH,
      SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,
      SDL_SCANCODE_SPACE};
  if (c >= 'a' && c <= 'z') {
    *sc = LetterKey(c), *sym = c, *shift = false;
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    *sc = LetterKey(static_cast<char>(c + 32)), *sym = c + 32, *shift = true;
    return true;
  }
  for (std::string_view row : {kPlain, kShifted}) {
    const size_t i = row.find(c);
    if (i == std::string_view::npos) continue;
    *sc = kKeys[i];
    *sym = kPlain[i];
    *shift = row == kShifted && c != ' ';
    return true;
  }
  return false;
}

Physical Named(SDL_Scancode sc, SDL_Keycode sym, uint8_t mods = 0) { return Physical{sc, sym, mods, {}}; }

Physical FKey(int n, uint8_t mods) {
  const SDL_Scancode sc = n <= 10 ? static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + n - 1)
                                  : static_cast<SDL_Scancode>(SDL_SCANCODE_F11 + n - 11);
  // Numbers from 11 count from F11; e.g. n 12 gives F11 plus 1.
  const SDL_Keycode sym = n <= 10 ? SDLK_F1 + n - 1 : SDLK_F11 + n - 11;
  return Named(sc, sym, mods);
}

Physical Letter(char c, uint8_t mods) { return Named(LetterKey(c), c, mods); }

// The PC's extended keys: the key and modifiers that make each scan code.
bool ExtendedPhysical(uint8_t code, Physical* p) {
  using namespace scan;
  // Alt-letter codes index these strings in keyboard-row order; e.g. AltQ plus 2 picks 'e'.
  constexpr std::string_view kRowQ = "qwertyuiop", kRowA = "asdfghjkl", kRowZ = "zxcvbnm";
  // The comma expression stores the key and then returns true.
  if (code >= AltQ && code <= AltP) return *p = Letter(kRowQ[code - AltQ], kAlt), true;
  if (code >= AltA && code <= AltL) return *p = Letter(kRowA[code - AltA], kAlt), true;
  if (code >= AltZ && code <= AltM) return *p = Letter(kRowZ[code - AltZ], kAlt), true;
  if (code >= F1 && code <= F10) return *p = FKey(code - F1 + 1, 0), true;
  if (code >= ShiftF1 && code < ShiftF1 + 10) return *p = FKey(code - ShiftF1 + 1, kLeftShift), true;
  if (code >= CtrlF1 && code < CtrlF1 + 10) return *p = FKey(code - CtrlF1 + 1, kCtrl), true;
  if (code >= AltF1 && code < AltF1 + 10) return *p = FKey(code - AltF1 + 1, kAlt), true;
  if (code >= Alt1 && code < Alt1 + 10) {
    // The tenth key of the range is the 0 key: code Alt1 plus 9 gives (9 + 1) % 10 = 0, so
    // SDL_SCANCODE_0 and symbol '0'.
    const int digit = (code - Alt1 + 1) % 10;
    const SDL_Scancode sc = digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1);
    return *p = Named(sc, '0' + digit, kAlt), true;
  }
  struct Row {
    uint8_t code;
    SDL_Scancode sc;
    SDL_Keycode sym;
    uint8_t mods;
  };
  static constexpr Row kRows[] = {
      {ShiftTab, SDL_SCANCODE_TAB, SDLK_TAB, kLeftShift},
      {Home, SDL_SCANCODE_HOME, SDLK_HOME, 0},         {Up, SDL_SCANCODE_UP, SDLK_UP, 0},
      {PgUp, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0},     {Left, SDL_SCANCODE_LEFT, SDLK_LEFT, 0},
      {Right, SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0},      {End, SDL_SCANCODE_END, SDLK_END, 0},
      {Down, SDL_SCANCODE_DOWN, SDLK_DOWN, 0},         {PgDn, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0},
      {Ins, SDL_SCANCODE_INSERT, SDLK_INSERT, 0},      {Del, SDL_SCANCODE_DELETE, SDLK_DELETE, 0},
      {CtrlLeft, SDL_SCANCODE_LEFT, SDLK_LEFT, kCtrl}, {CtrlRight, SDL_SCANCODE_RIGHT, SDLK_RIGHT, kCtrl},
      {CtrlEnd, SDL_SCANCODE_END, SDLK_END, kCtrl},    {CtrlPgDn, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kCtrl},
      {CtrlHome, SDL_SCANCODE_HOME, SDLK_HOME, kCtrl}, {CtrlPgUp, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kCtrl},
      {CtrlUp, SDL_SCANCODE_UP, SDLK_UP, kCtrl},       {CtrlDown, SDL_SCANCODE_DOWN, SDLK_DOWN, kCtrl},
      {CtrlIns, SDL_SCANCODE_INSERT, SDLK_INSERT, kCtrl}, {CtrlDel, SDL_SCANCODE_DELETE, SDLK_DELETE, kCtrl},
      {CtrlTab, SDL_SCANCODE_TAB, SDLK_TAB, kCtrl},
      {AltMinus, SDL_SCANCODE_MINUS, SDLK_MINUS, kAlt}, {AltEquals, SDL_SCANCODE_EQUALS, SDLK_EQUALS, kAlt},
      {F11, SDL_SCANCODE_F11, SDLK_F11, 0},            {F12, SDL_SCANCODE_F12, SDLK_F12, 0},
      {ShiftF11, SDL_SCANCODE_F11, SDLK_F11, kLeftShift}, {ShiftF12, SDL_SCANCODE_F12, SDLK_F12, kLeftShift},
      {CtrlF11, SDL_SCANCODE_F11, SDLK_F11, kCtrl},    {CtrlF12, SDL_SCANCODE_F12, SDLK_F12, kCtrl},
      {AltF11, SDL_SCANCODE_F11, SDLK_F11, kAlt},      {AltF12, SDL_SCANCODE_F12, SDLK_F12, kAlt},
      {AltHome, SDL_SCANCODE_HOME, SDLK_HOME, kAlt},   {AltUp, SDL_SCANCODE_UP, SDLK_UP, kAlt},
      {AltPgUp, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kAlt}, {AltLeft, SDL_SCANCODE_LEFT, SDLK_LEFT, kAlt},
      {AltRight, SDL_SCANCODE_RIGHT, SDLK_RIGHT, kAlt}, {AltEnd, SDL_SCANCODE_END, SDLK_END, kAlt},
      {AltDown, SDL_SCANCODE_DOWN, SDLK_DOWN, kAlt},   {AltPgDn, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kAlt},
      {AltIns, SDL_SCANCODE_INSERT, SDLK_INSERT, kAlt}, {AltDel, SDL_SCANCODE_DELETE, SDLK_DELETE, kAlt},
      {AltTab, SDL_SCANCODE_TAB, SDLK_TAB, kAlt},      {AltEnter, SDL_SCANCODE_RETURN, SDLK_RETURN, kAlt},
      {AltBackspace, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kAlt},
      {AltEsc, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kAlt},
  };
  // Codes in neither the ranges nor the table return false, so SdlEventsForKey makes no events for
  // them.
  for (const Row& r : kRows)
    if (r.code == code) return *p = Named(r.sc, r.sym, r.mods), true;
  return false;
}

// The PC's ordinary key codes.
bool PlainPhysical(uint8_t code, Physical* p) {
  switch (code) {
    case 8: return *p = Named(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), true;
    case 9: return *p = Named(SDL_SCANCODE_TAB, SDLK_TAB), true;
    // Code 10 is Enter typed with Ctrl, 13 is Enter alone.
    case 10: return *p = Named(SDL_SCANCODE_RETURN, SDLK_RETURN, kCtrl), true;
    case 13: return *p = Named(SDL_SCANCODE_RETURN, SDLK_RETURN), true;
    case 27: return *p = Named(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), true;
    // Codes 28 to 31 are the control characters made with Ctrl and the \, ], 6 and - keys.
    case 28: return *p = Named(SDL_SCANCODE_BACKSLASH, '\\', kCtrl), true;
    case 29: return *p = Named(SDL_SCANCODE_RIGHTBRACKET, ']', kCtrl), true;
    case 30: return *p = Named(SDL_SCANCODE_6, '6', kCtrl), true;
    case 31: return *p = Named(SDL_SCANCODE_MINUS, '-', kCtrl), true;
    case 127: return *p = Named(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kCtrl), true;
    default: break;
  }
  // Codes 1 to 26 are Ctrl with a letter (1 is Ctrl-a, 26 Ctrl-z); the switch has already taken 8,
  // 9, 10 and 13, so those keep their own keys.
  if (code >= 1 && code <= 26) return *p = Letter(static_cast<char>('a' + code - 1), kCtrl), true;
  // Any code still below 32 has no key here.
  if (code < 32) return false;
  bool shift = false;
  // Printable ASCII gets its US key, Shift when needed, and the one character as typed text.
  if (code < 127 && UsKeyFor(static_cast<char>(code), &p->scancode, &p->sym, &shift)) {
    p->mods = shift ? kLeftShift : 0;
    p->text = std::string(1, static_cast<char>(code));
    return true;
  }
  // A character of another keyboard layout: a key SDL has no name for.
  *p = Physical{SDL_SCANCODE_UNKNOWN, static_cast<SDL_Keycode>(Cp437ToUnicode(code)), 0, Cp437ToUtf8(code)};
  return true;
}

struct ModifierKey {
  uint8_t bit;
  SDL_Scancode sc;
  SDL_Keycode sym;
  uint16_t kmod;
};
// Presses follow this order and releases the reverse one.
constexpr ModifierKey kModifierKeys[] = {
    {kLeftShift, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT},
    {kRightShift, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT},
    {kCtrl, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL},
    {kAlt, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT},
};

SDL_Event KeyEventOf(uint32_t type, SDL_Scancode sc, SDL_Keycode sym, uint16_t kmod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = kmod;
  return e;
}

}  // namespace

std::vector<SDL_Event> SdlEventsForKey(const KeyEvent& key) {
  Physical p;
  // A two-byte key is extended and its second byte is the scan code; otherwise the first byte is
  // the character code.
  const bool found = key.count == 2 ? ExtendedPhysical(key.bytes[1], &p) : PlainPhysical(key.bytes[0], &p);
  if (!found) return {};
  // Modifiers held with the key add to those the key itself needs; e.g. Shift-F1 held with Ctrl
  // gives Shift and Ctrl.
  const uint8_t mods = static_cast<uint8_t>(p.mods | (key.modifiers & kModifierBits));
  std::vector<SDL_Event> events;
  uint16_t kmod = 0;
  // Each modifier's keydown carries the modifier state including itself; e.g. Ctrl then Alt gives
  // LCTRL down with KMOD_LCTRL, then LALT down with KMOD_LCTRL and KMOD_LALT, and the main key
  // gets both.
  for (const ModifierKey& m : kModifierKeys) {
    if (!(mods & m.bit)) continue;
    kmod |= m.kmod;
    events.push_back(KeyEventOf(SDL_KEYDOWN, m.sc, m.sym, kmod));
  }
  events.push_back(KeyEventOf(SDL_KEYDOWN, p.scancode, p.sym, kmod));
  if (!p.text.empty()) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // Copying at most one byte less than the buffer leaves its last byte as the zero from t{}, so
    // the text stays terminated.
    std::strncpy(t.text.text, p.text.c_str(), sizeof t.text.text - 1);
    events.push_back(t);
  }
  events.push_back(KeyEventOf(SDL_KEYUP, p.scancode, p.sym, kmod));
  // Releases go in reverse order, each clearing its own bit before its keyup, so the last keyup
  // has no modifiers left.
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (!(mods & it->bit)) continue;
    kmod = static_cast<uint16_t>(kmod & ~it->kmod);
    events.push_back(KeyEventOf(SDL_KEYUP, it->sc, it->sym, kmod));
  }
  return events;
}

WindowMachine::~WindowMachine() { window_.Close(); }

bool WindowMachine::Open(std::string* error) {
  WindowOptions options;
  // Scale 1 keeps the picture at the 640 x 400 size WindowColourNumbers reads.
  options.scale = 1;
  // The offscreen driver is tried first; when both fail, error holds what the last attempt
  // reported.
  for (const char* driver : {"offscreen", "dummy"}) {
    options.videoDriver = driver;
    if (window_.Open(options, error)) return true;
  }
  return false;
}

void WindowMachine::TypeKey(const KeyEvent& key) {
  const SdlLibrary* sdl = LoadSdlLibrary();
  // Events only wait in SDL's queue here; the program sees them when PollInput next runs.
  for (SDL_Event e : SdlEventsForKey(key)) sdl->SDL_PushEvent(&e);
}

// Events in the window's queue come first, through the window's own path;
// with none waiting, the script and its clock go on.
void WindowMachine::PollInput(int timeoutMs) {
  // The window's count of taken events is compared across a zero-wait poll: when it took any, the
  // headless script and its clock do not move on this call.
  const int64_t before = window_.eventsTaken();
  window_.PollInput(0);
  if (window_.eventsTaken() != before) return;
  HeadlessBackend::PollInput(timeoutMs);
}

std::vector<int> WindowColourNumbers(const WindowBackend& window) {
  const SDL_Surface* s = window.surface();
  const SdlLibrary* sdl = LoadSdlLibrary();
  // Every pixel starts at -1, which is returned unchanged when there is no surface, it is not 4
  // bytes a pixel, or it is smaller than 640 x 400.
  std::vector<int> out(static_cast<size_t>(kPngWidth) * 400, -1);
  if (!s || s->format->BytesPerPixel != 4 || s->w < kPngWidth || s->h < 400) return out;
  uint32_t colours[16];
  // Each of the 16 VGA colours is mapped to the surface's own pixel value, so pixels compare by
  // exact equality; a pixel matching none stays -1.
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = VgaColour(c);
    colours[c] = sdl->SDL_MapRGB(s->format, rgb.r, rgb.g, rgb.b);
  }
  // The painter's origin places the picture inside the surface, so it offsets both the row and the
  // column read.
  const int ox = window.painter().originX, oy = window.painter().originY;
  for (int y = 0; y < 400; ++y) {
    // pitch counts bytes a row, so the row start is found on a byte pointer before reading 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + (oy + y) * s->pitch);
    for (int x = 0; x < kPngWidth; ++x)
      for (int c = 0; c < 16; ++c)
        if (row[ox + x] == colours[c]) {
          out[static_cast<size_t>(y) * kPngWidth + x] = c;
          break;
        }
  }
  return out;
}

std::string WindowDiffersFromRendering(const WindowBackend& window, int cursorX, int cursorY) {
  const VgaFont& font = VgaFontForRows(gScreen.rows);
  // The expected picture comes from the current screen memory, its row count and ice-colour
  // setting, with the font chosen for that row count.
  const std::vector<uint8_t> expected = PicturePixels({gScreen.cells, gScreen.rows, gMachine.iceColours}, font);
  const std::vector<int> shown = WindowColourNumbers(window);
  // Only the pixel rows the screen covers are compared: the row count times the font's height.
  const int height = gScreen.rows * font.height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kPngWidth; ++x) {
      // Each column is kGlyphWidth pixels wide, so x and y map to a 1-based cell for the message
      // and the cursor check.
      const int col = x / kGlyphWidth + 1, row = y / font.height + 1;
      // Pixels of the cursor's cell are never compared, so the cursor's drawing cannot fail the
      // check.
      if (col == cursorX && row == cursorY) continue;
      const size_t i = static_cast<size_t>(y) * kPngWidth + x;
      // A pixel of -1 never equals an expected colour, so a pixel of no VGA colour counts as a
      // difference.
      if (shown[i] == expected[i]) continue;
      return "the window differs from the rendering at cell " + std::to_string(col) + "," + std::to_string(row) +
             " (pixel " + std::to_string(x) + "," + std::to_string(y) + "): colour " + std::to_string(shown[i]) +
             " instead of " + std::to_string(expected[i]);
    }
  // An empty string means every compared pixel matched.
  return "";
}
