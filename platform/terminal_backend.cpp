#include "platform/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/rescue_writer.h"
#include "platform/speaker.h"
#include "platform/terminal_replies.h"
#include "platform/terminal_restore.h"
#include "platform/visible_text.h"
#include "platform/terminal_text.h"

namespace {

constexpr int kEscapeWaitMs = 25;        // a lone ESC is Esc when nothing follows within this
constexpr int kQueryWaitMs = 200;        // the longest start-up waits for the terminal's answers
constexpr int kReleaseWaitMs = 500;      // the way out waits this long for held keys to be let go,
constexpr int kRepeatWaitMs = 800;       // or this long after a held key's last press or repeat
constexpr int kLongestReleaseWaitMs = 10000;  // but never longer than this
constexpr const char* kKittyFlags = "27";  // disambiguate, event types, all keys as escapes, text

// The alternate screen, then no autowrap, no cursor until the first update,
// and pasted text marked as such (the decoder takes it as typed text).
constexpr const char* kEnterScreen = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h";

bool IsLinuxConsole() {
  const char* t = std::getenv("TERM");
  return t && std::strncmp(t, "linux", 5) == 0;
}

// write() until done; false when the terminal has gone away (EIO after a
// hang-up), which loses the rest.
bool WriteFully(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

// Where the rescue files went, for the message after the terminal is given back.
std::string RescueReportText(const RescueWriteReport& report) {
  std::string text;
  if (!report.written.empty()) {
    const std::string& first = report.written.front();
    const std::string dir = first.substr(0, first.rfind('/'));
    const size_t n = report.written.size();
    text += "txq: " + std::to_string(n) + (n == 1 ? " unsaved page is" : " unsaved pages are") + " kept in " +
            VisibleText(dir) + "\n     (txq --rescue lists them; txq offers to load them at its next start)\n";
  }
  for (const std::string& failed : report.failed)
    text += "txq: could not keep an unsaved page: " + VisibleText(failed) + "\n";
  return text;
}

}  // namespace

TerminalBackend::TerminalBackend() : start_(std::chrono::steady_clock::now()) {}

TerminalBackend::~TerminalBackend() { Close(); }

bool TerminalBackend::Open(std::string* error, int inFd, int outFd) {
  if (open_) return true;
  inFd_ = inFd;
  outFd_ = outFd;
  if (!isatty(inFd_) || !isatty(outFd_)) {
    *error = "needs a terminal: standard input and output must both be one";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (!TerminalCanShowScreen(term)) {
    *error = std::string("the terminal (TERM=") + term + ") cannot show a full screen; txq needs one such as xterm";
    return false;
  }
  if (tcgetattr(inFd_, &saved_) != 0) {
    *error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  raw_ = saved_;
  // Raw: no echo, no line editing, Ctrl-C and Ctrl-Z are keys, and no output
  // processing, so that LF moves straight down (the renderer relies on it).
  cfmakeraw(&raw_);
  raw_.c_cc[VMIN] = 0;
  raw_.c_cc[VTIME] = 0;
  ColourEnvironment env = ColourEnvironmentNow();
  colourChoice_ = ChooseTerminalColours(env, ColourReplies{});
  renderer_.colours = colourChoice_.mode;
  renderer_.scrollByIndex = IsLinuxConsole();
  decoder_.SetLinuxConsole(IsLinuxConsole());
  kitty_ = false;
  decoder_.SetKittyActive(false);
  queried_ = false;
  metaSwitched_ = false;
  foundCursorStyle_ = -1;
  foundPalette_ = FoundPalette{};
  ArmTerminalRestore(inFd_, outFd_, saved_, RestoreBytes());
  open_ = true;
  suspended_ = false;
  TakeTerminal();
  QueryTerminal(ShouldAskAboutColours(env));
  UpdateSize();
  return true;
}

bool IsNumLockKey(const KeyEvent& key) {
  return key.count == 2 && key.bytes[1] == scan::AltN && (key.modifiers & kCtrl) && (key.modifiers & kAlt);
}

bool TerminalCanShowScreen(const char* term) {
  if (!term) return true;  // nothing said: assume the usual
  for (const char* name : {"dumb", "unknown", "emacs", "lpr", "printer", "glasstty"})
    if (std::strcmp(term, name) == 0) return false;
  return true;
}

ColourEnvironment TerminalBackend::ColourEnvironmentNow() const {
  ColourEnvironment env = CurrentColourEnvironment();
  env.setting = colourSetting_;
  return env;
}

void TerminalBackend::SetColours(const ColourChoice& choice) {
  bool hadPalette = colourChoice_.mode == TerminalColours::Palette;
  colourChoice_ = choice;
  renderer_.colours = choice.mode;
  bool palette = choice.mode == TerminalColours::Palette;
  // Before the start-up questions are answered nothing is set yet: the
  // palette goes out with the other modes then.
  if (open_ && !suspended_ && queried_ && palette != hadPalette)
    WriteOut(palette ? VgaPaletteBytes() : GiveBackPaletteBytes(foundPalette_));
  if (open_) SetTerminalRestoreBytes(RestoreBytes());
  InvalidateTerminal(renderer_);
}

std::string TerminalBackend::Report() const {
  std::string s = "Colours: " + std::string(TerminalColoursName(colourChoice_.mode)) + " (" + colourChoice_.reason +
                  ")\n";
  s += kitty_ ? "Keyboard: the kitty keyboard protocol (every key, modifiers alone, the lock states)\n"
              : "Keyboard: legacy sequences and xterm's modifyOtherKeys (no answer to the kitty query)\n";
  s += kitty_ ? "Num Lock: as the terminal reports it\n"
              : std::string("Num Lock: emulated, starts on; ") + kNumLockKeyName + " switches it\n";
  if (metaSwitched_) s += "Alt: xterm's meta key sends ESC while txq runs (switched back at the end)\n";
  return s;
}

std::string TerminalBackend::Summary() const {
  std::string s = std::string("colours: ") + TerminalColoursName(colourChoice_.mode);
  s += kitty_ ? ", keys: kitty" : std::string(", Num Lock: ") + kNumLockKeyName;
  return s;
}

// The bytes that undo everything we set: colours, scroll region, cursor
// shape (as the terminal said it was, else its default) and visibility,
// autowrap, paste marking, the keyboard modes, the palette (as it was found),
// then the alternate screen (kitty keeps one keyboard mode stack per screen,
// so pop first).
std::string TerminalBackend::RestoreBytes() const {
  std::string s = "\x1b[0m\x1b[r\x1b[";
  s += std::to_string(std::max(foundCursorStyle_, 0));
  s += " q\x1b[?25h\x1b[?7h\x1b[?2004l";
  if (queried_) s += kitty_ ? "\x1b[<u" : "\x1b[>4m";
  if (metaSwitched_) s += "\x1b[?1036l";
  if (queried_ && colourChoice_.mode == TerminalColours::Palette) s += GiveBackPaletteBytes(foundPalette_);
  s += "\x1b[?1049l";
  return s;
}

// The modes set once the terminal has answered what it is: kitty: push our
// flags and ask which are in force (the decoder needs to know); otherwise
// xterm's modifyOtherKeys, level 2 (kitty would take it for an error). Then
// the VGA palette, and xterm's meta key sending ESC where it was off.
std::string TerminalBackend::ModeBytes() const {
  if (!queried_) return {};
  std::string s = kitty_ ? std::string("\x1b[>") + kKittyFlags + "u\x1b[?u" : "\x1b[>4;2m";
  if (colourChoice_.mode == TerminalColours::Palette) s += VgaPaletteBytes();
  if (metaSwitched_) s += "\x1b[?1036h";
  return s;
}

void TerminalBackend::TakeTerminal() {
  tcsetattr(inFd_, TCSADRAIN, &raw_);
  WriteOut(kEnterScreen + ModeBytes());
  InvalidateTerminal(renderer_);
}

void TerminalBackend::GiveBackTerminal() {
  WriteOut(RestoreBytes());
  tcsetattr(inFd_, TCSADRAIN, &saved_);
}

void TerminalBackend::WriteOut(const std::string& bytes) {
  if (!WriteFully(outFd_, bytes.data(), bytes.size())) hungUp_ = true;
}

// Asks for the kitty keyboard protocol and, when told to, about colours,
// then for the device attributes that every terminal answers: a DA answer
// before any other answer means the terminal has not got what was asked.
// Keys typed meanwhile are kept for the decoder.
// Reads the terminal's answers until the one to a DA request (or a short
// wait runs out). Returns what was read that is not an answer: keys typed
// meanwhile.
std::string TerminalBackend::ReadRepliesUntilDeviceAttributes(TerminalReplies* replies) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQueryWaitMs);
  while (!replies->deviceAttributes && !hungUp_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{inFd_, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) break;
    char buf[256];
    ssize_t n = read(inFd_, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    TakeTerminalReplies(&got, replies);
  }
  return got;
}

// Also asks what is to be given back at the end (the cursor style, the
// meta key's mode, the palette when it may be set); the console would show
// those questions as text. The modes are set once the answers are in.
void TerminalBackend::QueryTerminal(bool askColours) {
  const bool console = IsLinuxConsole();
  std::string questions;
  if (askColours) {
    questions += ColourQueryBytes();
  } else if (colourChoice_.mode == TerminalColours::Palette && !console) {
    questions += PaletteQueryBytes();  // chosen by hand: its entries are still given back
  }
  if (!console) questions += FoundStateQueryBytes();
  WriteOut(questions + "\x1b[?u\x1b[c");
  TerminalReplies replies;
  std::string got = ReadRepliesUntilDeviceAttributes(&replies);
  if (replies.kitty) EnableKittyKeyboard();
  foundCursorStyle_ = replies.cursorStyle;
  foundPalette_ = replies.palette;
  metaSwitched_ = replies.metaSendsEscape == 2;
  if (askColours) {
    replies.colours.asked = replies.deviceAttributes;
    SetColours(ChooseTerminalColours(ColourEnvironmentNow(), replies.colours));
  }
  queried_ = true;
  WriteOut(ModeBytes());
  SetTerminalRestoreBytes(RestoreBytes());
  FeedDecoder(got);
}

void TerminalBackend::EnableKittyKeyboard() {
  if (kitty_) return;
  kitty_ = true;
  decoder_.SetKittyActive(true);
  if (!queried_) return;  // the flags go out with the other modes
  // An answer after the start-up wait: modifyOtherKeys is on by now. Undo
  // it, push our flags and ask again: the answer tells the decoder which
  // flags are in force.
  WriteOut(std::string("\x1b[>4m\x1b[>") + kKittyFlags + "u\x1b[?u");
  SetTerminalRestoreBytes(RestoreBytes());
}

// kitty reports the release of every key: one still held when the keyboard
// mode is popped would arrive as text at the shell's prompt, and so would
// each of its repeats. Waits for those releases as long as a held key keeps
// being reported (a first repeat comes only after the keyboard's repeat
// delay); a key whose release went elsewhere ends the wait soon. Then drops
// whatever else is waiting.
void TerminalBackend::WaitForReleases() {
  const int64_t start = NowMs();
  ReadAvailable();
  while (decoder_.KeysDown() && !hungUp_) {
    int64_t deadline = std::min(start + kLongestReleaseWaitMs,
                                std::max(start + kReleaseWaitMs, lastHeldEventMs_ + kRepeatWaitMs));
    int64_t left = deadline - NowMs();
    if (left <= 0) break;
    pollfd p{inFd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    if (!(p.revents & POLLIN)) break;  // gone away: nothing more will come
    ReadAvailable();
  }
  ready_.clear();
  tcflush(inFd_, TCIFLUSH);
}

// The terminal may report a key with the protocol's flags until it has read
// the bytes that pop them: a DA request after those bytes marks the point,
// and everything up to its answer is dropped, still in raw mode.
void TerminalBackend::GiveBackKittyTerminal() {
  WriteOut(RestoreBytes() + "\x1b[c");
  TerminalReplies replies;
  ReadRepliesUntilDeviceAttributes(&replies);
  tcsetattr(inFd_, TCSAFLUSH, &saved_);
}

void TerminalBackend::Close() {
  if (!open_) return;
  SpeakerClose();
  if (!suspended_ && kitty_) {
    WaitForReleases();
    GiveBackKittyTerminal();
  } else if (!suspended_) {
    GiveBackTerminal();
  }
  SetChildRunning(false);
  DisarmTerminalRestore();
  open_ = false;
}

void TerminalBackend::UpdateSize() {
  winsize ws{};
  int cols = 80, rows = 25;
  if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  }
  SetTerminalSize(renderer_, cols, rows);
}

void TerminalBackend::HandleSignals() {
  if (TakeContinued() && open_ && !suspended_) {
    // Stopped from outside and continued: the terminal was given back meanwhile.
    TakeTerminal();
    UpdateSize();
    Present();
  }
  if (TakeWindowChanged() && open_ && !suspended_) {
    UpdateSize();
    Present();
  }
}

void TerminalBackend::Present() {
  if (!open_ || suspended_) return;
  SetIceColours(gMachine.iceColours);
  RenderFrame(renderer_, CurrentScreenFrame(), &output_);
  ClearScrollHints();
  if (output_.empty()) return;
  WriteOut(output_);
  output_.clear();
}

// One byte at a time, so that each decoded input knows the bytes that made it.
void TerminalBackend::FeedDecoder(const std::string& bytes) {
  for (char c : bytes) {
    decoder_.Feed(std::string_view(&c, 1));
    rawPending_.push_back(c);
    DrainDecoder();
  }
}

void TerminalBackend::DrainDecoder() {
  DecodedInput in;
  bool any = false;
  while (decoder_.Next(&in)) {
    ready_.push_back(ReadyInput{in, rawPending_});
    any = true;
  }
  if (any) rawPending_.clear();
  if (decoder_.HeldKeyEvents() != heldKeyEvents_) {
    heldKeyEvents_ = decoder_.HeldKeyEvents();
    lastHeldEventMs_ = NowMs();
  }
  if (!decoder_.Pending()) {
    pendingSinceMs_ = -1;
    if (!any && !rawPending_.empty()) {
      NoteIgnoredInput(rawPending_);  // swallowed (a reply, an unknown sequence, a character with no PC code)
      rawPending_.clear();
    }
  } else if (pendingSinceMs_ < 0) {
    pendingSinceMs_ = NowMs();
  }
}

void TerminalBackend::ReadAvailable() {
  for (;;) {
    pollfd p{inFd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    // A hung-up terminal: what it sent before is read first.
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) hungUp_ = true;
    if (!(p.revents & POLLIN)) return;
    char buf[1024];
    ssize_t n = read(inFd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) hungUp_ = true;
    if (n <= 0) return;
    FeedDecoder(std::string(buf, static_cast<size_t>(n)));
  }
}

int TerminalBackend::EscapeWaitMs() {
  if (pendingSinceMs_ < 0) return -1;
  return static_cast<int>(std::max<int64_t>(0, pendingSinceMs_ + kEscapeWaitMs - NowMs()));
}

void TerminalBackend::ExpireEscape() {
  if (!decoder_.Pending() || EscapeWaitMs() > 0) return;
  decoder_.Expire();
  DrainDecoder();
  pendingSinceMs_ = -1;
  rawPending_.clear();
}

void TerminalBackend::Apply(const ReadyInput& r) {
  const DecodedInput& in = r.input;
  switch (in.kind) {
    case DecodedInput::Kind::Key:
      if (!kitty_ && IsNumLockKey(in.key)) {
        // The terminal keeps Num Lock to itself: this key stands for it.
        SetLockKeys(gBios.locks ^ kNumLock, kNumLock);
        break;
      }
      if (renderer_.tooSmallCols != 0) {
        KeyWhileTooSmall(in.key);
        break;
      }
      tooSmallEscapes_ = 0;
      DeliverKey(in.key, r.raw);
      break;
    case DecodedInput::Kind::HeldModifiers: SetHeldModifiers(in.value); break;
    case DecodedInput::Kind::Locks:
      // The terminal knows Num and Caps Lock; Scroll Lock stays ours.
      SetLockKeys(in.value, kNumLock | kCapsLock);
      break;
    case DecodedInput::Kind::CapsKeyHeld: SetKeyboardFlags2(in.value ? kCapsKeyHeld : 0, kCapsKeyHeld); break;
    case DecodedInput::Kind::KittySupported: EnableKittyKeyboard(); break;
  }
}

// While the terminal is too small nothing can be seen, so keys do not reach
// the program; Esc twice in a row ends it.
void TerminalBackend::KeyWhileTooSmall(const KeyEvent& key) {
  if (key.count != 1 || key.bytes[0] != 27) {
    tooSmallEscapes_ = 0;
    return;
  }
  if (++tooSmallEscapes_ < 2) return;
  // The pages cannot be saved from here: their rescue copies are written,
  // and the user is told where they are.
  const RescueWriteReport rescued = WriteRescuesNow();
  Close();
  const std::string text =
      "txq: ended with Esc twice while the terminal was too small\n" + RescueReportText(rescued);
  std::fputs(text.c_str(), stderr);
  std::exit(1);
}

// One key at a time: the program sees the keyboard flags as they were when
// each key came, and the raw bytes kept for the key viewer belong to the key
// at the front of the buffer.
bool TerminalBackend::Deliver(bool flagsOnly) {
  bool any = false;
  while (!ready_.empty()) {
    bool isKey = ready_.front().input.kind == DecodedInput::Kind::Key;
    if (isKey && flagsOnly) break;
    ReadyInput r = std::move(ready_.front());
    ready_.pop_front();
    Apply(r);
    any = true;
    if (isKey) break;
  }
  return any;
}

bool TerminalBackend::WaitForInput(int ms) {
  if (!open_) {
    poll(nullptr, 0, ms);
    return true;
  }
  pollfd p[2] = {{inFd_, POLLIN, 0}, {TerminalSignalFd(), POLLIN, 0}};
  int r = poll(p, p[1].fd >= 0 ? 2 : 1, ms);
  if (r <= 0) return true;
  // A terminal that has gone away never sends anything again.
  return !(p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !hungUp_;
}

void TerminalBackend::PollInput(int timeoutMs) {
  if (!open_) return;
  const bool forever = timeoutMs < 0;
  int64_t deadline = NowMs() + std::max(0, timeoutMs);
  for (;;) {
    HandleSignals();
    ReadAvailable();
    ExpireEscape();
    if (Deliver(false)) return;
    if (hungUp_) EndAfterHangUp();
    int64_t now = NowMs();
    if (!forever && now >= deadline) return;
    int wait = forever ? -1 : static_cast<int>(deadline - now);
    int esc = EscapeWaitMs();
    if (esc >= 0) wait = wait < 0 ? esc : std::min(wait, esc);
    if (!WaitForInput(wait)) EndAfterHangUp();
  }
}

// Input keeps being read while the time passes, so the keyboard flags stay
// live and a lone ESC is settled; keys wait for the next poll.
void TerminalBackend::Sleep(int ms) {
  int64_t deadline = NowMs() + std::max(0, ms);
  for (;;) {
    if (open_) {
      HandleSignals();
      ReadAvailable();
      ExpireEscape();
      Deliver(true);
      if (hungUp_) EndAfterHangUp();
    }
    int64_t now = NowMs();
    if (now >= deadline) return;
    int wait = static_cast<int>(deadline - now);
    int esc = open_ ? EscapeWaitMs() : -1;
    if (esc >= 0) wait = std::min(wait, std::max(esc, 1));
    if (!WaitForInput(wait)) EndAfterHangUp();
  }
}

int64_t TerminalBackend::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

int64_t TerminalBackend::TimeOfDayMs() {
  using namespace std::chrono;
  auto now = system_clock::now();
  time_t t = system_clock::to_time_t(now);
  tm local{};
  localtime_r(&t, &local);
  int64_t ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

void TerminalBackend::SetIceColours(bool on) {
  if (renderer_.iceColours == on) return;
  renderer_.iceColours = on;
  InvalidateTerminal(renderer_);
}

void TerminalBackend::Tone(int hz) { SpeakerTone(hz); }

void TerminalBackend::Bell() {
  if (open_ && !suspended_) WriteOut("\a");
}

int TerminalBackend::MaxTextRows() {
  HandleSignals();
  if (renderer_.termRows >= 50) return 50;
  if (renderer_.termRows >= 43) return 43;
  return 25;
}

void TerminalBackend::Suspend(const TextLines& banner) {
  if (!open_ || suspended_) return;
  Present();
  SpeakerTone(0);
  // As on the way out: with the kitty protocol a key still held (the Alt of
  // Alt-Z) would reach the child as text once the protocol is popped.
  if (kitty_) {
    WaitForReleases();
    GiveBackKittyTerminal();
  } else {
    GiveBackTerminal();
  }
  suspended_ = true;
  SetChildRunning(true);
  WriteOut(ClearedTerminalText(banner));
}

void TerminalBackend::Resume() {
  if (!open_ || !suspended_) return;
  SetChildRunning(false);
  suspended_ = false;
  // Modifier keys pressed or let go meanwhile went to the child.
  decoder_.Reset();
  decoder_.SetKittyActive(kitty_);
  rawPending_.clear();
  pendingSinceMs_ = -1;
  ReleaseHeldKeys();
  TakeTerminal();
  UpdateSize();
  Present();
}

void TerminalBackend::Halt(int code) {
  Close();
  std::exit(code);
}
