// Where the programs keep their own files: the directory named by the
// environment variable TXQ, else the program's own directory. Files the
// programs write go to the user's configuration directory instead when the
// home directory cannot be written (an installed copy); that directory is
// also looked in first when reading them.
#pragma once
#include <string>

// The home directory with a trailing "/".
std::string FindHomeDir();
// The user's configuration directory ($XDG_CONFIG_HOME/txq or ~/.config/txq), with "/".
std::string UserConfigDir();
// The path to read a file of the programs' own from (TXQ.CFG, TXQ.PCK ...).
std::string HomeFileForRead(const std::string& name);
// The path to write such a file to; creates the user configuration directory when needed.
std::string HomeFileForWrite(const std::string& name);
// The current directory with a trailing "/".
std::string CurrentDirectory();
