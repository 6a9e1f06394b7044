// The whole editor running on the headless machine, with a home directory of
// its own: start it, type keys, wait until it waits for the next key, read
// the screen and the page.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/assembly/run_editor.h"
#include "platform/headless_session.h"
#include "platform/key_codes.h"

// A key script as bytes: ordinary keys as themselves, an extended key as 0
// followed by its scan code (Ext builds one).
std::string Ext(uint8_t scan);
void SendKeys(HeadlessBackend& machine, std::string_view keys, uint8_t modifiers = 0);

class EditorHarness {
 public:
  // A temporary home directory holding the intro screen, the settings and
  // the help file, named by TXQ, with the rescue directory under it
  // (XDG_STATE_HOME is home/state) and the user's configuration directory
  // beside it (XDG_CONFIG_HOME is home/config).
  // machine: the headless machine to run on instead of the session's own.
  explicit EditorHarness(HeadlessBackend* machine = nullptr);
  // Ends the editor, gives TXQ and the current directory back and removes
  // the home directory.
  ~EditorHarness();

  // Before Start: leave the intro screen out of the home directory.
  void RemoveIntro();
  void Start(std::vector<std::string> args = {}, std::function<void()> configure = {},
             std::function<void()> beforeLoop = {});

  HeadlessSession& session() { return session_; }
  HeadlessBackend& machine() { return session_.machine(); }
  const std::string& home() const { return home_; }

  // Types the keys and waits until the editor waits again (false once it has ended).
  bool Keys(std::string_view keys, uint8_t modifiers = 0);
  bool Key(uint8_t scan, uint8_t modifiers = 0);
  // Puts the cursor at column x of the current row with Home and Right.
  void ToColumn(int x);

  std::string Row(int y) const { return ScreenRowText(y); }
  std::string Text(int x, int y, int n) const { return ScreenText(x, y, n); }
  // Row y without its trailing blanks.
  std::string Trimmed(int y) const;
  int CursorCol() const;
  int CursorRow() const;
  // Ends the editor (a program still waiting is halted) and returns its exit code.
  int Finish() { return session_.Finish(); }

 private:
  HeadlessSession session_;
  std::string home_;
  std::string oldTxq_;
  bool hadTxq_ = false;
  std::string oldState_;
  bool hadState_ = false;
  std::string oldConfig_;
  bool hadConfig_ = false;
  std::string oldCwd_;
};
