// Writing the settings back to TXQ.CFG in the form the reader accepts: one
// "KEY = value" line per key, in key order, CR LF line ends, nothing else.
#pragma once
#include <string>

// "ON" for on, "OFF" for off.
std::string FlagText(bool on);
// "CLEAR", "HOME", "NONE" for 0, 1, 2; empty for any other number.
std::string ClearModeText(int mode);

// The whole file for the current settings.
std::string ConfigFileText();
// Writes ConfigFileText to the file (a name in the home directory, or an
// absolute path), replacing it only once complete. False when it could not be
// written, with the reason in *error.
bool WriteConfigFile(const std::string& name, std::string* error = nullptr);
