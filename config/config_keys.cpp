#include "config/config_keys.h"

#include <array>

#include "config/colour_names.h"
#include "common/text_utils.h"
#include "common/file_info.h"

namespace {

using ES = EditorState;
using K = ConfigKind;

// On Linux the extensions keep up to 8 characters and the directory up to 255
// (the widths of FileInfo), and the BBS list's file name may be as long as a
// Linux file name; these texts also keep their case, because Linux file names
// are case-sensitive. MENUSHORTCUT is a keyword and is upper-cased like the
// other keyword values.
constexpr int kExtWidth = static_cast<int>(FileInfo::kExtWidth);
constexpr int kDirWidth = static_cast<int>(FileInfo::kDirWidth);
constexpr int kFileNameWidth = 255;

constexpr ConfigKey Flag(int n, const char* name, bool ES::*f) { return {.index = n, .name = name, .kind = K::Flag, .flag = f}; }
constexpr ConfigKey Number(int n, const char* name, int ES::*f, int low, int high, int bits) {
  return {.index = n, .name = name, .kind = K::Number, .number = f, .low = low, .high = high, .bits = bits};
}
constexpr ConfigKey Colour(int n, const char* name, uint8_t ES::*f, bool mod8 = false) {
  return {.index = n, .name = name, .kind = K::Colour, .colour = f, .mod8 = mod8};
}
constexpr ConfigKey Text(int n, const char* name, std::string ES::*f, int width, bool keepCase) {
  return {.index = n, .name = name, .kind = K::Text, .text = f, .width = width, .keepCase = keepCase};
}

constexpr int kNoLow = INT16_MIN, kNoHigh = INT16_MAX;

// Keys with only an upper bound (MARKMETHOD, MAXANSISTRINGLENGTH) also stop
// at 0: a negative value would otherwise wrap into the low byte and end far
// above the bound (-1 would become mark method 255).
const std::array<ConfigKey, kConfigKeyCount> kKeys = {{
    Flag(1, "INSERT", &ES::INSERT),
    Number(2, "TABSIZE", &ES::TABSIZE, 1, 79, 8),
    Text(3, "ANSIEXT", &ES::ANSIEXT, kExtWidth, true),
    Text(4, "ASCIIEXT", &ES::ASCIIEXT, kExtWidth, true),
    Text(5, "AVATAREXT", &ES::AVATAREXT, kExtWidth, true),
    Flag(6, "SAVEANSI", &ES::SAVEANSI),
    Flag(7, "SAVEASCII", &ES::SAVEASCII),
    Flag(8, "SAVEAVATAR", &ES::SAVEAVATAR),
    Colour(9, "STATFG", &ES::STATFG),
    Colour(10, "STATBG", &ES::STATBG, true),
    Colour(11, "MENUFG", &ES::MENUFG),
    Colour(12, "MENUBG", &ES::MENUBG, true),
    Colour(13, "MENUHIFG", &ES::MENUHIFG),
    Colour(14, "MENUHIBG", &ES::MENUHIBG, true),
    Colour(15, "CURRENTFG", &ES::CURRENTFG),
    Colour(16, "CURRENTBG", &ES::CURRENTBG, true),
    Colour(17, "DEFAULTFG", &ES::DEFAULTFG),
    Colour(18, "DEFAULTBG", &ES::DEFAULTBG, true),
    Colour(19, "SUBMENUFG", &ES::SUBMENUFG),
    Colour(20, "SUBMENUBG", &ES::SUBMENUBG, true),
    Colour(21, "SUBMENUHIFG", &ES::SUBMENUHIFG),
    Colour(22, "SUBMENUHIBG", &ES::SUBMENUHIBG, true),
    Flag(23, "SAVEPICKLIST", &ES::SAVEPICKLIST),
    Text(24, "BBSCONFIGFILENAME", &ES::BBSCONFIGFILENAME, kFileNameWidth, true),
    Number(25, "DEFAULTCHARSET", &ES::DEFAULTCHARSET, 1, 10, 8),
    Number(26, "SCREENBLANKTIME", &ES::SCREENBLANKTIME, kNoLow, kNoHigh, 16),
    {.index = 27, .name = "LOADMODE", .kind = K::LoadMode, .number = &ES::LOADMODE},
    Text(28, "DEFAULTANSIDIR", &ES::DEFAULTANSIDIR, kDirWidth, true),
    Text(29, "MENUSHORTCUT", &ES::MENUSHORTCUT, 10, false),
    Flag(31, "MENUON", &ES::MENUON),
    Flag(32, "FORCEASCIICR", &ES::FORCEASCIICR),
    Flag(33, "CTRL-Y-DELLINE", &ES::CTRL_Y_DELLINE),
    Flag(34, "SORTBBSCODES", &ES::SORTBBSCODES),
    Flag(35, "WATCHVISIBLE", &ES::WATCHVISIBLE),
    Number(36, "EXTRALINES", &ES::EXTRALINES, kNoLow, kNoHigh, 8),
    {.index = 37, .name = "CLEARSCREEN", .kind = K::ClearMode, .number = &ES::CLEARSCREEN},
    Flag(38, "ATKEYPAD", &ES::ATKEYPAD),
    Flag(39, "WORDSTAR", &ES::WORDSTAR),
    Flag(40, "ADAPTINDRAW", &ES::ADAPTINDRAW),
    Flag(41, "DEFAULTVGAEGA", &ES::DEFAULTVGAEGA),
    Flag(42, "USESWAP", &ES::USESWAP),
    Flag(43, "INVERTUNDERCURSOR", &ES::INVERTUNDERCURSOR),
    Flag(44, "BLOCKMENURETURN", &ES::BLOCKMENURETURN),
    Number(45, "DEFAULTLINESPERPAGE", &ES::DEFAULTLINESPERPAGE, 48, 255, 8),
    Flag(46, "REMOVESOLSPACEPRESAVE", &ES::REMOVESOLSPACEPRESAVE),
    Flag(47, "DUPLICATEFILENAMESINPICKLIST", &ES::DUPLICATEFILENAMESINPICKLIST),
    Number(48, "DISABLEMOREPROMPTINANIM", &ES::DISABLEMOREPROMPTINANIM, kNoLow, kNoHigh, 8),
    Number(49, "VIEWANIMATIONSLOWDOWN", &ES::VIEWANIMATIONSLOWDOWN, kNoLow, kNoHigh, 8),
    Flag(50, "COMPRESSANIMATION", &ES::COMPRESSANIMATION),
    Number(51, "MARKMETHOD", &ES::MARKMETHOD, 0, 3, 8),
    Colour(52, "HELPFG", &ES::HELPFG),
    Colour(53, "HELPBG", &ES::HELPBG),  // all 16 colours, unlike the other backgrounds
    Colour(54, "HELPHIFG", &ES::HELPHIFG),
    Colour(55, "HELPHIBG", &ES::HELPHIBG),
    Number(56, "MAXANSISTRINGLENGTH", &ES::MAXANSISTRINGLENGTH, 0, 255, 8),
    Number(57, "RESCUEINTERVAL", &ES::RESCUEINTERVAL, 0, 3600, 16),
    // AUTO, TRUECOLOUR, PALETTE, 256, 16 or LINUX: how colours reach the terminal.
    Text(58, "TERMINALCOLOURS", &ES::TERMINALCOLOURS, 10, false),
    Flag(59, "MOUSE", &ES::MOUSE),
}};

const std::array<const char*, 4> kLoadModes = {"ANSI", "AVATAR", "ASCII", "AUTO"};
const std::array<const char*, 3> kClearModes = {"CLEAR", "HOME", "NONE"};

template <size_t N>
int WordIndex(const std::array<const char*, N>& words, std::string_view word) {
  for (size_t i = 0; i < N; ++i)
    if (word == words[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::span<const ConfigKey> ConfigKeys() { return kKeys; }

int ConfigKeyIndex(std::string_view key) {
  for (const ConfigKey& k : kKeys)
    if (key == k.name) return k.index;
  return 0;
}

const ConfigKey* FindConfigKey(int number) {
  for (const ConfigKey& k : kKeys)
    if (k.index == number) return &k;
  return nullptr;
}

int ClampConfigNumber(const ConfigKey& key, int value) {
  value = value < key.low ? key.low : value;
  value = value > key.high ? key.high : value;
  if (key.bits == 8) return value & 0xFF;
  return static_cast<int16_t>(value);
}

void StoreConfigValue(const ConfigKey& key, std::string_view raw) {
  std::string value = TrimText(raw);
  std::string upper = UpCaseText(value);
  EditorState& s = gEditor;
  switch (key.kind) {
    case K::Flag:
      s.*key.flag = upper == "ON";
      break;
    case K::Number:
      s.*key.number = ClampConfigNumber(key, StrToInt(value));
      break;
    case K::Colour: {
      int colour = ColourFromName(upper, -1);
      if (colour < 0) break;  // an unknown name leaves the setting as it was
      s.*key.colour = static_cast<uint8_t>(key.mod8 ? colour % 8 : colour);
      break;
    }
    case K::Text:
      // Trimmed again after the cut, so that a cut never leaves a blank at
      // the end of a name.
      s.*key.text = TrimText((key.keepCase ? value : upper).substr(0, static_cast<size_t>(key.width)));
      break;
    case K::LoadMode:
      if (int mode = LoadModeFromName(upper); mode >= 0) s.*key.number = mode;
      break;
    case K::ClearMode:
      if (int mode = ClearModeFromName(upper); mode >= 0) s.*key.number = mode;
      break;
  }
}

std::string LoadModeName(int mode) { return mode >= 0 && mode < 4 ? kLoadModes[static_cast<size_t>(mode)] : ""; }
std::string ClearModeName(int mode) { return mode >= 0 && mode < 3 ? kClearModes[static_cast<size_t>(mode)] : ""; }
int LoadModeFromName(std::string_view word) { return WordIndex(kLoadModes, word); }
int ClearModeFromName(std::string_view word) { return WordIndex(kClearModes, word); }
