// Random bytes as a configuration file, as a compiled settings file (whole,
// and as lines laid over those of a good one) and as a pick-list record: every setting must stay within its range, and whatever
// was taken in must come back unchanged through the writers.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cfgprog/config_file_writer.h"
#include "config/compiled_settings.h"
#include "config/config_keys.h"
#include "config/config_loader.h"
#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckRanges() {
  for (const ConfigKey& key : ConfigKeys()) {
    switch (key.kind) {
      case ConfigKind::Flag: break;
      case ConfigKind::Number: Check(ClampConfigNumber(key, gEditor.*key.number) == gEditor.*key.number); break;
      case ConfigKind::Colour: Check(gEditor.*key.colour <= (key.mod8 ? 7 : 15)); break;
      case ConfigKind::LoadMode: Check(gEditor.*key.number >= 0 && gEditor.*key.number <= 3); break;
      case ConfigKind::ClearMode: Check(gEditor.*key.number >= 0 && gEditor.*key.number <= 2); break;
      case ConfigKind::Text: Check((gEditor.*key.text).size() <= static_cast<size_t>(key.width)); break;
    }
  }
}

bool TextsHaveLineEnds() {
  for (const ConfigKey& key : ConfigKeys())
    if (key.kind == ConfigKind::Text && (gEditor.*key.text).find_first_of("\r\n") != std::string::npos) return true;
  return false;
}

// The settings as the compiled file holds them, stamp 0.
std::string Snapshot() { return CompiledSettingsText(0); }

// The lines of text, each with its line end.
std::vector<std::string> LinesWithEnds(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    size_t take = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  // As a configuration file, line by line (unknown keys only count here).
  gEditor = EditorState{};
  gEditor.PageCount = 8;
  std::string_view text = input;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ApplyConfigLine(line);
  }
  CheckRanges();
  const std::string parsed = Snapshot();
  if (!TextsHaveLineEnds()) {
    std::string written = ConfigFileText();
    gEditor = EditorState{};
    std::string_view w = written;
    while (!w.empty()) {
      size_t end = w.find("\r\n");
      Check(ApplyConfigLine(w.substr(0, end)) == ConfigLine::Stored);
      w = w.substr(end + 2);
    }
    Check(Snapshot() == parsed);
  }

  // As a compiled settings file, and as lines laid over those of a good
  // one from the line the first byte picks, where the values themselves are
  // looked at.
  std::vector<std::string> good = LinesWithEnds(parsed);
  std::vector<std::string> laid = LinesWithEnds(input.substr(std::min<size_t>(size, 1)));
  size_t from = size > 0 ? data[0] % good.size() : 0;
  for (size_t i = 0; i < laid.size() && from + i < good.size(); ++i) good[from + i] = laid[i];
  std::string overlaid;
  for (const std::string& line : good) overlaid += line;
  for (const std::string& text : {std::string(input), overlaid}) {
    gEditor = EditorState{};
    if (!ApplyCompiledSettingsText(text)) continue;
    CheckRanges();
    Check(gEditor.PageCount >= 1 && gEditor.PageCount <= 8);
    const std::string taken = Snapshot();
    gEditor = EditorState{};
    Check(ApplyCompiledSettingsText(taken));
    Check(Snapshot() == taken);
  }

  // As a pick-list record.
  if (size >= kPickRecordSize) {
    FileInfo f = DecodeFileInfo(data);
    Check(f.Name.size() <= FileInfo::kNameWidth && f.Dir.size() <= FileInfo::kDirWidth);
    std::string again = EncodeFileInfo(f);
    Check(again.size() == kPickRecordSize);
    Check(DecodeFileInfo(reinterpret_cast<const uint8_t*>(again.data())) == f);
  }
  return 0;
}
