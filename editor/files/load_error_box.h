// The "ERROR IN LOAD" box: a directory or file to load does not exist.
#pragma once
#include <string>

// what: "path" or "file". Waits for a key.
void LoadErrorBox(const std::string& what, const std::string& name);
