#include "cli/tool_picture_io.h"

#include "formats/write_order.h"
#include "editor/core/last_block.h"
#include "config/config_loader.h"
#include "common/editor_state.h"
#include "formats/sauce_record.h"
#include "editor/assembly/units.h"
#include "editor/core/page_store.h"
#include "formats/format_detection.h"
#include "editor/files/picture_file_steps.h"
#include "editor/files/picture_load_state.h"
#include "formats/music_buffer.h"
#include "platform/file_read.h"
#include "platform/safe_file.h"

namespace {

// The settings file as the editor reads it, line by line; what the editor
// would have shown in a box becomes a warning.
void ReadToolSettings(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  std::string name = ImportFileName(args);
  const bool named = !name.empty();
  if (!named) name = "TXQ.CFG";
  std::string bytes, error;
  if (!ReadSmallFile(ConfigFilePath(name), &bytes, &error)) {
    // Without a settings file the editor runs on its defaults and says
    // nothing; a file asked for by name is worth a word.
    if (named) warnings->push_back("cannot read the settings file " + name + " (" + error + "); using the defaults");
    return;
  }
  const int unknown = ApplyConfigText(bytes, false);
  if (unknown > 0)
    warnings->push_back(name + " has " + std::to_string(unknown) + " line(s) with an unknown setting; they are ignored");
  gPageFill.DefaultFore = gEditor.DEFAULTFG;
  gPageFill.DefaultBack = gEditor.DEFAULTBG;
}

}  // namespace

const char* FormatTitle(PictureFormat format) { return FormatEntry(format).title; }

std::optional<PictureFormat> FormatByName(std::string_view name) {
  const PictureFormatEntry* e = FormatNamed(name);
  if (e == nullptr) return std::nullopt;
  return e->format;
}

std::string_view NameExtension(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

std::optional<PictureFormat> FormatByExtension(const std::string& path) {
  const std::string_view ext = NameExtension(path);
  if (ext.empty()) return std::nullopt;
  const PictureFormatEntry* e = FormatWithExtension(ext, gEditor);
  if (e == nullptr) return std::nullopt;
  return e->format;
}

void PrepareToolPage(const std::vector<std::string>& args, std::vector<std::string>* warnings) {
  ResetProgramUnits();
  ReadToolSettings(args, warnings);
  gPageFill.BlankFore = gPageFill.DefaultFore;
  gPageFill.BlankBack = gPageFill.DefaultBack;
  gPages.CurrentFile = FileInfoDefaults();
  // The longest page there is by hand; a taller picture grows it, so it is
  // cut only where the editor would have to cut it whatever its settings.
  AllocPage(1, kMaxPageLines, true);
}

bool ReadPictureInput(const std::string& path, std::vector<uint8_t>* bytes, std::string* note, std::string* error) {
  bytes->clear();
  note->clear();
  FileRead file;
  if (!ReadFileContents(path, &file, error, kToolInputLimit, kSauceTailLimit)) return false;
  bytes->assign(file.bytes.begin(), file.bytes.end());
  if (!file.cut) return true;
  // The SAUCE record at the end of a long file still describes the picture.
  const auto* tail = reinterpret_cast<const uint8_t*>(file.tail.data());
  const SauceScan scan = ScanSauce(tail, file.tail.size());
  if (scan.record.present) bytes->insert(bytes->end(), tail + scan.pictureEnd, tail + file.tail.size());
  const std::string limit = std::to_string(kToolInputLimit);
  *note = file.leftOut > 0 ? "only the first " + limit + " bytes are read (more than the tallest page can hold); " +
                                 std::to_string(file.leftOut) + " bytes are left out"
                           : "only the first " + limit + " bytes are read (more than the tallest page can hold); the rest is left out";
  return true;
}

ToolLoad LoadPictureBytes(const uint8_t* data, size_t size, std::optional<PictureFormat> from, std::string_view ext) {
  ToolLoad load;
  // As the editor reads a file: the SAUCE record at the end is not picture,
  // and detection looks at the first picture bytes only.
  const SauceScan scan = ScanSauce(data, size);
  load.format = from ? *from : DetectPictureFormat(data, scan.pictureEnd, scan.record, ext);
  const PictureFormatEntry& e = FormatEntry(load.format);
  if (e.read == nullptr) {
    load.error = std::string("reading ") + e.title + " files is not possible yet";
    return load;
  }
  ResetWriteOrder();
  // What the editor's load does before the read, less the screen.
  PrepareLoadRecord(FileExtField(load.format));
  ClearPage(gPages.CurrentPage);
  PictureTarget target;
  StartPageTarget(target);
  target.sauce = scan.record;
  ByteSource in = MemorySource(data, scan.pictureEnd);
  e.read(in, target, EditorReadOptions());
  AdoptTarget(target, e.carriesMusic);
  AdoptLoadedPicture(target, "");
  load.truncated = target.cut;
  if (target.coloursApproximated) load.notices.push_back("colours beyond the 16 were approximated");
  for (const std::string& notice : ReadNotices(target)) load.notices.push_back(notice);
  load.ok = true;
  return load;
}

bool PictureFileBytes(PictureFormat format, std::string* bytes, std::string* error, bool utf8Record) {
  const PictureFormatEntry& e = FormatEntry(format);
  if (e.write == nullptr) {
    *error = std::string("writing ") + e.title + " files is not possible yet";
    return false;
  }
  bytes->clear();
  ByteSink out = StringSink(*bytes);
  WriteOptions options = EditorWriteOptions(gPages.CurrentFile, &gPages.CurrentMeta.Sauce);
  options.utf8Record = utf8Record;
  e.write(CurrentPageArea(1, 1, kScreenCols, 0), options, out);
  return true;
}

FileResult WritePictureFile(const std::string& path, PictureFormat format, bool utf8Record) {
  std::string bytes, error;
  if (!PictureFileBytes(format, &bytes, &error, utf8Record)) return {false, error};
  return WriteWholeOutput(path, bytes.data(), bytes.size());
}

FileResult WriteWholeOutput(const std::string& path, const void* data, size_t size, bool durable) {
  SafeFile f;
  f.waitForReader = true;
  f.durable = durable;
  if (!SafeFileBegin(f, path) || !SafeFileWrite(f, data, size) || !SafeFileCommit(f)) {
    std::string why = f.error;
    SafeFileAbandon(f);
    return {false, why.empty() ? "the file could not be written" : why};
  }
  return {};
}
