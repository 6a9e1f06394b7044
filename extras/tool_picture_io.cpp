#include "extras/tool_picture_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "animation/write_order.h"
#include "blocks/block_state.h"
#include "config/config_loader.h"
#include "core/common/editor_state.h"
#include "core/common/units.h"
#include "core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/ascii_reader.h"
#include "formats/ascii_writer.h"
#include "formats/avatar_reader.h"
#include "formats/avatar_writer.h"
#include "formats/format_detection.h"
#include "formats/picture_file_steps.h"
#include "formats/picture_load_state.h"
#include "music/music_buffer.h"
#include "platform/safe_file.h"

namespace {

// One picture format as the tools see it: how to read and write it with the
// editor's own reader and writer (none while that does not exist yet).
struct FormatEntry {
  PictureFormat format;
  const char* name;   // for --from / --to
  const char* title;  // in messages
  // Reads the bytes into the current page, which takes their SAUCE record.
  void (*read)(const uint8_t* data, size_t size);
  FileResult (*write)(FileInfo info, const std::string& ext);
};

// What the editor's load does before the reading loop, less the screen; the
// page is cleared. Then the bytes go through the same reading loop, which
// stops at their SAUCE record.
void BeginRead(std::string FileInfo::*ext, const uint8_t* data, size_t size) {
  PrepareLoadRecord(ext);
  ClearPage(gPages.CurrentPage);
  OpenBufferedBytes(data, size);
}

// After the reading loop, as after the editor's: the record and what the
// loop found become the page's.
void EndRead() {
  AdoptLoadedPicture("");
  CloseBuffered();
}

void ReadAnsiBytes(const uint8_t* data, size_t size) {
  BeginRead(&FileInfo::AnsiExt, data, size);
  ClearMusicNotes();
  ReadAnsiStream(BlankAttr());
  EndRead();
}

void ReadAvatarBytes(const uint8_t* data, size_t size) {
  BeginRead(&FileInfo::AvatarExt, data, size);
  ReadAvatarStream(BlankAttr());
  EndRead();
}

void ReadAsciiBytes(const uint8_t* data, size_t size) {
  BeginRead(&FileInfo::AsciiExt, data, size);
  ReadAsciiStream(BlankAttr());
  EndRead();
}

// The writers append the page's record themselves.
FileResult WriteAnsiInfo(FileInfo info, const std::string& ext) {
  info.AnsiExt = ext;
  return WriteAnsiFile(1, 1, kScreenCols, 0, info, &gPages.CurrentMeta.Sauce);
}

FileResult WriteAvatarInfo(FileInfo info, const std::string& ext) {
  info.AvatarExt = ext;
  return WriteAvatarFile(1, 1, kScreenCols, 0, info, &gPages.CurrentMeta.Sauce);
}

FileResult WriteAsciiInfo(FileInfo info, const std::string& ext) {
  info.AsciiExt = ext;
  return WriteAsciiFile(1, 1, kScreenCols, 0, info, &gPages.CurrentMeta.Sauce);
}

const FormatEntry kFormats[] = {
    {PictureFormat::Ansi, "ansi", "ANSI", ReadAnsiBytes, WriteAnsiInfo},
    {PictureFormat::Avatar, "avatar", "Avatar", ReadAvatarBytes, WriteAvatarInfo},
    {PictureFormat::Ascii, "ascii", "ASCII", ReadAsciiBytes, WriteAsciiInfo},
    // The COM writer comes here once it exists; a COM file never has a record.
    {PictureFormat::Com, "com", "COM", nullptr, nullptr},
};

// As the editor's detection: from the first picture bytes, never the record.
PictureFormat Detected(const uint8_t* data, size_t size) {
  OpenBufferedBytes(data, size);
  const DetectedFormat format = DetectOpenFile();
  CloseBuffered();
  switch (format) {
    case DetectedFormat::Avatar: return PictureFormat::Avatar;
    case DetectedFormat::Ascii: return PictureFormat::Ascii;
    case DetectedFormat::Ansi: break;
  }
  return PictureFormat::Ansi;
}

const FormatEntry& Entry(PictureFormat format) {
  for (const FormatEntry& e : kFormats)
    if (e.format == format) return e;
  return kFormats[0];
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string SystemError() { return std::strerror(errno); }

// The settings file as the editor reads it, line by line; what the editor
// would have shown in a box becomes a warning.
void ReadToolSettings(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  std::string name = ImportFileName(args);
  const bool named = !name.empty();
  if (!named) name = "TXQ.CFG";
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadWholeInput(ConfigFilePath(name), &bytes, &error)) {
    // Without a settings file the editor runs on its defaults and says
    // nothing; a file asked for by name is worth a word.
    if (named) warnings->push_back("cannot read the settings file " + name + " (" + error + "); using the defaults");
    return;
  }
  const int unknown =
      ApplyConfigText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false);
  if (unknown > 0)
    warnings->push_back(name + " has " + std::to_string(unknown) + " line(s) with an unknown setting; they are ignored");
  gEditor.DefaultFore = gEditor.DEFAULTFG;
  gEditor.DefaultBack = gEditor.DEFAULTBG;
}

