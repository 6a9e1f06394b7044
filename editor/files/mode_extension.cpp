#include "editor/files/mode_extension.h"

#include "common/editor_state.h"

// Returns, as a member pointer, the extension field LOADMODE selects, with LastExt for any value
// outside 0 to 2.
std::string FileInfo::*ModeExtField() {
  switch (gEditor.LOADMODE) {
    case 0: return &FileInfo::AnsiExt;
    case 1: return &FileInfo::AvatarExt;
    case 2: return &FileInfo::AsciiExt;
    default: return &FileInfo::LastExt;
  }
}

const std::string& ModeExt(const FileInfo& info) { return info.*ModeExtField(); }
