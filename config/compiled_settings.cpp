#include "config/compiled_settings.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "config/whole_file_write.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "platform/file_read.h"

namespace {

using Kind = CompiledLine::Kind;

// The order of the lines after the stamp. A configuration key not named
// here follows these lines in the order of the key table, so that a setting
// added at the end of the table is kept without a change here.
constexpr const char* kPageCountLine = "";
constexpr const char* kOrder[] = {
    "INSERT", "TABSIZE", "ANSIEXT", "ASCIIEXT", "AVATAREXT", "SAVEANSI", "SAVEASCII", "SAVEAVATAR",
    "STATFG", "STATBG", "MENUFG", "MENUBG", "MENUHIFG", "MENUHIBG", "CURRENTFG", "CURRENTBG",
    "DEFAULTFG", "DEFAULTBG", "SUBMENUFG", "SUBMENUBG", "SUBMENUHIFG", "SUBMENUHIBG", "SAVEPICKLIST",
    "BBSCONFIGFILENAME", "DEFAULTCHARSET", "SCREENBLANKTIME", "LOADMODE", "DEFAULTANSIDIR", "MENUSHORTCUT",
    kPageCountLine, "MENUON", "FORCEASCIICR", "CTRL-Y-DELLINE", "SORTBBSCODES", "WATCHVISIBLE", "EXTRALINES",
    "CLEARSCREEN", "ATKEYPAD", "WORDSTAR", "ADAPTINDRAW", "DEFAULTVGAEGA", "USESWAP", "INVERTUNDERCURSOR",
    "BLOCKMENURETURN", "DEFAULTLINESPERPAGE", "REMOVESOLSPACEPRESAVE", "DUPLICATEFILENAMESINPICKLIST",
    "DISABLEMOREPROMPTINANIM", "VIEWANIMATIONSLOWDOWN", "COMPRESSANIMATION", "MARKMETHOD", "HELPFG", "HELPBG",
    "HELPHIFG", "HELPHIBG", "MAXANSISTRINGLENGTH", "RESCUEINTERVAL", "TERMINALCOLOURS",
};
// Kept as the character with that code rather than as a number.
constexpr std::string_view kRawByteKey = "DISABLEMOREPROMPTINANIM";

constexpr int kMaxPages = 8;
// Far above the largest file the layout can give (a few long texts).
constexpr size_t kFileLimit = 64 * 1024;

std::vector<CompiledLine> BuildLayout() {
  std::vector<CompiledLine> lines;
  auto listed = [&lines](const ConfigKey& key) {
    for (const CompiledLine& line : lines)
      if (line.key == &key) return true;
    return false;
  };
  for (const char* name : kOrder) {
    if (std::string_view(name) == kPageCountLine) {
      lines.push_back({Kind::PageCount, nullptr});
      continue;
    }
    const ConfigKey* key = FindConfigKey(ConfigKeyIndex(name));
    if (key == nullptr) continue;  // a name the key table lost; the layout test names it
    lines.push_back({name == kRawByteKey ? Kind::RawByte : Kind::Setting, key});
  }
  for (const ConfigKey& key : ConfigKeys())
    if (!listed(key)) lines.push_back({Kind::Setting, &key});
  return lines;
}

// A text as one line: cut at the first line feed (which only a setting made
// by hand can hold), then to its width.
std::string TextLine(const ConfigKey& key, const std::string& text) {
  return text.substr(0, text.find('\n')).substr(0, static_cast<size_t>(key.width));
}

std::string SettingLine(const ConfigKey& key, const EditorState& s) {
  switch (key.kind) {
    case ConfigKind::Flag: return s.*key.flag ? "1" : "2";
    case ConfigKind::Number:
    case ConfigKind::ClearMode: return std::to_string(s.*key.number);
    case ConfigKind::Colour: return std::to_string(s.*key.colour);
    case ConfigKind::LoadMode: return LoadModeName(s.*key.number);
    case ConfigKind::Text: return TextLine(key, s.*key.text);
  }
  return {};
}

// Walks the file line by line; every line, the last one too, must end with
// a line feed (a CR before it is dropped).
struct LineReader {
  std::string_view text;
  size_t at = 0;