// A directory of our own for the writer's file before it goes in place of
// the output (whose name need not have a name and an extension the writer
// could be given); removed again on destruction.
struct ScratchDir {
  std::string path;  // with "/", empty when it could not be made
  ScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/txq-convert-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern + "/";
  }
  ~ScratchDir() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const char* FormatTitle(PictureFormat format) { return Entry(format).title; }

std::optional<PictureFormat> FormatByName(std::string_view name) {
  for (const FormatEntry& e : kFormats)
    if (SameLetters(name, e.name)) return e.format;
  return std::nullopt;
}

std::optional<PictureFormat> FormatByExtension(const std::string& path) {
  size_t slash = path.rfind('/');
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string_view ext = std::string_view(path).substr(dot + 1);
  if (ext.empty()) return std::nullopt;
  if (SameLetters(ext, gEditor.ANSIEXT)) return PictureFormat::Ansi;
  if (SameLetters(ext, gEditor.AVATAREXT)) return PictureFormat::Avatar;
  if (SameLetters(ext, gEditor.ASCIIEXT)) return PictureFormat::Ascii;
  if (SameLetters(ext, "COM")) return PictureFormat::Com;
  return std::nullopt;
}

void PrepareToolPage(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  ResetProgramUnits();
  ReadToolSettings(args, warnings);
  gEditor.BlankFore = gEditor.DefaultFore;
  gEditor.BlankBack = gEditor.DefaultBack;
  gPages.CurrentFile = FileInfoDefaults();
  // The longest page there is: a picture is cut only where the editor
  // would have to cut it whatever its settings.
  AllocPage(1, kMaxPageLines, true);
}

bool ReadWholeInput(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  bytes->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = SystemError();
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    *error = std::strerror(EISDIR);
    return false;
  }
  uint8_t buf[64 * 1024];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      bytes->insert(bytes->end(), buf, buf + n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      *error = SystemError();
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

ToolLoad LoadPictureBytes(const uint8_t* data, size_t size, std::optional<PictureFormat> from) {
  ToolLoad load;
  load.format = from ? *from : Detected(data, size);
  const FormatEntry& e = Entry(load.format);
  if (!e.read) {
    load.error = std::string("reading ") + e.title + " files is not possible yet";
    return load;
  }
  ResetWriteOrder();
  e.read(data, size);
  load.truncated = gPictureLoad.cut;
  load.ok = true;
  return load;
}

FileResult WritePictureFile(const std::string& path, PictureFormat format) {
  const FormatEntry& e = Entry(format);
  if (!e.write) return {false, std::string("writing ") + e.title + " files is not possible yet"};
  ScratchDir scratch;
  if (scratch.path.empty()) return {false, "cannot make a scratch directory: " + SystemError()};

  FileInfo info = gPages.CurrentFile;
  info.Dir = scratch.path;
  info.Name = "picture";
  FileResult written = e.write(info, "out");
  if (!written.ok) return written;

  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadWholeInput(scratch.path + "picture.out", &bytes, &error)) return {false, error};
  return WriteWholeOutput(path, bytes.data(), bytes.size());
}

FileResult WriteWholeOutput(const std::string& path, const void* data, size_t size) {
  SafeFile f;
  if (!SafeFileBegin(f, path) || !SafeFileWrite(f, data, size) || !SafeFileCommit(f)) {
    std::string why = f.error;
    SafeFileAbandon(f);
    return {false, why.empty() ? "the file could not be written" : why};
  }
  return {};
}
