// Loading and saving pictures for the command-line tools, with the editor's
// readers and writers (through the format table) on the editor's page and
// settings, but without a terminal: nothing waits for a key, what the
// editor would say on the status row comes back as text, and the bytes go
// from memory to the output file with no file of their own in between.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/page_store.h"
#include "formats/buffered_file.h"
#include "formats/picture_formats.h"

// "ANSI", "Avatar", "ASCII", "COM".
const char* FormatTitle(PictureFormat format);
// The format a --from / --to name stands for: ansi, avatar, ascii, com (any case).
std::optional<PictureFormat> FormatByName(std::string_view name);
// The format whose extension a file name has: the configured ANSIEXT,
// AVATAREXT and ASCIIEXT, and COM (any case).
std::optional<PictureFormat> FormatByExtension(const std::string& path);

// The editor's state for one picture: the defaults, the settings file
// (TXQ.CFG in the home directory, or the one "/IMPORT=" names among args),
// and page 1 allocated with the most lines a page allocated by hand can
// have (a taller picture makes it grow, as in the editor). What the editor
// would have shown about the settings file is added to warnings.
void PrepareToolPage(const std::vector<std::string>& args, std::vector<std::string>* warnings);

// The most of an input the tools read: every cell of the tallest page drawn
// many times over with colour changes and cursor moves between. An endless
// input (a device, a pipe) costs no more memory than this.
constexpr size_t kToolInputLimit = static_cast<size_t>(kMaxTallPageLines) * 80 * 32;
// The most a SAUCE record takes at the end of a file: byte 26, the comment
// block of 255 lines and the record.
constexpr size_t kSauceTailLimit = 1 + 5 + 255 * 64 + 128;

// A picture file's bytes, at most kToolInputLimit of them; when it is longer,
// its SAUCE record is kept after them and *note says what was left out.
// False with error set (the system's reason) when it cannot be read.
bool ReadPictureInput(const std::string& path, std::vector<uint8_t>* bytes, std::string* note, std::string* error);

struct ToolLoad {
  bool ok = false;
  std::string error;        // when not ok
  PictureFormat format = PictureFormat::Ansi;
  bool truncated = false;   // the picture went on past the last line a page can have
  std::vector<std::string> notices;  // what the editor would have said after the load
};

// Loads a file's bytes into the current page in the format from names, else
// in the one format detection finds (ext: the file's extension), with the
// editor's reading path: the SAUCE record at their end is not read as
// picture and becomes the page's (gPages.CurrentMeta). This is the one place
// that picks a reader.
ToolLoad LoadPictureBytes(const uint8_t* data, size_t size, std::optional<PictureFormat> from,
                          std::string_view ext = {});
// The extension of a file name ("" when it has none).
std::string_view NameExtension(std::string_view path);

// The current page (lines 1 to LastUsedLine) in format, written by the
// format's writer with the page's file options as the load left them; the
// writer appends the page's SAUCE record when it has one. False with error
// set when the format cannot be written.
bool PictureFileBytes(PictureFormat format, std::string* bytes, std::string* error, bool utf8Record = false);

// PictureFileBytes into path, which is replaced only when everything has
// been written.
FileResult WritePictureFile(const std::string& path, PictureFormat format, bool utf8Record = false);

// Replaces path with bytes, only once they are all written; durable: waits
// until they are on the disk (pictures), otherwise leaves that to the system
// (images, which can be drawn again).
FileResult WriteWholeOutput(const std::string& path, const void* data, size_t size, bool durable = true);
