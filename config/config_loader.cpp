#include "config/config_loader.h"

#include <sys/stat.h>


#include "config/bbs_code_list.h"
#include "config/compiled_settings.h"
#include "config/config_keys.h"
#include "config/config_warning.h"
#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "platform/file_read.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"

ConfigState gConfig;

void ResetConfigState() { gConfig = ConfigState{}; }

namespace {

constexpr char kConfigName[] = "TXQ.CFG";
constexpr int kScreenWidth = 80;

// Writes a message at column 1 of the status row in the status colours and
// clears the rest of the row. Written cell by cell: a full-width text must not
// wrap and scroll the screen.
void ShowStatusMessage(std::string_view text) {
  // The status row is the last row of the text mode.
  int row = gScreen.rows;
  uint8_t attr = AttrOf(gEditor.STATFG, gEditor.STATBG);
  for (int x = 1; x <= kScreenWidth; ++x) {
    size_t i = static_cast<size_t>(x - 1);
    PutCell(x, row, MakeCell(i < text.size() ? static_cast<uint8_t>(text[i]) : ' ', attr));
  }
}

// The message with name in the middle, the name shortened from the left when
// the whole would not fit on the row, so that the request for a key stays
// visible.
std::string MessageWithName(std::string_view before, std::string name, std::string_view after) {
  size_t room = kScreenWidth - before.size() - after.size();
  if (name.size() > room) name = "..." + name.substr(name.size() - (room - 3));
  return std::string(before) + name + std::string(after);
}

void ShowMessageAndWait(const std::string& text) {
  ShowStatusMessage(text);
  Bell();
  ReadKey();
}

// The end of a load that produced settings: the settings that other state is
// copied from at start-up take effect, and the BBS code list and the pick
// list are read.
void FinishLoad() {
  LoadBbsCodes();
  if (gEditor.SAVEPICKLIST) LoadPickList();
  TakeMenuColoursFromSettings();
  gPageFill.DefaultFore = gEditor.DEFAULTFG;
  gPageFill.DefaultBack = gEditor.DEFAULTBG;
  // The page fill and the character set start from these settings too;
  // without this page 1 would be filled in the built-in colours whatever the
  // file says.
  gPageFill.BlankFore = gEditor.DEFAULTFG;
  gPageFill.BlankBack = gEditor.DEFAULTBG;
  gCharSet.CurrentCharSet = gEditor.DEFAULTCHARSET;
}

}  // namespace

std::string ImportFileName(const std::vector<std::string>& args) {
  std::string name;
  for (const std::string& arg : args)
    if (UpCaseText(arg.substr(0, 8)) == "/IMPORT=" && arg.size() > 8) name = arg.substr(8);
  return name;
}

std::string ConfigFilePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return HomeFileForRead(name);
}

int64_t FileStamp(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

ConfigLine ApplyConfigLine(std::string_view line) {
  // Only a ";" in the very first column makes a comment.
  if (line.empty() || line[0] == ';' || TrimText(line).empty()) return ConfigLine::Ignored;
  size_t eq = line.find('=');
  std::string_view key = eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
  int index = ConfigKeyIndex(UpCaseText(TrimText(key)));
  if (index == 0) return ConfigLine::UnknownKey;
  StoreConfigValue(*FindConfigKey(index), line.substr(eq + 1));
  return ConfigLine::Stored;
}

int ApplyConfigText(std::string_view text, bool warn) {
  // A Ctrl-Z ends a text file written on DOS. Lines are taken whole, with
  // no limit of 255 characters: a directory may itself be 255 characters
  // long, and its key comes in front of it.
  text = text.substr(0, text.find('\x1A'));
  int unknown = 0;
  std::vector<std::string> firstUnknown;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // CR LF, and the CR CR LF that a CR LF file gets from being copied as
    // text once more: no CR is part of a value.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (ApplyConfigLine(line) == ConfigLine::UnknownKey) {
      if (unknown < kConfigWarningLines) firstUnknown.emplace_back(line);
      ++unknown;
    }
  }
  // All of them in one box, after every line that was understood is in.
  if (warn && unknown > 0) ConfigWarning(firstUnknown, unknown);
  return unknown;
}

ConfigSource LoadConfiguration(const std::vector<std::string>& args) {
  ShowStatusMessage("Loading config... Please wait.");
  gConfig.ConfigFileName = kConfigName;
  gConfig.ConfigStamp = FileStamp(ConfigFilePath(kConfigName));
  if (StoredConfigStamp() == gConfig.ConfigStamp) gConfig.ConfigFileName.clear();
  if (std::string import = ImportFileName(args); !import.empty()) gConfig.ConfigFileName = import;

  if (gConfig.ConfigFileName.empty()) {
    if (ReadCompiledSettings()) {
      FinishLoad();
      return ConfigSource::Compiled;
    }
    gConfig.ConfigFileName = kConfigName;
  }

  std::string text, error;
  if (!ReadSmallFile(ConfigFilePath(gConfig.ConfigFileName), &text, &error)) {
    ShowMessageAndWait(MessageWithName("Couldn't find specified configfile: ", gConfig.ConfigFileName,
                                       ", using default. Press any key."));
    // The default settings name a shipped code list too.
    LoadBbsCodes();
    return ConfigSource::Defaults;
  }
  int unknown = ApplyConfigText(text);
  if (unknown == 0 && !WriteCompiledSettings(gConfig.ConfigStamp))
    ShowMessageAndWait("Couldn't write TXQ.DAT; TXQ.CFG will be read again next time. Press any key.");
  FinishLoad();
  return unknown == 0 ? ConfigSource::Parsed : ConfigSource::ParsedWithUnknown;
}

std::string ConfiguredTerminalColours(const std::vector<std::string>& args) {
  // Runs before the units are reset, which is where the home directory is found.
  if (gStartup.HomeDir.empty()) gStartup.HomeDir = FindHomeDir();
  std::string name = ImportFileName(args);
  if (name.empty()) name = kConfigName;
  std::string text, error;
  if (!ReadSmallFile(ConfigFilePath(name), &text, &error)) return "AUTO";
  // The file is read by the one parser, into settings put back at once.
  const EditorState saved = gEditor;
  gEditor.TERMINALCOLOURS = "AUTO";
  ApplyConfigText(text, false);
  std::string setting = gEditor.TERMINALCOLOURS;
  gEditor = saved;
  return setting;
}
