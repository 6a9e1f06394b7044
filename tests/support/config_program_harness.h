// The configuration program running on the headless machine with a home
// directory of its own: start it, type keys, wait until it waits for the
// next key, read the screen and the files it wrote.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_session.h"
#include "platform/key_codes.h"

class ConfigProgramHarness {
 public:
  // A temporary home directory (named by TXQ, with the user configuration
  // directory inside it), holding the shipped TXQ.CFG unless told otherwise.
  // machine: the headless machine to run on instead of the session's own.
  explicit ConfigProgramHarness(bool shippedConfig = true, HeadlessBackend* machine = nullptr);
  // Ends the program, gives the environment back and removes the directory.
  ~ConfigProgramHarness();

  void Start(std::vector<std::string> args = {});
  // Types the keys (an extended key as 0 and its scan code, see Ext) and
  // waits until the program waits again; false once it has ended.
  bool Keys(std::string_view keys);
  bool Key(uint8_t scan);
  bool Ended() { return session_.Ended(); }
  // Ends the program (one still waiting is halted); its exit code.
  int Finish() { return session_.Finish(); }

  HeadlessSession& session() { return session_; }
  const std::string& home() const { return home_; }
  std::string Path(const std::string& name) const { return home_ + "/" + name; }
  std::string ReadHomeFile(const std::string& name) const;
  // Writes the file with an old stamp, so that whatever the program writes
  // there later has another.
  void WriteHomeFile(const std::string& name, const std::string& bytes) const;
  void SetOldStamp(const std::string& name) const;

  // Screen row y without its trailing blanks; part of a row.
  std::string Trimmed(int y) const;
  std::string Text(int x, int y, int n) const { return ScreenText(x, y, n); }

 private:
  HeadlessSession session_;
  std::string home_;
  std::string oldTxq_, oldXdg_;
  bool hadTxq_ = false, hadXdg_ = false;
};
