/*
 * Builds a fresh file record from the configured extensions and save flags, and joins a record's
 * directory, name and extension into a path.
 */
#include "common/file_info.h"

#include "common/editor_state.h"

FileInfo FileInfoDefaults() {
  FileInfo info;
  info.Name = "NONAME";
  info.AnsiExt = gEditor.ANSIEXT;
  info.AsciiExt = gEditor.ASCIIEXT;
  info.AvatarExt = gEditor.AVATAREXT;
  info.SaveAnsi = gEditor.SAVEANSI;
  info.SaveAscii = gEditor.SAVEASCII;
  info.SaveAvatar = gEditor.SAVEAVATAR;
  info.SaveCom = false;
  info.ExtraLines = static_cast<uint8_t>(gEditor.EXTRALINES);
  info.ClearScreen = static_cast<uint8_t>(gEditor.CLEARSCREEN);
  info.NameUnconfirmed = true;
  info.Animation = false;
  return info;
}

std::string FilePath(const FileInfo& info, const std::string& ext) {
  // No separator is added, so Dir must be empty or end in '/': Dir "art/", Name "LOGO" and ext
  // "ANS" give "art/LOGO.ANS".
  std::string path = info.Dir + info.Name;
  if (!ext.empty()) path += "." + ext;
  return path;
}
