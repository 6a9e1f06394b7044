#include "cfgprog/config_file_writer.h"

#include "config/colour_names.h"
#include "config/config_keys.h"
#include "config/whole_file_write.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/text_utils.h"

namespace {

std::string ValueText(const ConfigKey& key) {
  const EditorState& s = gEditor;
  switch (key.kind) {
    case ConfigKind::Flag: return FlagText(s.*key.flag);
    case ConfigKind::Number: return std::to_string(s.*key.number);
    case ConfigKind::Colour: return ColourName(s.*key.colour);
    case ConfigKind::LoadMode: return LoadModeName(s.*key.number);
    case ConfigKind::ClearMode: return ClearModeText(s.*key.number);
    case ConfigKind::Text: {
      // A line end inside a text would split its line in two and turn the
      // rest into a line with an unknown key. Blanks around the text are
      // not part of it (the reader trims them): none are written.
      const std::string& text = s.*key.text;
      return TrimText(text.substr(0, text.find_first_of("\r\n")));
    }
  }
  return {};
}

}  // namespace

std::string FlagText(bool on) { return on ? "ON" : "OFF"; }

std::string ClearModeText(int mode) { return ClearModeName(mode); }

std::string ConfigFileText() {
  std::string out;
  for (const ConfigKey& key : ConfigKeys()) out += std::string(key.name) + " = " + ValueText(key) + "\r\n";
  return out;
}

bool WriteConfigFile(const std::string& name, std::string* error) {
  std::string path = !name.empty() && name[0] == '/' ? name : HomeFileForWrite(name);
  return WriteWholeFile(path, ConfigFileText(), error);
}
