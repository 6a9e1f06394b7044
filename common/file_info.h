// A page's file record: where it is saved, in which formats and with which
// options. The pick-list file stores it byte for byte with fixed widths.
#pragma once
#include <cstdint>
#include <string>

struct FileInfo {
  static constexpr size_t kNameWidth = 64;
  static constexpr size_t kDirWidth = 255;
  static constexpr size_t kExtWidth = 8;

  std::string Name;  // without extension
  std::string Dir;   // empty or ending in "/"
  std::string AnsiExt, AsciiExt, AvatarExt;
  std::string LastExt;  // extension of the file last loaded
  bool SaveAnsi = false, SaveAscii = false, SaveAvatar = false, SaveCom = false;
  uint8_t ExtraLines = 0;   // CR LF pairs added at the end of a written file
  uint8_t ClearScreen = 0;  // 0 CLEAR, 1 HOME, 2 NONE
  bool NameUnconfirmed = true;
  bool Animation = false;
  // A further format to save in, by its --to name ("xbin", "bin", "pcboard",
  // "utf8"; empty: none), and the extension its file gets (empty: the
  // format's own). The pick-list file does not keep them.
  std::string OtherSave;
  std::string OtherExt;

  bool operator==(const FileInfo&) const = default;
};

// A fresh record: NONAME with the configured extensions and save options.
FileInfo FileInfoDefaults();

// Dir + Name + "." + ext (no dot when ext is empty).
std::string FilePath(const FileInfo& info, const std::string& ext);
