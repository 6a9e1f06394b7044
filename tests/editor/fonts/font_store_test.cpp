// The font store in the running editor: the question that protects an
// unsaved font before Load font, Free font and quitting, saving and the
// list of font files.
#include "editor/fonts/font_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "formats/font.h"
#include "formats/font_file.h"
#include "tests/support/editor_harness.h"

namespace fs = std::filesystem;

namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const Cell kOurCell = MakeCell('o', 0x1E);

// The font in memory has a glyph for 'A' of our own that was not saved.
void ChangedFont() {
  InitFont(gFont);
  gFont.FontName = "MINE";
  SetGlyph(gFont, 'A', 1, 1, 0, {kOurCell});
  gFont.FontChanged = true;
}

bool OurFontStays() { return gFont.FontChanged && gFont.FontName == "MINE" && HasGlyph(gFont, 'A') && gFont.glyphs[static_cast<size_t>('A')].cells[0] == kOurCell; }

const std::string kFontsMenu = Ext(scan::F10) + "O";

TEST(FontStore, TheUnsavedFontQuestionGuardsLoadFreeAndQuit) {
  struct Case {
    const char* name;
    std::string command;  // the keys that reach the question
    const char* title;
    std::string answer;   // the keys after it
    bool fontStays;       // the unsaved font is still there afterwards
    bool ended;           // the editor has quit
  };
  const Case cases[] = {
      {"load, Esc keeps the font", kFontsMenu + "L", "LOAD FONT", "\x1b", true, false},
      {"load, N loses it to the chosen font", kFontsMenu + "L", "LOAD FONT", "n\r", false, false},
      {"load, Y and Esc in the save dialog keeps it", kFontsMenu + "L", "LOAD FONT", "Y\x1b", true, false},
      {"free, Esc keeps the font", kFontsMenu + "F" + "y", "RELEASE FONT", "\x1b", true, false},
      {"free, N removes it", kFontsMenu + "F" + "y", "RELEASE FONT", "N", false, false},
      {"quit, Esc keeps the editor running", Ext(scan::AltX), "QUIT TXQ", "\x1b", true, false},
      {"quit, Y and Esc in the save dialog too", Ext(scan::AltX), "QUIT TXQ", "y\x1b", true, false},
      {"quit, N quits", Ext(scan::AltX), "QUIT TXQ", "N", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorHarness ed;
    fs::copy_file(std::string(TXQ_SOURCE_DIR) + "/data/BLOCK.FNT", ed.home() + "/BLOCK.FNT");
    ed.Start({}, {}, ChangedFont);
    ed.Keys(c.command);
    EXPECT_NE(ed.Text(50, 5, 30).find(std::string("\xFE ") + c.title + " \xFE"), std::string::npos) << ed.Row(5);
    EXPECT_EQ(ed.Text(52, 6, 19), "Do you want to save");
    EXPECT_EQ(ed.Text(52, 7, 25), "current font first (Y/N) ");
    const bool running = ed.Keys(c.answer);
    EXPECT_EQ(!running, c.ended);
    if (c.ended) continue;
    EXPECT_EQ(OurFontStays(), c.fontStays);
    // The question is gone from the screen.
    EXPECT_EQ(ed.Text(52, 6, 19).find("Do you want"), std::string::npos);
    EXPECT_FALSE(fs::exists(ed.home() + "/MINE.FNT"));
  }
}

TEST(FontStore, YSavesTheFontFirstThenGoesOn) {
  EditorHarness ed;
  fs::copy_file(std::string(TXQ_SOURCE_DIR) + "/data/BLOCK.FNT", ed.home() + "/BLOCK.FNT");
  ed.Start({}, {}, ChangedFont);
  ed.Keys(kFontsMenu + "L" + "Y");
  // The save dialog starts with the font's name.
  EXPECT_EQ(ed.Text(61, 6, 16), "Enter fontname: ");
  ed.Keys("\r");
  EXPECT_EQ(FileBytes(ed.home() + "/MINE.FNT"), std::string("TXQF\x01\x01" "A\x01\x01\x00" "o\x1e", 12));
  // Then the list: BLOCK before MINE.
  EXPECT_EQ(ed.Text(40, 5, 5), "BLOCK") << ed.Row(5);
  EXPECT_EQ(ed.Text(50, 5, 4), "MINE") << ed.Row(5);
}

TEST(FontStore, AnUnchangedFontIsNotAskedAbout) {
  EditorHarness ed;
  ed.Start();
  EXPECT_FALSE(ed.Keys(Ext(scan::AltX)));
}

TEST(FontStore, AFileThatCannotBeUsedIsToldAndTheFontStays) {
  EditorHarness ed;
  std::ofstream(ed.home() + "/BAD.fnt", std::ios::binary) << std::string("TXQF\x01\x01" "B\x17\x01\x00", 10);
  ed.Start({}, {}, [] {
    ChangedFont();
    gFont.FontChanged = false;
  });
  ed.Keys(kFontsMenu + "L" + "\r");
  EXPECT_NE(ed.Trimmed(View().StatusRow).find("LOAD FONT - BAD.fnt: glyph 66 is wider than 22 columns. Press any key."),
            std::string::npos);
  ed.Keys(" ");
  EXPECT_EQ(gFont.FontName, "MINE");
  EXPECT_TRUE(HasGlyph(gFont, 'A'));
}

// The list without the editor: two directories, any case of the extension.
TEST(FontStore, ListsFontFilesOfTheHomeAndTheConfigurationDirectory) {
  const fs::path base = fs::temp_directory_path() / ("txq_font_list_" + std::to_string(::getpid()));
  const fs::path home = base / "home", config = base / "config";
  fs::create_directories(home);
  fs::create_directories(config / "txq");
  const std::string oldHome = gStartup.HomeDir;
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  gStartup.HomeDir = home.string() + "/";
  setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
  for (const char* name : {"b.fnt", "A.FNT", "c.Fnt", "notes.txt", ".hidden.fnt", "x.fntx"}) std::ofstream(home / name) << "TXQF";
  for (const char* name : {"B.FNT", "b.fnt", "Z.FNT"}) std::ofstream(config / "txq" / name) << "TXQF";
  fs::create_directories(home / "dir.fnt");

  std::vector<FontFileEntry> list = ListFontFiles();
  std::vector<std::string> names;
  for (const FontFileEntry& e : list) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "Z", "b", "c"}));
  // The home directory can be written, so its b.fnt is the one.
  for (const FontFileEntry& e : list) {
    if (e.name == "b") {
      EXPECT_EQ(e.path, home.string() + "/b.fnt");
    }
  }

  for (int i = 0; i < 40; ++i) std::ofstream(home / ("f" + std::to_string(100 + i) + ".fnt")) << "TXQF";
  list = ListFontFiles();
  ASSERT_EQ(list.size(), kMaxListedFonts);
  EXPECT_EQ(list.front().name, "A");
  EXPECT_EQ(list.back().name, "f126");

  gStartup.HomeDir = oldHome;
  if (oldXdg)
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(base);
}

}  // namespace