  std::optional<std::string_view> Next() {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  std::optional<uint8_t> Byte() {
    if (at >= text.size()) return std::nullopt;
    return static_cast<uint8_t>(text[at++]);
  }
  bool AtEnd() const { return at == text.size(); }
};

// A whole line as a decimal number: an optional minus sign and digits only.
template <typename T>
std::optional<T> Decimal(std::string_view line) {
  T value{};
  const char* first = line.data();
  const char* last = first + line.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || ptr != last || line.empty()) return std::nullopt;
  return value;
}

bool ReadSetting(const ConfigKey& key, std::string_view line, EditorState& s) {
  if (key.kind == ConfigKind::Text) {
    s.*key.text = std::string(line.substr(0, static_cast<size_t>(key.width)));
    return true;
  }
  if (key.kind == ConfigKind::LoadMode) {
    int mode = LoadModeFromName(line);
    if (mode < 0) return false;
    s.*key.number = mode;
    return true;
  }
  std::optional<int> value = Decimal<int>(line);
  if (!value) return false;
  switch (key.kind) {
    case ConfigKind::Flag: s.*key.flag = *value == 1; return true;
    case ConfigKind::Number:
      if (ClampConfigNumber(key, *value) != *value) return false;
      s.*key.number = *value;
      return true;
    case ConfigKind::ClearMode:
      if (*value < 0 || *value > 2) return false;
      s.*key.number = *value;
      return true;
    case ConfigKind::Colour:
      if (*value < 0 || *value > (key.mod8 ? 7 : 15)) return false;
      s.*key.colour = static_cast<uint8_t>(*value);
      return true;
    default: return false;
  }
}

// Reads the whole file into a copy of the settings, so that a damaged file
// changes nothing.
bool DecodeText(std::string_view text, EditorState& s) {
  LineReader r{text};
  std::optional<std::string_view> stamp = r.Next();
  if (!stamp || !Decimal<int64_t>(*stamp)) return false;
  for (const CompiledLine& line : CompiledSettingsLayout()) {
    if (line.kind == Kind::RawByte) {
      // The byte itself, whatever it is (a line feed too), then its line end.
      std::optional<uint8_t> byte = r.Byte();
      std::optional<std::string_view> rest = r.Next();
      if (!byte || !rest || !rest->empty()) return false;
      s.*line.key->number = *byte;
      continue;
    }
    std::optional<std::string_view> value = r.Next();
    if (!value) return false;
    if (line.kind == Kind::PageCount) {
      std::optional<int> pages = Decimal<int>(*value);
      if (!pages || *pages < 1 || *pages > kMaxPages) return false;
      s.PageCount = *pages;
    } else if (!ReadSetting(*line.key, *value, s)) {
      return false;
    }
  }
  std::optional<std::string_view> end = r.Next();
  return end && *end == kCompiledSettingsEnd && r.AtEnd();
}

// A missing or unreadable file (a directory of that name, no permission)
// only means the settings file is read instead.
bool ReadText(std::string& out) {
  std::string error;
  return ReadSmallFile(HomeFileForRead("TXQ.DAT"), &out, &error, kFileLimit);
}

}  // namespace

std::span<const CompiledLine> CompiledSettingsLayout() {
  static const std::vector<CompiledLine> layout = BuildLayout();
  return layout;
}

std::string CompiledSettingsText(int64_t configStamp) {
  const EditorState& s = gEditor;
  std::string out = std::to_string(configStamp) + "\r\n";
  for (const CompiledLine& line : CompiledSettingsLayout()) {
    switch (line.kind) {
      case Kind::Setting: out += SettingLine(*line.key, s); break;
      case Kind::RawByte: out.push_back(static_cast<char>(s.*line.key->number & 0xFF)); break;
      case Kind::PageCount: out += std::to_string(s.PageCount); break;
    }
    out += "\r\n";
  }
  out += kCompiledSettingsEnd;
  out += "\r\n";
  return out;
}

bool ApplyCompiledSettingsText(const std::string& text) {
  EditorState settings = gEditor;
  if (!DecodeText(text, settings)) return false;
  gEditor = settings;
  return true;
}

bool WriteCompiledSettings(int64_t configStamp, std::string* error) {
  return WriteWholeFile(HomeFileForWrite("TXQ.DAT"), CompiledSettingsText(configStamp), error);
}

bool ReadCompiledSettings() {
  std::string text;
  return ReadText(text) && ApplyCompiledSettingsText(text);
}

int64_t StoredConfigStamp() {
  std::string text;
  if (!ReadText(text)) return 1;
  LineReader r{text};
  std::optional<std::string_view> first = r.Next();
  std::optional<int64_t> stamp = first ? Decimal<int64_t>(*first) : std::nullopt;
  return stamp ? *stamp : 1;
}
