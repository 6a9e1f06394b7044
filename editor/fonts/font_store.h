// The FONTS menu's whole-font commands: loading a font file from the home
// directory, saving the font to one, freeing it, and the question that
// protects unsaved changes to the font before any of them (and before
// quitting) throws it away.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// A font file the Load font list offers: its name without extension and
// where it is.
struct FontFileEntry {
  std::string name;
  std::string path;
};

// The most names the Load font list shows: eight rows of four.
constexpr size_t kMaxListedFonts = 32;

// The *.fnt files (any case) of the home directory and of the user's
// configuration directory, one entry per name (the directory files are
// written to wins), sorted bytewise, at most kMaxListedFonts.
std::vector<FontFileEntry> ListFontFiles();

// "Do you want to save current font first (Y/N)" in a popup titled title:
// true to go on (the font was saved, or N), false for Esc or a cancelled save.
bool AskSaveFont(std::string_view title);
// Asks for the name and writes NAME.FNT; true when written.
bool SaveFont();
// Lets the user choose a font file and reads it; a file that cannot be used
// is reported and the font in memory stays. True unless a choice was
// cancelled or the file could not be read.
bool LoadFont();
// Asks, then empties the font.
void FreeFont();
// Empties the font (asking first when ask is set and it has unsaved changes);
// false when the user kept it.
bool ReleaseFont(bool ask);
// For the quit sequence: true unless the unsaved font must keep the editor running.
bool AskSaveFontBeforeQuit();
