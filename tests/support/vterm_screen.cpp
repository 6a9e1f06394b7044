/*
 * Wraps a libvterm terminal and its screen layer so tests can feed output bytes and read cells,
 * row text and the cursor back in 1-based coordinates. The constructor registers a property
 * callback that copies cursor visibility and shape into the public fields, so those follow the
 * escape sequences fed so far. Feed drives the emulator; the readers query its current state.
 */
#include "tests/support/vterm_screen.h"

#ifdef TXQ_HAVE_VTERM

namespace {

// Encodes one code point as one to four UTF-8 bytes; e.g. 0xE9 is below 0x800 and becomes 0xC3
// 0xA9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// libvterm calls this on a terminal property change, with user as the VtermScreen given at
// registration; returning 1 accepts the property.
int OnTermProp(VTermProp prop, VTermValue* val, void* user) {
  auto* self = static_cast<VtermScreen*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = val->boolean;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = val->number;
  return 1;
}

// Every other callback is zeroed, so only property changes come back to the object.
const VTermScreenCallbacks kCallbacks = [] {
  VTermScreenCallbacks c{};
  c.settermprop = OnTermProp;
  return c;
}();

}  // namespace

VtermScreen::VtermScreen(int cols, int rows, bool utf8) : vt_(vterm_new(rows, cols)), cols_(cols), rows_(rows) {
  vterm_set_utf8(vt_, utf8 ? 1 : 0);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void VtermScreen::Reset() { vterm_screen_reset(screen_, 1); }

VTermScreenCell VtermScreen::CellAt(int x, int y) const {
  VTermScreenCell cell;
  // libvterm positions are 0-based and row first, so 1-based x,y each drop by one.
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &cell);
  return cell;
}

uint32_t VtermScreen::CharAt(int x, int y) const {
  const uint32_t c = CellAt(x, y).chars[0];
  // An empty cell has code point 0, which reads as a space so it counts as blank in RowText.
  return c == 0 ? ' ' : c;
}

std::string VtermScreen::RowText(int y) const {
  std::string out;
  int used = 0;  // bytes up to the last non-blank cell
  for (int x = 1; x <= cols_; ++x) {
    const uint32_t c = CharAt(x, y);
    AppendUtf8(out, c);
    // used keeps the byte length up to the last non-blank cell; e.g. "ab  " in 4 columns gives out
    // of 4 bytes and used 2, so the row becomes "ab" while blanks between characters stay.
    if (c != ' ') used = static_cast<int>(out.size());
  }
  out.resize(static_cast<size_t>(used));
  return out;
}

int VtermScreen::CursorX() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

int VtermScreen::CursorY() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

#endif
