// The real terminal: raw mode, the alternate screen, UTF-8 glyphs and colour
// escapes for the screen memory (TerminalRenderer), and the key decoder for
// its input.
#pragma once
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "platform/backend.h"
#include "platform/key_decoder.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_renderer.h"

struct TerminalReplies;

// False for a TERM that names a terminal without cursor addressing (dumb,
// unknown, ...); true when TERM is not set.
bool TerminalCanShowScreen(const char* term);

// Ctrl-Alt-N: the key that toggles Num Lock where the terminal does not
// report it (everywhere but the kitty keyboard protocol).
bool IsNumLockKey(const KeyEvent& key);
inline constexpr const char kNumLockKeyName[] = "Ctrl-Alt-N";

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  // Takes over the terminal on stdin/stdout (or the descriptors given); false
  // with a message when there is none.
  bool Open(std::string* error, int inFd = 0, int outFd = 1);
  // Gives the terminal back as it was found.
  void Close();

  void Present() override;
  void PollInput(int timeoutMs) override;
  int64_t NowMs() override;
  int64_t TimeOfDayMs() override;
  void Sleep(int ms) override;
  void Tone(int hz) override;
  void Bell() override;
  int MaxTextRows() override;
  bool CanRunShell() override { return open_; }
  void Suspend(const TextLines& banner) override;
  void Resume() override;
  [[noreturn]] void Halt(int code) override;

  bool kittyKeyboard() const { return kitty_; }
  const ColourChoice& colourChoice() const { return colourChoice_; }
  // The TERMINALCOLOURS setting, given before Open: a mode by name or AUTO.
  void SetColourSetting(std::string setting) { colourSetting_ = std::move(setting); }
  // Changes the way colours are sent (setting the palette or giving it back); repaints.
  void SetColours(const ColourChoice& choice);
  // Lines that say how the terminal is used and why: the colour mode and the keyboard.
  std::string Report() const;
  // The same in a few words, for a title line.
  std::string Summary() const;
  // The blink bit as a bright background instead of blinking; repaints.
  void SetIceColours(bool on);

 private:
  struct ReadyInput {
    DecodedInput input;
    std::string raw;  // the bytes that made it
  };

  void TakeTerminal();
  void GiveBackTerminal();
  std::string ReadRepliesUntilDeviceAttributes(TerminalReplies* replies);
  void QueryTerminal(bool askColours);
  void WaitForReleases();
  void GiveBackKittyTerminal();
  void KeyWhileTooSmall(const KeyEvent& key);
  void EnableKittyKeyboard();
  std::string RestoreBytes() const;
  std::string ModeBytes() const;
  void WriteOut(const std::string& bytes);
  void UpdateSize();
  void HandleSignals();
  // Reads what the terminal has sent so far, without waiting.
  void ReadAvailable();
  void FeedDecoder(const std::string& bytes);
  void DrainDecoder();
  void ExpireEscape();
  // Applies waiting inputs in order; stops after the first key unless
  // flagsOnly, which stops before it. True when anything was applied.
  bool Deliver(bool flagsOnly);
  void Apply(const ReadyInput& in);
  // Waits up to ms for input or a signal; false on a hang-up.
  bool WaitForInput(int ms);
  int EscapeWaitMs();

  int inFd_ = 0, outFd_ = 1;
  bool open_ = false;
  bool suspended_ = false;
  bool kitty_ = false;
  bool hungUp_ = false;
  bool queried_ = false;       // the start-up questions are answered (or given up) and the modes set
  bool metaSwitched_ = false;  // xterm's meta-sends-escape was off and we switched it on
  int foundCursorStyle_ = -1;  // the cursor style the terminal had (DECSCUSR), -1 unknown
  FoundPalette foundPalette_;  // the palette entries the terminal had
  uint32_t heldKeyEvents_ = 0;     // the decoder's count of presses and repeats of held keys, when last seen
  int64_t lastHeldEventMs_ = -1;   // when that count last changed
  ColourChoice colourChoice_;
  std::string colourSetting_;
  ColourEnvironment ColourEnvironmentNow() const;
  int tooSmallEscapes_ = 0;  // Esc presses in a row while the terminal is too small
  termios saved_{};
  termios raw_{};
  TerminalRenderer renderer_;
  KeyDecoder decoder_;
  std::string output_;
  std::string rawPending_;  // bytes fed to the decoder that have not made an input yet
  std::deque<ReadyInput> ready_;
  int64_t pendingSinceMs_ = -1;  // when the decoder started holding bytes back
  std::chrono::steady_clock::time_point start_;
};
