// The settings files as the programs find them in their home directory:
// random bytes become TXQ.CFG, TXQ.DAT and TXQ.PCK, and each of them may
// instead be missing, empty, a directory, a dangling symbolic link, a link
// loop, a FIFO without a writer or a file without read permission. The
// editor's settings and pick-list loads and the tools' settings read then run
// on the headless machine. Nothing may throw (but the machine's halt when it
// runs out of keys), every setting stays within its range, and settings
// parsed cleanly come back unchanged from the compiled file at the next start.
//
// Input: byte 0 the kinds of TXQ.CFG (bits 0-2) and TXQ.DAT (bits 3-5), and
// whether "/IMPORT=TXQ.CFG" is on the command line (bit 6); byte 1 the kind
// of TXQ.PCK; bytes 2 and 3 the lengths (x4, x8) of the TXQ.DAT and TXQ.PCK
// parts that follow; the rest is TXQ.CFG. TXQ.DAT's part is laid over a good
// record stamped with TXQ.CFG's time, so that most of it is looked at.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/compiled_settings.h"
#include "config/config_keys.h"
#include "config/config_loader.h"
#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "editor/assembly/units.h"
#include "cli/tool_picture_io.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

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
  Check(gEditor.PageCount >= 1 && gEditor.PageCount <= 8);
}

enum Kind { Missing, Regular, Empty, Directory, Dangling, Loop, Fifo, Unreadable };

// The home directory, made once; emptied before every input.
const std::string& Home() {
  static const std::string home = [] {
    char pattern[] = "/tmp/txq-settings-fuzz-XXXXXX";
    Check(mkdtemp(pattern) != nullptr);
    setenv("TXQ", pattern, 1);
    setenv("XDG_CONFIG_HOME", (std::string(pattern) + "/xdg").c_str(), 1);
    return std::string(pattern);
  }();
  return home;
}

void Place(const std::string& name, Kind kind, std::string_view bytes) {
  const std::string path = Home() + "/" + name;
  switch (kind) {
    case Missing: break;
    case Regular:
    case Unreadable: {
      std::ofstream(path, std::ios::binary) << bytes;
      if (kind == Unreadable) chmod(path.c_str(), 0);
      break;
    }
    case Empty: std::ofstream(path, std::ios::binary).flush(); break;
    case Directory: mkdir(path.c_str(), 0700); break;
    case Dangling: symlink("nowhere/at/all", path.c_str()); break;
    case Loop: symlink(name.c_str(), path.c_str()); break;
    case Fifo: mkfifo(path.c_str(), 0600); break;
  }
}

void EmptyHome() {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(Home(), ec)) {
    fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(e.path(), ec);
  }
}

// A start of the editor as far as its settings go; false when the machine
// ran out of keys.
bool LoadAsTheEditor(HeadlessBackend& machine, const std::vector<std::string>& args, ConfigSource* source) {
  ResetUnits();
  machine.Type(std::string(16, ' '));
  machine.CloseScript();
  SetBackend(&machine);
  bool done = true;
  try {
    *source = LoadConfiguration(args);
    LoadPickList();
  } catch (const MachineHalt&) {
    done = false;
  }
  SetBackend(nullptr);
  return done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const Kind cfgKind = static_cast<Kind>(data[0] & 7);
  const Kind datKind = static_cast<Kind>((data[0] >> 3) & 7);
  const bool import = (data[0] & 0x40) != 0;
  const Kind pckKind = static_cast<Kind>(data[1] & 7);
  std::string_view rest = input.substr(4);
  const std::string_view dat = rest.substr(0, std::min<size_t>(rest.size(), data[2] * 4u));
  rest.remove_prefix(dat.size());
  const std::string_view pck = rest.substr(0, std::min<size_t>(rest.size(), data[3] * 8u));
  rest.remove_prefix(pck.size());
  const std::string_view cfg = rest;

  EmptyHome();
  Place("TXQ.CFG", cfgKind, cfg);
  ResetUnits();
  std::string record = CompiledSettingsText(FileStamp(Home() + "/TXQ.CFG"));
  record.replace(16, std::min(dat.size(), record.size() - 16), dat.substr(0, record.size() - 16));
  Place("TXQ.DAT", datKind, record);
  Place("TXQ.PCK", pckKind, pck);
  std::vector<std::string> args;
  if (import) args.push_back("/IMPORT=TXQ.CFG");

  HeadlessBackend machine;
  ConfigSource source = ConfigSource::Defaults;
  if (LoadAsTheEditor(machine, args, &source)) {
    CheckRanges();
    // A settings file named on the command line that can be read is read.
    if (import && cfgKind == Regular) Check(source == ConfigSource::Parsed || source == ConfigSource::ParsedWithUnknown);
    // A clean parse was compiled: the next start takes the same settings
    // from TXQ.DAT without reading TXQ.CFG.
    if (source == ConfigSource::Parsed && !import && StoredConfigStamp() == FileStamp(Home() + "/TXQ.CFG")) {
      const std::string parsed = CompiledSettingsText(0);
      HeadlessBackend again;
      ConfigSource second = ConfigSource::Defaults;
      Check(LoadAsTheEditor(again, {}, &second));
      Check(second == ConfigSource::Compiled);
      Check(CompiledSettingsText(0) == parsed);
    }
  }

  // The tools read the same file, and never wait for a key.
  std::vector<std::string> warnings;
  PrepareToolPage(args, &warnings);
  CheckRanges();
  return 0;
}
