// Built from the configuration program's libraries alone (platform, common,
// config and its own): that it links at all shows those layers need nothing
// of the editor. Run, it reads the shipped settings into the defaults,
// writes them as a settings file in a directory of its own and reads that
// back to the same settings, which also come back unchanged through the
// form pages' fields.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cfgprog/config_file_writer.h"
#include "cfgprog/config_form.h"
#include "cfgprog/config_program.h"
#include "config/config_loader.h"
#include "platform/platform_units.h"

int main() {
  char pattern[] = "/tmp/txqcfg-layers-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (dir == nullptr) return 2;
  setenv("TXQ", dir, 1);
  setenv("XDG_CONFIG_HOME", (std::string(dir) + "/xdg").c_str(), 1);

  ResetMachineUnits();
  ResetConfigProgramUnits();
  const std::string first = ConfigFileText();
  std::string error;
  const bool written = WriteConfigFile(std::string(dir) + "/TXQ.CFG", &error);
  std::error_code ec;
  ResetConfigProgramUnits();
  LoadConfiguration();
  const std::string again = ConfigFileText();
  // Through the form pages' fields and written again: the reader trims the
  // blanks the fields carry and finds the same settings.
  ConfigForm form;
  const bool filled = FillForm(form);
  StoreForm(form);
  const bool rewritten = WriteConfigFile(std::string(dir) + "/TXQ.CFG", &error);
  std::filesystem::remove(std::string(dir) + "/TXQ.DAT", ec);
  ResetConfigProgramUnits();
  LoadConfiguration();
  const std::string throughForm = ConfigFileText();

  std::filesystem::remove_all(dir, ec);
  if (!written) {
    std::fprintf(stderr, "writing TXQ.CFG failed: %s\n", error.c_str());
    return 1;
  }
  if (first != again) {
    std::fprintf(stderr, "the settings read back differ from those written\n");
    return 1;
  }
  if (!filled || !rewritten || throughForm != again) {
    std::fprintf(stderr, "the settings differ after going through the form pages\n");
    return 1;
  }
  std::puts("configuration layers load and write the settings without the editor");
  return 0;
}
