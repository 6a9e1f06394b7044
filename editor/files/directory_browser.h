// The directory browser: lists the subdirectories and the files that match a
// mask, 32 names a page, and lets the user walk the directories and choose a
// file. Used by the load dialog and by FILE "Directory".
#pragma once
#include <string>

// The mask the browser and the load dialog remember.
struct DirectoryMaskState {
  std::string DirMask = "*.$$$";
};

extern DirectoryMaskState gDirMask;

void ResetDirMask();

// mask empty: the mask is asked first (prefilled with the remembered one;
// Esc there returns empty), and again after every change of directory.
// Otherwise mask becomes the remembered mask. The mask's directory part
// becomes the current directory. Returns the full path of the chosen file,
// the current directory staying where the browsing led; or empty on Esc
// (back in the directory where the browsing started), for a path that
// cannot be entered, or when nothing matches.
std::string DirectoryBrowser(const std::string& mask);
