// txqcfg: the settings of TXQ.CFG on three form pages. PgUp and PgDn turn
// the pages, F10 stores the fields and writes TXQ.CFG, Esc leaves without
// writing (asking first when a field was changed).
#pragma once
#include <string>
#include <vector>

// The units of the configuration program (console, common layer,
// configuration) back to their start; the machine stays as it is.
void ResetConfigProgramUnits();

// Runs the program on the current machine; args are its arguments without
// the program name ("/IMPORT=" reads another settings file). Returns the
// exit code.
int RunConfigProgram(const std::vector<std::string>& args);
