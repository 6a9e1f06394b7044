/*
 * Runs the whole editor on a headless machine inside a private home directory that holds copies of
 * the shipped data files. TXQ, XDG_STATE_HOME and XDG_CONFIG_HOME are pointed into that directory.
 * The destructor puts each variable back as it was, or removes it if it was not set, and also
 * restores the current directory. Key scripts use 0 followed by a scan code for an extended key.
 * SendKeys turns a script into machine key events, and Keys then waits until the editor is waiting
 * for input again.
 */
#include "tests/support/editor_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/screen_access.h"

namespace fs = std::filesystem;

// The initializer list keeps the leading zero byte, which a C string literal would treat as its
// end.
std::string Ext(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

// Each 0 joins with the next byte to form one extended key, so "a" + Ext(72) sends PlainKey('a')
// and then ExtendedKey(72); a 0 in the last position is sent as plain key 0. Every key carries the
// same modifiers.
void SendKeys(HeadlessBackend& machine, std::string_view keys, uint8_t modifiers) {
  for (size_t i = 0; i < keys.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(keys[i]);
    if (b == 0 && i + 1 < keys.size()) {
      machine.Key(ExtendedKey(static_cast<uint8_t>(keys[++i]), modifiers));
    } else {
      machine.Key(PlainKey(b, modifiers));
    }
  }
}

EditorHarness::EditorHarness(HeadlessBackend* machine) : session_(machine) {
  char tmpl[] = "/tmp/txq-home-XXXXXX";
  home_ = mkdtemp(tmpl);
  std::error_code ec;
  // A file missing from the source data stays missing here too; the error stays in ec.
  for (const char* file : {"TxqIntro.bin", "TXQ.CFG", "TXQ.HLP"}) fs::copy_file(fs::path(TXQ_SOURCE_DIR) / "data" / file, fs::path(home_) / file, ec);
  if (const char* old = std::getenv("TXQ")) {
    hadTxq_ = true;
    oldTxq_ = old;
  }
  setenv("TXQ", home_.c_str(), 1);
  // Rescue files go into the home directory too, never the user's own.
  if (const char* old = std::getenv("XDG_STATE_HOME")) {
    hadState_ = true;
    oldState_ = old;
  }
  setenv("XDG_STATE_HOME", (home_ + "/state").c_str(), 1);
  // So is the configuration directory looked in for the user's own files.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadConfig_ = true;
    oldConfig_ = old;
  }
  setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
  // Recorded so the destructor can return to this directory whatever the run did with it.
  oldCwd_ = fs::current_path(ec).string();
}

EditorHarness::~EditorHarness() {
  // The editor is ended before the variables and the directory it uses are changed.
  session_.Finish();
  if (hadTxq_)
    setenv("TXQ", oldTxq_.c_str(), 1);
  else
    unsetenv("TXQ");
  if (hadState_)
    setenv("XDG_STATE_HOME", oldState_.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
  if (hadConfig_)
    setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::error_code ec;
  // Leaves the home directory before deleting it, in case the run left the current directory
  // inside it.
  fs::current_path(oldCwd_, ec);
  fs::remove_all(home_, ec);
}

void EditorHarness::RemoveIntro() {
  std::error_code ec;
  // Removing a file that is already gone is not an error here.
  fs::remove(fs::path(home_) / "TxqIntro.bin", ec);
}

void EditorHarness::Start(std::vector<std::string> args, std::function<void()> configure,
                          std::function<void()> beforeLoop) {
  // The lambda copies the arguments and both callbacks; they reach RunEditor through EditorOptions
  // when the session runs it.
  session_.Start([args, configure, beforeLoop] {
    EditorOptions options;
    options.configure = configure;
    options.beforeLoop = beforeLoop;
    return RunEditor(args, options);
  });
}

bool EditorHarness::Keys(std::string_view keys, uint8_t modifiers) {
  SendKeys(machine(), keys, modifiers);
  return session_.WaitUntilWaiting();
}

bool EditorHarness::Key(uint8_t scan, uint8_t modifiers) { return Keys(Ext(scan), modifiers); }

// Home goes to column 1, then x-1 Rights follow: x=5 sends Home and 4 Rights, and any x up to 1
// sends Home alone. All the keys go in one Keys call, so there is only one wait.
void EditorHarness::ToColumn(int x) {
  std::string keys = Ext(scan::Home);
  for (int i = 1; i < x; ++i) keys += Ext(scan::Right);
  Keys(keys);
}

std::string EditorHarness::Trimmed(int y) const {
  std::string s = Row(y);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

int EditorHarness::CursorCol() const { return CursorX(); }
int EditorHarness::CursorRow() const { return CursorY(); }
