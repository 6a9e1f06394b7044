// Reading the settings at start-up: TXQ.CFG in the home directory (or the
// file named by "/IMPORT=" on the command line), or the compiled settings of
// TXQ.DAT while they were made from the TXQ.CFG that is there now.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ConfigState {
  std::string ConfigFileName;  // the file being read; empty: the compiled settings are current
  int64_t ConfigStamp = 0;     // of TXQ.CFG; 0 when there is none
};

extern ConfigState gConfig;

void ResetConfigState();

// Where the settings came from.
enum class ConfigSource {
  Compiled,           // TXQ.DAT
  Parsed,             // the configuration file, every line understood
  ParsedWithUnknown,  // the configuration file, with warnings for unknown keys
  Defaults,           // no file could be read
};

// Fills the settings from the configuration. args are the program's
// arguments without the program name. Runs after the defaults are set and
// before anything is drawn in the configured colours; shows its messages on
// the status row and waits for a key after each of them.
ConfigSource LoadConfiguration(const std::vector<std::string>& args = {});

// The name given by the last argument that starts with "/IMPORT=" (in any
// case) and names a file, with its case kept; empty when there is none. A
// bare "/IMPORT=" is ignored rather than read as "use whatever TXQ.DAT holds".
std::string ImportFileName(const std::vector<std::string>& args);

// The path of a configuration file name: itself when absolute, else in the
// home directory.
std::string ConfigFilePath(const std::string& name);

// The stamp of a file: its modification time in nanoseconds since 1970; 0
// when it does not exist.
int64_t FileStamp(const std::string& path);

// One line of a configuration file: a comment, a blank line, a setting
// (stored) or a line with an unknown key (nothing stored).
enum class ConfigLine { Ignored, Stored, UnknownKey };
ConfigLine ApplyConfigLine(std::string_view line);

// Reads a whole configuration file's text into the settings, then shows the
// lines with an unknown key in one warning box when warn is set; returns how
// many there were.
int ApplyConfigText(std::string_view text, bool warn = true);

// The TERMINALCOLOURS setting of the configuration file the editor will
// read (the "/IMPORT=" file or TXQ.CFG), found without showing anything:
// the terminal needs it before the editor starts. "AUTO" when the file or
// the line is missing.
std::string ConfiguredTerminalColours(const std::vector<std::string>& args);
