/*
 * Gives the configuration program a private home directory, points the TXQ and XDG_CONFIG_HOME
 * variables at it, and drives the program through a HeadlessSession. The constructor records each
 * variable's earlier state before overwriting it. The destructor first finishes the session, then
 * restores the variables and deletes the directory. Keys sends a script to the machine and blocks
 * until the program waits for input again.
 */
#include "tests/support/config_program_harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "cfgprog/config_program.h"
#include "tests/support/editor_harness.h"

namespace fs = std::filesystem;

namespace {

// Records both whether the variable was set and its value, so that an empty value can be told
// apart from an absent one.
void Remember(const char* name, std::string& value, bool& had) {
  const char* old = std::getenv(name);
  had = old != nullptr;
  if (old) value = old;
}

// Puts the variable back as Remember found it: the old value if it had one, otherwise no variable
// at all.
void GiveBack(const char* name, const std::string& value, bool had) {
  if (had)
    setenv(name, value.c_str(), 1);
  else
    unsetenv(name);
}

}  // namespace

ConfigProgramHarness::ConfigProgramHarness(bool shippedConfig, HeadlessBackend* machine) : session_(machine) {
  char tmpl[] = "/tmp/txqcfg-home-XXXXXX";
  // mkdtemp replaces the trailing X's in tmpl with a unique name and creates the directory; home_
  // keeps that name.
  home_ = mkdtemp(tmpl);
  std::error_code ec;
  if (shippedConfig) {
    // A copy error is stored in ec instead of being thrown.
    fs::copy_file(fs::path(TXQ_SOURCE_DIR) / "data" / "TXQ.CFG", fs::path(home_) / "TXQ.CFG", ec);
    SetOldStamp("TXQ.CFG");
  }
  // Both variables must be recorded before the setenv calls below overwrite them.
  Remember("TXQ", oldTxq_, hadTxq_);
  Remember("XDG_CONFIG_HOME", oldXdg_, hadXdg_);
  setenv("TXQ", home_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_ + "/xdg").c_str(), 1);
}

ConfigProgramHarness::~ConfigProgramHarness() {
  // The program is finished before its environment and home directory are taken away.
  session_.Finish();
  GiveBack("TXQ", oldTxq_, hadTxq_);
  GiveBack("XDG_CONFIG_HOME", oldXdg_, hadXdg_);
  std::error_code ec;
  fs::remove_all(home_, ec);
}

void ConfigProgramHarness::SetOldStamp(const std::string& name) const {
  // A moment in 2020: a file written by the program later never has it.
  struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
  // Flags 0 set both the access and the modification time on the file itself; Path always gives an
  // absolute name, so AT_FDCWD plays no part.
  utimensat(AT_FDCWD, Path(name).c_str(), times, 0);
}

void ConfigProgramHarness::Start(std::vector<std::string> args) {
  // args is captured by value, so the session still has its own copy after Start returns.
  session_.Start([args] { return RunConfigProgram(args); });
}

bool ConfigProgramHarness::Keys(std::string_view keys) {
  SendKeys(session_.machine(), keys);
  return session_.WaitUntilWaiting();
}

bool ConfigProgramHarness::Key(uint8_t scan) { return Keys(Ext(scan)); }

std::string ConfigProgramHarness::ReadHomeFile(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ConfigProgramHarness::WriteHomeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  SetOldStamp(name);
}

// Drops trailing blanks only; blanks at the start of the row are kept.
std::string ConfigProgramHarness::Trimmed(int y) const {
  std::string s = ScreenRowText(y);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
