// A fresh machine and editor defaults with the home directory in a temporary
// directory of its own (the environment variables TXQ and XDG_CONFIG_HOME
// point there while the test runs and are restored afterwards).
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/config_keys.h"
#include "config/config_loader.h"
#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "editor/assembly/units.h"
#include "editor/core/page_store.h"
#include "tests/support/machine_fixture.h"

class ConfigTest : public MachineTest {
 protected:
  // Fresh settings before the members of a derived fixture take their
  // snapshot of them; SetUp resets them again once the home directory is set.
  ConfigTest() { ResetUnits(); }

  void SetUp() override {
    MachineTest::SetUp();
    char pattern[] = "/tmp/txq-config-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    SaveEnv("TXQ", savedTxq_);
    SaveEnv("XDG_CONFIG_HOME", savedXdg_);
    setenv("TXQ", dir_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir_ + "/xdg").c_str(), 1);
    // After the environment points at the test's home directory: the
    // settings' defaults take their home directory from it.
    ResetProgramUnits();
  }

  void TearDown() override {
    RestoreEnv("TXQ", savedTxq_);
    RestoreEnv("XDG_CONFIG_HOME", savedXdg_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    ResetProgramUnits();
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  std::string ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // Sets a file's modification time to a number of seconds after a fixed
  // moment in 2020.
  void SetFileTime(const std::string& name, int seconds) const {
    struct timespec times[2] = {{1600000000 + seconds, 0}, {1600000000 + seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
  }

  std::string dir_;

 private:
  static void SaveEnv(const char* name, std::optional<std::string>& saved) {
    const char* value = getenv(name);
    if (value) saved = value;
  }
  static void RestoreEnv(const char* name, const std::optional<std::string>& saved) {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> savedTxq_, savedXdg_;
};

// One setting as a text: flags "on"/"off", numbers and colours in decimal,
// texts in brackets.
inline std::string SettingText(const ConfigKey& key) {
  switch (key.kind) {
    case ConfigKind::Flag: return gEditor.*key.flag ? "on" : "off";
    case ConfigKind::Number:
    case ConfigKind::LoadMode:
    case ConfigKind::ClearMode: return std::to_string(gEditor.*key.number);
    case ConfigKind::Colour: return std::to_string(gEditor.*key.colour);
    case ConfigKind::Text: return "[" + gEditor.*key.text + "]";
  }
  return {};
}

inline std::string SettingText(const std::string& keyName) {
  const ConfigKey* key = FindConfigKey(ConfigKeyIndex(keyName));
  return key ? SettingText(*key) : "<no such key>";
}

// Every configured setting as "KEY=value" lines, to compare whole sets.
inline std::string SettingsDump() {
  std::string out;
  for (const ConfigKey& key : ConfigKeys()) out += std::string(key.name) + "=" + SettingText(key) + "\n";
  return out;
}
