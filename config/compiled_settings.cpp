#include "config/compiled_settings.h"

#include "config/config_keys.h"
#include "config/whole_file_write.h"
#include "core/common/editor_state.h"
#include "core/common/home_dir.h"
#include "platform/file_read.h"

namespace {

constexpr char kTag[] = "TXQDAT02";
constexpr size_t kTagSize = 8;
constexpr size_t kStampOffset = 8;
constexpr size_t kSettingsOffset = 16;

void PutLE(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t GetLE(const std::string& in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(in[at + static_cast<size_t>(i)])) << (8 * i);
  return value;
}

// Parses the record into a copy of the settings so that a damaged file
// changes nothing.
bool DecodeRecord(const std::string& in, EditorState& s, int& pageCount) {
  if (in.size() != kCompiledSettingsSize || in.compare(0, kTagSize, kTag) != 0) return false;
  size_t at = kSettingsOffset;
  for (const ConfigKey& key : ConfigKeys()) {
    switch (key.kind) {
      case ConfigKind::Flag:
        s.*key.flag = GetLE(in, at, 1) == 1;
        at += 1;
        break;
      case ConfigKind::Number:
      case ConfigKind::LoadMode:
      case ConfigKind::ClearMode: {
        int value = static_cast<int16_t>(GetLE(in, at, 2));
        at += 2;
        if (key.kind == ConfigKind::LoadMode && (value < 0 || value > 3)) return false;
        if (key.kind == ConfigKind::ClearMode && (value < 0 || value > 2)) return false;
        if (key.kind == ConfigKind::Number && ClampConfigNumber(key, value) != value) return false;
        s.*key.number = value;
        break;
      }
      case ConfigKind::Colour: {
        int colour = static_cast<int>(GetLE(in, at, 1));
        at += 1;
        if (colour > (key.mod8 ? 7 : 15)) return false;
        s.*key.colour = static_cast<uint8_t>(colour);
        break;
      }
      case ConfigKind::Text: {
        size_t length = static_cast<uint8_t>(in[at]);
        if (length > static_cast<size_t>(key.width)) return false;
        s.*key.text = in.substr(at + 1, length);
        at += 1 + static_cast<size_t>(key.width);
        break;
      }
    }
  }
  pageCount = static_cast<int>(GetLE(in, at, 1));
  return pageCount >= 1 && pageCount <= 8 && at + 1 == in.size();
}

}  // namespace

std::string CompiledSettingsRecord(int64_t configStamp) {
  std::string out(kTag, kTagSize);
  PutLE(out, static_cast<uint64_t>(configStamp), 8);
  const EditorState& s = gEditor;
  for (const ConfigKey& key : ConfigKeys()) {
    switch (key.kind) {
      case ConfigKind::Flag:
        PutLE(out, s.*key.flag ? 1 : 0, 1);
        break;
      case ConfigKind::Number:
      case ConfigKind::LoadMode:
      case ConfigKind::ClearMode:
        PutLE(out, static_cast<uint16_t>(s.*key.number), 2);
        break;
      case ConfigKind::Colour:
        PutLE(out, s.*key.colour, 1);
        break;
      case ConfigKind::Text: {
        std::string text = (s.*key.text).substr(0, static_cast<size_t>(key.width));
        out.push_back(static_cast<char>(text.size()));
        text.resize(static_cast<size_t>(key.width), '\0');
        out += text;
        break;
      }
    }
  }
  PutLE(out, static_cast<uint64_t>(gEditor.PageCount), 1);
  return out;
}

bool ApplyCompiledSettingsRecord(const std::string& record) {
  EditorState settings = gEditor;
  int pageCount = 0;
  if (!DecodeRecord(record, settings, pageCount)) return false;
  gEditor = settings;
  gEditor.PageCount = pageCount;
  return true;
}

namespace {

// A missing or unreadable file (a directory of that name, no permission)
// only means the settings file is read instead.
bool ReadRecord(std::string& out) {
  std::string error;
  return ReadSmallFile(HomeFileForRead("TXQ.DAT"), &out, &error, kCompiledSettingsSize + 1);
}

}  // namespace

bool WriteCompiledSettings(int64_t configStamp, std::string* error) {
  return WriteWholeFile(HomeFileForWrite("TXQ.DAT"), CompiledSettingsRecord(configStamp), error);
}

bool ReadCompiledSettings() {
  std::string record;
  return ReadRecord(record) && ApplyCompiledSettingsRecord(record);
}

int64_t StoredConfigStamp() {
  std::string record;
  if (!ReadRecord(record)) return 1;
  if (record.size() != kCompiledSettingsSize || record.compare(0, kTagSize, kTag) != 0) return 1;
  return static_cast<int64_t>(GetLE(record, kStampOffset, 8));
}
