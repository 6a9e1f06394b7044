/*
 * Checks how single configuration lines are parsed: key lookup by exact upper-case name, clamping
 * and rounding of numbers, cutting and case of texts, colour names, word values for the modes, and
 * which lines count as comments or unknown keys. Every case starts from SetDefaults and reads its
 * result through SettingText, and the first test also demands a case for every key in ConfigKeys.
 */
#include "config/config_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "config/colour_names.h"
#include "config/config_loader.h"
#include "tests/config/config_fixture.h"

namespace {

class ConfigKeysTest : public ConfigTest {};

// Each line is applied to the defaults alone; the setting named must then
// show the value given (see SettingText: flags on/off, texts in brackets).
TEST_F(ConfigKeysTest, EveryKeyIsParsedClampedAndStored) {
  struct Case {
    const char* line;
    const char* key;
    const char* want;
  };
  // Numbers pass the settings' number conversion, then the key's range: 4,6 and 4.5 round to 5, a
  // word or hex text reads as 0 and is raised to TABSIZE's minimum 1, and 70000 stops at 79. Keys
  // held in 8 bits keep the low byte instead, 300 becoming 44 and 256 becoming 0. Texts are cut to
  // their width, then lose trailing blanks: 'abcdefg  x' cut to 8 is 'abcdefg ' and ends as
  // 'abcdefg'; MENUSHORTCUT and TERMINALCOLOURS are also upper-cased.
  const Case cases[] = {
      {"INSERT = OFF", "INSERT", "off"},
      {"insert=on", "INSERT", "on"},
      {"tabsize=12", "TABSIZE", "12"},
      {"TABSIZE = 0", "TABSIZE", "1"},
      {"TABSIZE = 80", "TABSIZE", "79"},
      {"TABSIZE = 4,6", "TABSIZE", "5"},
      {"TABSIZE = 4.5", "TABSIZE", "5"},
      {"TABSIZE = eight", "TABSIZE", "1"},
      {"TABSIZE = 70000", "TABSIZE", "79"},  // beyond 16 bits: stops at the top, no wrap
      {"TABSIZE = 1e1", "TABSIZE", "10"},
      {"TABSIZE = 0x10", "TABSIZE", "1"},  // decimal only
      {"\tTABSIZE\t=\t7\t", "TABSIZE", "7"},
      // File names keep their case on Linux, and extensions up to 8 characters.
      {"ANSIEXT = ansi", "ANSIEXT", "[ansi]"},
      {"ANSIEXT = ans", "ANSIEXT", "[ans]"},
      {"ASCIIEXT = Textfile99", "ASCIIEXT", "[Textfile]"},
      {"ASCIIEXT = abcdefg  x", "ASCIIEXT", "[abcdefg]"},  // no blank left at the end by the cut
      {"AVATAREXT = avt", "AVATAREXT", "[avt]"},
      {"SAVEANSI = OFF", "SAVEANSI", "off"},
      {"SAVEASCII = on", "SAVEASCII", "on"},
      {"SAVEAVATAR = On", "SAVEAVATAR", "on"},
      {"STATFG = lightgreen", "STATFG", "10"},
      {"STATBG = LIGHTRED", "STATBG", "4"},  // backgrounds keep the dark partner
      {"MENUFG = BLACK", "MENUFG", "0"},
      {"MENUBG = WHITE", "MENUBG", "7"},
      {"MENUHIFG = RED", "MENUHIFG", "4"},
      {"MENUHIBG = GREEN", "MENUHIBG", "2"},
      {"CURRENTFG = BROWN", "CURRENTFG", "6"},
      {"CURRENTFG = PINK", "CURRENTFG", "14"},  // unknown name: unchanged
      {"CURRENTBG = DARKGRAY", "CURRENTBG", "0"},
      {"DEFAULTFG = LIGHTGRAY", "DEFAULTFG", "7"},
      {"DEFAULTBG = BLUE", "DEFAULTBG", "1"},
      {"SUBMENUFG = LIGHTCYAN", "SUBMENUFG", "11"},
      {"SUBMENUBG = MAGENTA", "SUBMENUBG", "5"},
      {"SUBMENUHIFG = LIGHTBLUE", "SUBMENUHIFG", "9"},
      {"SUBMENUHIBG = YELLOW", "SUBMENUHIBG", "6"},
      {"SAVEPICKLIST = ON", "SAVEPICKLIST", "on"},
      {"BBSCONFIGFILENAME = MyCodes.cfg", "BBSCONFIGFILENAME", "[MyCodes.cfg]"},
      {"DEFAULTCHARSET = 4", "DEFAULTCHARSET", "4"},
      {"DEFAULTCHARSET = 0", "DEFAULTCHARSET", "1"},
      {"DEFAULTCHARSET = 11", "DEFAULTCHARSET", "10"},
      {"SCREENBLANKTIME = 0", "SCREENBLANKTIME", "0"},
      {"SCREENBLANKTIME = -5", "SCREENBLANKTIME", "-5"},
      {"SCREENBLANKTIME = 1000", "SCREENBLANKTIME", "1000"},
      {"SCREENBLANKTIME = 40000", "SCREENBLANKTIME", "32767"},
      {"LOADMODE = ansi", "LOADMODE", "0"},
      {"LOADMODE = Avatar", "LOADMODE", "1"},
      {"LOADMODE = ASCII", "LOADMODE", "2"},
      {"LOADMODE = TEXT", "LOADMODE", "3"},  // unknown word: unchanged
      {"DEFAULTANSIDIR = /home/Art/Pics/", "DEFAULTANSIDIR", "[/home/Art/Pics/]"},
      {"DEFAULTANSIDIR = /a=b/", "DEFAULTANSIDIR", "[/a=b/]"},  // only the first "=" splits
      {"MENUSHORTCUT = lrshift", "MENUSHORTCUT", "[LRSHIFT]"},
      {"MENUSHORTCUT = disable it please", "MENUSHORTCUT", "[DISABLE IT]"},
      {"MENUSHORTCUT = \x84", "MENUSHORTCUT", "[\x8E]"},  // code page 437 ä to Ä
      {"MENUON = Y", "MENUON", "off"},  // only ON is on
      {"MENUON = 1", "MENUON", "off"},
      {"FORCEASCIICR = OFF", "FORCEASCIICR", "off"},
      {"ctrl-y-delline = off", "CTRL-Y-DELLINE", "off"},
      {"SORTBBSCODES = ON", "SORTBBSCODES", "on"},
      {"WATCHVISIBLE = ON", "WATCHVISIBLE", "on"},
      {"EXTRALINES = 3", "EXTRALINES", "3"},
      {"EXTRALINES = 300", "EXTRALINES", "44"},  // 8 bits keep the low byte
      {"CLEARSCREEN = home", "CLEARSCREEN", "1"},
      {"CLEARSCREEN = NONE", "CLEARSCREEN", "2"},
      {"CLEARSCREEN = WIPE", "CLEARSCREEN", "0"},  // unknown word: unchanged
      {"ATKEYPAD = ON", "ATKEYPAD", "on"},
      {"WORDSTAR = ON", "WORDSTAR", "on"},
      {"ADAPTINDRAW = OFF", "ADAPTINDRAW", "off"},
      {"DEFAULTVGAEGA = ON", "DEFAULTVGAEGA", "on"},
      {"USESWAP = ON", "USESWAP", "on"},
      {"INVERTUNDERCURSOR = OFF", "INVERTUNDERCURSOR", "off"},
      {"BLOCKMENURETURN = OFF", "BLOCKMENURETURN", "off"},
      {"DEFAULTLINESPERPAGE = 20", "DEFAULTLINESPERPAGE", "48"},
      {"DEFAULTLINESPERPAGE = 300", "DEFAULTLINESPERPAGE", "255"},
      {"DEFAULTLINESPERPAGE = 100", "DEFAULTLINESPERPAGE", "100"},
      {"REMOVESOLSPACEPRESAVE = ON", "REMOVESOLSPACEPRESAVE", "on"},
      {"DUPLICATEFILENAMESINPICKLIST = OFF", "DUPLICATEFILENAMESINPICKLIST", "off"},
      {"DISABLEMOREPROMPTINANIM = 27", "DISABLEMOREPROMPTINANIM", "27"},
      {"DISABLEMOREPROMPTINANIM = 256", "DISABLEMOREPROMPTINANIM", "0"},
      {"VIEWANIMATIONSLOWDOWN = 7", "VIEWANIMATIONSLOWDOWN", "7"},
      {"COMPRESSANIMATION = OFF", "COMPRESSANIMATION", "off"},
      {"MARKMETHOD = 2", "MARKMETHOD", "2"},
      {"MARKMETHOD = 5", "MARKMETHOD", "3"},
      {"MARKMETHOD = -1", "MARKMETHOD", "0"},  // stays within 0..3 instead of wrapping to 255
      {"HELPFG = CYAN", "HELPFG", "3"},
      {"HELPBG = LIGHTRED", "HELPBG", "12"},  // the help backgrounds take all 16
      {"HELPHIFG = WHITE", "HELPHIFG", "15"},
      {"HELPHIBG = white ", "HELPHIBG", "15"},
      {"MAXANSISTRINGLENGTH = 100", "MAXANSISTRINGLENGTH", "100"},
      {"MAXANSISTRINGLENGTH = 300", "MAXANSISTRINGLENGTH", "255"},
      {"RESCUEINTERVAL = 0", "RESCUEINTERVAL", "0"},
      {"RESCUEINTERVAL = 120", "RESCUEINTERVAL", "120"},
      {"RESCUEINTERVAL = 99999", "RESCUEINTERVAL", "3600"},
      {"RESCUEINTERVAL = -5", "RESCUEINTERVAL", "0"},
      {"terminalcolours = truecolour", "TERMINALCOLOURS", "[TRUECOLOUR]"},
      {"TERMINALCOLOURS = palette and more", "TERMINALCOLOURS", "[PALETTE AN]"},  // ten characters kept
  };
  // Unknown colour names and mode words leave the default (CURRENTFG 14, LOADMODE 3, CLEARSCREEN
  // 0); most backgrounds keep only the low three bits, LIGHTRED 12 giving 4, while the help
  // backgrounds keep all 16 values.
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Reset before each line so a case sees only its own effect.
    SetDefaults();
    EXPECT_EQ(ApplyConfigLine(c.line), ConfigLine::Stored);
    EXPECT_EQ(SettingText(c.key), c.want);
    covered.insert(c.key);
  }
  // A key named by no case fails here with its name.
  for (const ConfigKey& key : ConfigKeys()) EXPECT_TRUE(covered.count(key.name)) << key.name << " has no case";
}

