// Where the programs keep their own files. The home directory holds the
// shipped data (help, intro screen, fonts, the default TXQ.CFG); it is, in
// this order: the directory named by the environment variable TXQ; the
// program's own directory when it holds the data (a build folder); the
// data folder of an installed copy (../share/txq beside bin/). The user's
// configuration directory ($XDG_CONFIG_HOME/txq, else ~/.config/txq) takes
// what the programs write when the home is an installed copy or cannot be
// written, and the user's own copies found there then win over the
// shipped ones.
#pragma once
#include <string>

// The home directory with a trailing "/".
std::string FindHomeDir();
// The user's configuration directory ($XDG_CONFIG_HOME/txq or ~/.config/txq), with "/".
std::string UserConfigDir();
// True when the programs' files go to the user's configuration directory:
// the home is an installed copy's data folder or cannot be written.
bool UsesUserConfigDir();
// The path to read a file of the programs' own from (TXQ.CFG, TXQ.PCK ...).
std::string HomeFileForRead(const std::string& name);
// The path to write such a file to; creates the user configuration directory when needed.
std::string HomeFileForWrite(const std::string& name);
// The current directory with a trailing "/".
std::string CurrentDirectory();
