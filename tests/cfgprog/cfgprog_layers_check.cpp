// Built from the configuration program's libraries alone (platform, common,
// config and its own): that it links at all shows those layers need nothing
// of the editor. Run, it reads the shipped settings into the defaults,
// writes them as a settings file in a directory of its own and reads that
// back to the same settings.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cfgprog/config_file_writer.h"
#include "config/config_loader.h"
#include "config/config_units.h"
#include "core/common/common_units.h"
#include "platform/platform_units.h"

namespace {

void ResetConfigProgramUnits() {
  ResetMachineUnits();
  ResetUnitList(CommonUnits());
  ResetUnitList(ConfigUnits());
}

}  // namespace

int main() {
  char pattern[] = "/tmp/txqcfg-layers-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) return 2;
  setenv("TXQ", dir, 1);
  setenv("XDG_CONFIG_HOME", (std::string(dir) + "/xdg").c_str(), 1);

  ResetConfigProgramUnits();
  const std::string first = ConfigFileText();
  std::string error;
  const bool written = WriteConfigFile(std::string(dir) + "/TXQ.CFG", &error);
  ResetConfigProgramUnits();
  LoadConfiguration();
  const std::string again = ConfigFileText();

  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (!written) {
    std::fprintf(stderr, "writing TXQ.CFG failed: %s\n", error.c_str());
    return 1;
  }
  if (first != again) {
    std::fprintf(stderr, "the settings read back differ from those written\n");
    return 1;
  }
  std::puts("configuration layers load and write the settings without the editor");
  return 0;
}