TEST_F(ConfigKeysTest, CommentsBlankLinesAndUnknownKeys) {
  // Only a ';' in the first column makes a comment; an indented one becomes part of a key that is
  // not found. A line without '=' has an empty key, and an empty value after a known key still
  // counts as stored.
  const std::pair<const char*, ConfigLine> cases[] = {
      {"", ConfigLine::Ignored},
      {"   \t ", ConfigLine::Ignored},
      {"; TABSIZE = 9", ConfigLine::Ignored},
      {";", ConfigLine::Ignored},
      {"  ; a comment only in the first column", ConfigLine::UnknownKey},
      {"  ; TABSIZE = 9", ConfigLine::UnknownKey},
      {"TABSIZE 9", ConfigLine::UnknownKey},  // no "=": the key is empty
      {"= 9", ConfigLine::UnknownKey},
      {"TAB SIZE = 9", ConfigLine::UnknownKey},
      {"COLOURS = ON", ConfigLine::UnknownKey},
      {"TABSIZE = ", ConfigLine::Stored},
  };
  for (const auto& [line, want] : cases) {
    SCOPED_TRACE(line);
    SetDefaults();
    gEditor.TABSIZE = 8;
    EXPECT_EQ(ApplyConfigLine(line), want);
    // Ignored and unknown lines must leave TABSIZE at the 8 set just above.
    if (want != ConfigLine::Stored) {
      EXPECT_EQ(gEditor.TABSIZE, 8);
    }
  }
}

