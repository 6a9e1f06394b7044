#include "cfgprog/config_file_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "config/colour_names.h"
#include "config/compiled_settings.h"
#include "tests/config/config_fixture.h"

namespace {

class ConfigFileWriterTest : public ConfigTest {
 protected:
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
  }
};

TEST(ConfigFileWriterTexts, FlagsModesAndColours) {
  EXPECT_EQ(FlagText(true), "ON");
  EXPECT_EQ(FlagText(false), "OFF");
  EXPECT_EQ(ClearModeText(0), "CLEAR");
  EXPECT_EQ(ClearModeText(1), "HOME");
  EXPECT_EQ(ClearModeText(2), "NONE");
  EXPECT_EQ(ClearModeText(3), "");
  EXPECT_EQ(ColourName(0), "BLACK");
  EXPECT_EQ(ColourName(13), "LIGHTMAGENTA");
}

TEST_F(ConfigFileWriterTest, DefaultsAreWrittenOneKeyPerLineInKeyOrder) {
  std::vector<std::string> lines = Lines(ConfigFileText());
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(lines[0], "INSERT = ON");
  EXPECT_EQ(lines[1], "TABSIZE = 3");
  EXPECT_EQ(lines[2], "ANSIEXT = ANS");
  EXPECT_EQ(lines[9], "STATBG = BLUE");
  EXPECT_EQ(lines[23], "BBSCONFIGFILENAME = PCBOARD.CFG");
  EXPECT_EQ(lines[27], "DEFAULTANSIDIR = ");  // an empty text ends after the blank
  EXPECT_EQ(lines[26], "LOADMODE = AUTO");
  EXPECT_EQ(lines[28], "MENUSHORTCUT = ALT");
  EXPECT_EQ(lines[29], "MENUON = ON");  // number 30 has no key
  EXPECT_EQ(lines[31], "CTRL-Y-DELLINE = ON");
  EXPECT_EQ(lines[35], "CLEARSCREEN = CLEAR");
  EXPECT_EQ(lines[53], "HELPHIBG = BLUE");
  EXPECT_EQ(lines[54], "MAXANSISTRINGLENGTH = 255");
  EXPECT_EQ(lines[55], "RESCUEINTERVAL = 60");
  EXPECT_EQ(lines[56], "TERMINALCOLOURS = AUTO");
}

TEST_F(ConfigFileWriterTest, AWrittenFileReadsBackToTheSameSettings) {
  struct Variant {
    const char* what;
    void (*change)();
  };
  const Variant variants[] = {
      {"defaults", [] {}},
      {"everything changed",
       [] {
         gEditor.INSERT = false;
         gEditor.TABSIZE = 12;
         gEditor.ANSIEXT = "ansi";
         gEditor.ASCIIEXT = "Txt";
         gEditor.AVATAREXT = "avatar";
         gEditor.STATFG = 0;
         gEditor.STATBG = 7;
         gEditor.HELPBG = 12;
         gEditor.HELPHIBG = 15;
         gEditor.SAVEPICKLIST = true;
         gEditor.BBSCONFIGFILENAME = "Codes.cfg";
         gEditor.DEFAULTCHARSET = 1;
         gEditor.SCREENBLANKTIME = -3;
         gEditor.DEFAULTANSIDIR = "/home/me/My Art/" + std::string(200, 'x') + "/";
         gEditor.MENUSHORTCUT = "LRSHIFT";
         gEditor.MENUON = false;
         gEditor.CTRL_Y_DELLINE = false;
         gEditor.EXTRALINES = 0;
         gEditor.DEFAULTLINESPERPAGE = 255;
         gEditor.DISABLEMOREPROMPTINANIM = 27;
         gEditor.MARKMETHOD = 3;
         gEditor.MAXANSISTRINGLENGTH = 80;
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    for (int mode = 0; mode < 4; ++mode) {
      SetDefaults();
      v.change();
      gEditor.LOADMODE = mode;
      gEditor.CLEARSCREEN = mode % 3;
      const std::string written = SettingsDump();
      ASSERT_TRUE(WriteConfigFile("TXQ.CFG"));
      // The writes follow each other within one clock tick of the file
      // system, so the stamp alone would not tell the new file from the last.
      std::filesystem::remove(Path("TXQ.DAT"));
      SetDefaults();
      ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed) << "load mode " << mode;
      EXPECT_EQ(SettingsDump(), written) << "load mode " << mode;
    }
  }
}

TEST_F(ConfigFileWriterTest, WhatTheReaderChangesOnTheWayBack) {
  const std::string defaults = SettingsDump();
  // Blanks around a text are no part of it: neither written nor read.
  gEditor.MENUSHORTCUT = "ALT       ";
  // A tab size typed as 0 is written as 0 and read as 1.
  gEditor.TABSIZE = 0;
  // A colour with no name is written as an empty value and the reader keeps
  // the setting it had.
  gEditor.CURRENTFG = 20;
  // A line end inside a text goes no further than the line.
  gEditor.DEFAULTANSIDIR = "/art\r\nTABSIZE = 9";
  std::string text = ConfigFileText();
  EXPECT_NE(text.find("MENUSHORTCUT = ALT\r\n"), std::string::npos);
  EXPECT_NE(text.find("TABSIZE = 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("CURRENTFG = \r\n"), std::string::npos);
  EXPECT_NE(text.find("DEFAULTANSIDIR = /art\r\n"), std::string::npos);
  ASSERT_TRUE(WriteConfigFile("TXQ.CFG"));
  SetDefaults();
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.MENUSHORTCUT, "ALT");
  EXPECT_EQ(gEditor.TABSIZE, 1);
  EXPECT_EQ(gEditor.CURRENTFG, 14);
  EXPECT_EQ(gEditor.DEFAULTANSIDIR, "/art");
}

TEST_F(ConfigFileWriterTest, WritingReplacesTheFileAndLeavesTheCompiledSettingsAlone) {
  WriteFile("TXQ.CFG", "old contents\r\n");
  ASSERT_TRUE(WriteCompiledSettings(99));
  ASSERT_TRUE(WriteConfigFile("TXQ.CFG"));
  EXPECT_EQ(ReadFile("TXQ.CFG"), ConfigFileText());
  EXPECT_EQ(StoredConfigStamp(), 99);
  std::string error;
  EXPECT_FALSE(WriteConfigFile(Path("no/such/dir/TXQ.CFG"), &error));
  EXPECT_NE(error.find("no/such/dir"), std::string::npos);
}

// The settings file shipped beside the programs is the writer's output for
// the defaults. Run with TXQ_REGENERATE_DATA=1 to write it afresh
// (tools/regenerate_txq_cfg.sh does that).
TEST_F(ConfigFileWriterTest, ShippedConfigurationIsTheDefaultsAsWritten) {
  const std::string shipped = std::string(TXQ_SOURCE_DIR) + "/data/TXQ.CFG";
  const char* regenerate = std::getenv("TXQ_REGENERATE_DATA");
  if (regenerate && std::string(regenerate) == "1") {
    ASSERT_TRUE(WriteConfigFile(shipped));
  }
  std::ifstream in(shipped, std::ios::binary);
  ASSERT_TRUE(in) << shipped;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, ConfigFileText());

  // And it parses to exactly the defaults, cleanly.
  const std::string defaults = SettingsDump();
  WriteFile("TXQ.CFG", text);
  gEditor.TABSIZE = 40;
  gEditor.MENUON = false;
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  EXPECT_EQ(SettingsDump(), defaults);
}

}  // namespace