// Line ends of every kind end the value; no CR stays in a text.
TEST_F(ConfigKeysTest, LineEndsAreNoPartOfTheValues) {
  // The lines end with LF, CR LF or CR CR LF; in every case the values come out without a CR and
  // ApplyConfigText returns 0.
  for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    SetDefaults();
    const std::string text = std::string("ANSIEXT = txt") + end + "MENUSHORTCUT = LRSHIFT" + end + "TABSIZE = 4" + end;
    EXPECT_EQ(ApplyConfigText(text, false), 0);
    EXPECT_EQ(gEditor.ANSIEXT, "txt");
    EXPECT_EQ(gEditor.MENUSHORTCUT, "LRSHIFT");
    EXPECT_EQ(gEditor.TABSIZE, 4);
  }
}

TEST(ConfigKeyIndex, NumbersFollowTheKeyTableWithThirtyUnused) {
  EXPECT_EQ(ConfigKeyIndex("INSERT"), 1);
  EXPECT_EQ(ConfigKeyIndex("MENUSHORTCUT"), 29);
  EXPECT_EQ(ConfigKeyIndex("MENUON"), 31);
  EXPECT_EQ(ConfigKeyIndex("CTRL-Y-DELLINE"), 33);
  EXPECT_EQ(ConfigKeyIndex("MAXANSISTRINGLENGTH"), 56);
  EXPECT_EQ(FindConfigKey(30), nullptr);
  // Whole, exact, upper-cased texts only.
  for (const char* text : {"", "tabsize", "TABSIZE ", "TAB", "INSERTX"}) EXPECT_EQ(ConfigKeyIndex(text), 0) << text;
  // Indices must rise strictly through the key table, and each name must map back to its own
  // index.
  int previous = 0;
  for (const ConfigKey& key : ConfigKeys()) {
    EXPECT_GT(key.index, previous) << key.name;
    EXPECT_EQ(ConfigKeyIndex(key.name), key.index);
    previous = key.index;
  }
}

TEST(ColourNames, NamesAndNumbers) {
  // Names match after surrounding blanks are trimmed; an unknown or empty name returns the second
  // argument, and ColourName gives an empty text outside 0..15.
  EXPECT_EQ(ColourFromName("LIGHTMAGENTA", 3), 13);
  EXPECT_EQ(ColourFromName("  BLACK\t", 3), 0);
  EXPECT_EQ(ColourFromName("GREY", 3), 3);
  EXPECT_EQ(ColourFromName("", 9), 9);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ColourFromName(ColourName(i), -1), i);
  EXPECT_EQ(ColourName(16), "");
  EXPECT_EQ(ColourName(-1), "");
}

}  // namespace
