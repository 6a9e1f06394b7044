/*
 * Describes the configuration program's three form pages and moves values between the editor
 * settings and the field texts. Each page table lists its fields in field order, with the
 * configuration key a field edits and how its text is read. On the first call of ConfigFormPage,
 * Build turns each table and its PageDecor into the labels, boxes, divider and help line the form
 * engine draws. FillForm writes each setting's text into the engine's values through
 * SettingFieldText, and StoreForm reads the values back through StoreField. Both number fields
 * from 1 in table order, the same order in which Build hands the fields to the engine.
 */
#include "cfgprog/config_form.h"

#include <vector>

#include "config/colour_names.h"
#include "common/editor_state.h"
#include "common/text_utils.h"

namespace {

using M = FieldMeaning;
using T = FieldType;

// Fields on page 1 stand at column 30, on page 2 at 40, on page 3 at 48.
constexpr FormField At(int col, int row, int width, T type, int capacity = 0) { return {col, row, width, type, capacity}; }
constexpr FormField P1(int row, int width, T type) { return At(30, row, width, type); }
// Only page 2 passes a capacity, for its two long text fields.
constexpr FormField P2(int row, int width, T type, int capacity = 0) { return At(40, row, width, type, capacity); }
constexpr FormField P3(int row, int width, T type) { return At(48, row, width, type); }

// Names of files and directories keep the case they are typed in (Linux
// file names are case-sensitive), as the settings reader keeps it; keywords,
// colours and Y/N answers are upper-cased as they are typed.
constexpr int kLongText = 255;

// The position in this table is the field's number in FillForm and StoreForm. A key that
// FindConfigKey cannot find makes the field show "N" or an empty text and ignore what is typed.
const SettingField kPage1[] = {
    {P1(1, 1, T::Upper), "Start with insert...(Y/N).:", "INSERT", M::YesNo},
    {P1(2, 2, T::Number), "Default tabsize....(1-79).:", "TABSIZE", M::Number},
    {P1(3, 3, T::Text), "Default ansiextension.....:", "ANSIEXT", M::Extension},
    {P1(4, 3, T::Text), "Default asciiextension....:", "ASCIIEXT", M::Extension},
    {P1(5, 3, T::Text), "Default avatarextension...:", "AVATAREXT", M::Extension},
    {P1(6, 1, T::Upper), "Save ansi...........(Y/N).:", "SAVEANSI", M::YesNo},
    {P1(7, 1, T::Upper), "Save ascii..........(Y/N).:", "SAVEASCII", M::YesNo},
    {P1(8, 1, T::Upper), "Save avatar.........(Y/N).:", "SAVEAVATAR", M::YesNo},
    {P1(9, 16, T::Upper), "Statusrow foreground......:", "STATFG", M::Colour},
    {P1(10, 16, T::Upper), "Statusrow background......:", "STATBG", M::Colour},
    {P1(11, 16, T::Upper), "Menu foreground...........:", "MENUFG", M::Colour},
    {P1(12, 16, T::Upper), "Menu background...........:", "MENUBG", M::Colour},
    {P1(13, 16, T::Upper), "Menu hilite foreground....:", "MENUHIFG", M::Colour},
    {P1(14, 16, T::Upper), "Menu hilite background....:", "MENUHIBG", M::Colour},
    {P1(15, 16, T::Upper), "Current foreground........:", "CURRENTFG", M::Colour},
    {P1(16, 16, T::Upper), "Current background........:", "CURRENTBG", M::Colour},
    {P1(17, 16, T::Upper), "Default clr foreground....:", "DEFAULTFG", M::Colour},
    {P1(18, 16, T::Upper), "Default clr background....:", "DEFAULTBG", M::Colour},
    {P1(19, 16, T::Upper), "Submenu foreground........:", "SUBMENUFG", M::Colour},
    {P1(20, 16, T::Upper), "Submenu background........:", "SUBMENUBG", M::Colour},
    {P1(21, 16, T::Upper), "Submenu hilite foreground.:", "SUBMENUHIFG", M::Colour},
    {P1(22, 16, T::Upper), "Submenu hilite background.:", "SUBMENUHIBG", M::Colour},
};

// The BbsName field is 8 wide for the name part alone; the label carries the fixed ".CFG" shown
// after it.
const SettingField kPage2[] = {
    {P2(1, 1, T::Upper), "Save picklist.................(Y/N).:", "SAVEPICKLIST", M::YesNo},
    {P2(2, 8, T::Text, kLongText), "BBSconfig filename.......(FILENAME).:          .CFG", "BBSCONFIGFILENAME", M::BbsName},
    {P2(3, 2, T::Number), "Default character set........(1-10).:", "DEFAULTCHARSET", M::Number},
    {P2(4, 2, T::Number), "Screenblanktime (minutes)....(0-99).:", "SCREENBLANKTIME", M::Number},
    {P2(5, 6, T::Upper), "Loadmode...(ANSI/ASCII/AVATAR/AUTO).:", "LOADMODE", M::LoadMode},
    {P2(6, 39, T::Text, kLongText), "Default ansidir...........(D:\\PATH).:", "DEFAULTANSIDIR", M::Text},
    {P2(7, 8, T::Upper), "Menu shortcut.(ALT/LRSHIFT/DISABLE).:", "MENUSHORTCUT", M::Text},
    {P2(8, 3, T::Number), "Default lines per page.....(48-255).:", "DEFAULTLINESPERPAGE", M::Number},
    {P2(9, 1, T::Upper), "Menu on.......................(Y/N).:", "MENUON", M::YesNo},
    {P2(10, 1, T::Upper), "Force CR in asciifiles........(Y/N).:", "FORCEASCIICR", M::YesNo},
    {P2(11, 1, T::Upper), "CTRL-Y gives deleteline.......(Y/N).:", "CTRL-Y-DELLINE", M::YesNo},
    {P2(12, 1, T::Upper), "Sort BBScodes alphabetically..(Y/N).:", "SORTBBSCODES", M::YesNo},
    {P2(13, 1, T::Upper), "Show watch on statusrow.......(Y/N).:", "WATCHVISIBLE", M::YesNo},
    {P2(14, 1, T::Number), "Extra linefeeds added to file.(0-5).:", "EXTRALINES", M::Number},
    {P2(15, 5, T::Upper), "Clearscreen in files................:        (CLEAR/HOME/NONE)", "CLEARSCREEN", M::ClearMode},
    {P2(16, 1, T::Upper), "AT keyboard layout............(Y/N).:", "ATKEYPAD", M::YesNo},
    {P2(17, 1, T::Upper), "Wordstar cursorkeys...........(Y/N).:", "WORDSTAR", M::YesNo},
    {P2(18, 1, T::Upper), "Adapt linestyle in draw.......(Y/N).:", "ADAPTINDRAW", M::YesNo},
    {P2(19, 1, T::Upper), "Start in EGA/VGA-mode.........(Y/N).:", "DEFAULTVGAEGA", M::YesNo},
    {P2(20, 1, T::Upper), "Swap memory at OS-shell.......(Y/N).:", "USESWAP", M::YesNo},
    {P2(21, 1, T::Upper), "Invert color under cursor.....(Y/N).:", "INVERTUNDERCURSOR", M::YesNo},
    {P2(22, 1, T::Upper), "Make blockmenu return.........(Y/N).:", "BLOCKMENURETURN", M::YesNo},
};

const SettingField kPage3[] = {
    {P3(1, 1, T::Upper), "Remove solid spaces prior to save.....(Y/N).:", "REMOVESOLSPACEPRESAVE", M::YesNo},
    {P3(2, 1, T::Upper), "Allow Duplicate filenames in Picklist.(Y/N).:", "DUPLICATEFILENAMESINPICKLIST", M::YesNo},
    {P3(3, 3, T::Number), "Disable more in animations..........(0-255).:      (give asciicode)", "DISABLEMOREPROMPTINANIM",
     M::Number},
    {P3(4, 2, T::Number), "View-animation slowdownfactor........(0-10).:", "VIEWANIMATIONSLOWDOWN", M::Number},
    {P3(5, 1, T::Upper), "Compress animation....................(Y/N).:", "COMPRESSANIMATION", M::YesNo},
    {P3(6, 1, T::Number), "Default MarkMethod....................(1-3).:", "MARKMETHOD", M::Number},
    {P3(7, 16, T::Upper), "Helppage Foreground.........................:                   For names of", "HELPFG",
     M::Colour},
    {P3(8, 16, T::Upper), "HelpPage Background.........................:                   colors, look", "HELPBG",
     M::Colour},
    {P3(9, 16, T::Upper), "HelpPage Foreground, HiLite.................:                   at configpage", "HELPHIFG",
     M::Colour},
    {P3(10, 16, T::Upper), "HelpPage background, HiLite.................:                   number 1", "HELPHIBG",
     M::Colour},
    {P3(11, 3, T::Number), "Max Length of ansistrings...................:      (max 255)", "MAXANSISTRINGLENGTH", M::Number},
};

constexpr char kBar = '\xB3';       // │
constexpr char kDivider = '\xC4';   // ─
constexpr char kJunction = '\xC2';  // ┬

// The texts of one page besides its labels: the divider on row 23 with its
// junctions, the key help on row 24 and the short tag at the end of row 22;
// page 1 also has its two boxes.
struct PageDecor {
  // Columns, counted from 1, where the divider on row 23 gets a junction.
  std::vector<int> junctions;
  std::vector<std::string> help;  // each followed by a bar
  // Column on row 22 where tag starts.
  int tagCol;
  const char* tag;
};

// Indexed by page number minus 1.
const PageDecor kDecor[kFormPageCount] = {
    {{23, 37, 50}, {"Next Page - Page Down ", " Abort - ESC ", " Save - F10 "}, 70, "TXQSETTINGS"},
    {{23, 37, 50}, {" Page Up / Page Down  ", " Abort - ESC ", " Save - F10 "}, 73, "TXQFILES"},
    {{20, 33, 47}, {" Page Up           ", " F10 - Save ", " Esc - Abort "}, 73, "TXQANIM"},
};

// A double-lined box from column 53, 24 characters wide inside, with its
// lines centred on the rows after its top.
void AddBox(std::vector<std::string>& rows, int top, int bottom, const std::vector<std::string>& lines) {
  // rows is indexed by row number itself, so it needs more than bottom entries.
  constexpr int kInside = 24;
  for (int row = top; row <= bottom; ++row) {
    std::string s;
    if (row == top || row == bottom) {
      // Border rows: a corner, kInside horizontal lines and the other corner, 26 characters in
      // all.
      s = std::string(1, row == top ? '\xC9' : '\xC8') + std::string(kInside, '\xCD') + (row == top ? '\xBB' : '\xBC');
    } else {
      size_t i = static_cast<size_t>(row - top - 1);
      // Rows past the end of lines stay blank inside the frame.
      std::string text = i < lines.size() ? lines[i] : "";
      // Any odd space goes to the right: for "for" (3 characters) left is (24 - 3) / 2 = 10 and
      // the right side gets 24 - 10 - 3 = 11.
      int left = (kInside - static_cast<int>(text.size())) / 2;
      s = '\xBA' + Spaces(left) + text + Spaces(kInside - left - static_cast<int>(text.size())) + '\xBA';
    }
    rows[static_cast<size_t>(row)] = s;
  }
}

// One space, the left name padded to 10, one space and the right name padded to 12 make 24
// characters, exactly the box's inside width.
std::string ColourPair(const char* left, const char* right) {
  std::string l = left, r = right;
  return " " + l + Spaces(10 - static_cast<int>(l.size())) + " " + r + Spaces(12 - static_cast<int>(r.size()));
}

// A page as the engine wants it, with the storage its texts point into.
struct BuiltPage {
  std::vector<FormField> fields;
  std::vector<std::string> strings;
  std::vector<FormText> texts;
  FormPage page;
};

BuiltPage Build(int number) {
  BuiltPage b;
  const PageDecor& d = kDecor[number - 1];
  // Held beside strings so that each FormText can be made at the end with its place.
  std::vector<std::pair<int, int>> places;  // column and row of each string
  auto add = [&](int col, int row, std::string text) {
    places.push_back({col, row});
    b.strings.push_back(std::move(text));
  };
  for (const SettingField& f : FormPageFields(number)) {
    b.fields.push_back(f.field);
    // Each label goes at column 1 of its field's row.
    add(1, f.field.row, f.label);
  }
  if (number == 1) {
    // Entry 0 stays unused, so row numbers index the vector directly.
    std::vector<std::string> box(21);
    // Rows 1 and 11 are the frame, which leaves 9 inner rows for 8 lines; the last inner row stays
    // blank.
    AddBox(box, 1, 11, {"", "Configuration easyfier", "for", "TXQ v1.22", "", "", "The responsibility is:", "YOURS!"});
    // Rows 12 to 20 give 7 inner rows, one per colour pair.
    AddBox(box, 12, 20,
           {ColourPair("BLACK", "DARKGRAY"), ColourPair("BLUE", "LIGHTBLUE"), ColourPair("GREEN", "LIGHTGREEN"),
            ColourPair("CYAN", "LIGHTCYAN"), ColourPair("RED", "LIGHTRED"), ColourPair("MAGENTA", "LIGHTMAGENTA"),
            ColourPair("BROWN", "YELLOW")});
    for (int row = 1; row <= 20; ++row) add(53, row, box[static_cast<size_t>(row)]);
  }
  add(d.tagCol, 22, d.tag);
  std::string divider(80, kDivider);
  // Junction columns count from 1, the string from 0.
  for (int col : d.junctions) divider[static_cast<size_t>(col - 1)] = kJunction;
  add(1, 23, divider);
  std::string help;
  for (const std::string& part : d.help) help += part + kBar;
  add(1, 24, help);
  // The views are taken once every string is in place.
  for (size_t i = 0; i < b.strings.size(); ++i) b.texts.push_back({places[i].first, places[i].second, b.strings[i]});
  b.page = {b.fields, b.texts};
  return b;
}

// A key with no match gives one shared default-constructed ConfigKey; callers check its member
// pointers before use.
const ConfigKey& KeyOf(const SettingField& f) {
  static const ConfigKey none{};
  const ConfigKey* key = FindConfigKey(ConfigKeyIndex(f.key));
  return key ? *key : none;
}

// The name part of a file name: no directory, no extension.
std::string NamePart(const std::string& name) {
  // When there is no '/', find_last_of gives npos and npos + 1 wraps to 0, so the whole name is
  // kept. For example, "/bbs/LIST.CFG" gives "LIST".
  std::string base = name.substr(name.find_last_of('/') + 1);
  size_t dot = base.find_last_of('.');
  // A leading dot, as in ".list", counts as part of the name, not as an extension.
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// The extension a BBS list name is stored with: the one it has (Linux file
// names are case-sensitive), else .CFG.
std::string BbsExtension(const std::string& name) {
  // For example, "/bbs/LIST.lst" gives ".lst", and "LIST" or ".list" give ".CFG".
  std::string base = name.substr(name.find_last_of('/') + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? ".CFG" : base.substr(dot);
}

void StoreField(const SettingField& f, const std::string& text) {
  const ConfigKey& key = KeyOf(f);
  EditorState& s = gEditor;
  // The upper-cased, trimmed text used for name lookups; YesNo and Number read text as typed.
  const std::string word = UpCaseText(TrimText(text));
  switch (f.meaning) {
    case M::YesNo: {
      // Only the first character counts, untrimmed: a field starting with a blank is neither Y nor
      // N and leaves the flag as it was.
      const uint8_t first = text.empty() ? ' ' : UpCaseChar(static_cast<uint8_t>(text[0]));
      if (key.flag && (first == 'Y' || first == 'N')) s.*key.flag = first == 'Y';
      break;
    }
    case M::Number:
      // An 8-bit setting keeps only the low byte: "300" is stored as 44.
      if (key.number) s.*key.number = key.bits == 8 ? StrToInt(text) & 0xFF : StrToInt(text);
      break;
    case M::Colour:
      // The current colour is passed as the fallback, so an unknown name keeps it.
      if (key.colour) s.*key.colour = static_cast<uint8_t>(ColourFromName(word, s.*key.colour));
      break;
    case M::Extension:
    // The text is cut to the setting's width first and then trimmed, so blanks beyond the width
    // never reach the value.
    case M::Text:
      // The field is padded with blanks to its width; they are not part of
      // the value (nor would the settings reader keep them).
      if (key.text) s.*key.text = TrimText(text.substr(0, static_cast<size_t>(key.width)));
      break;
    case M::BbsName: {
      // An empty field means no list, as an empty setting does: saving
      // without a change must not invent a file name.
      const std::string name = TrimText(text);
      // The extension comes from the value being replaced. With "OLD.lst" stored and "NEW" typed,
      // the result is "NEW.lst"; with no dot stored, it is "NEW.CFG". The whole name is cut to the
      // setting's width.
      if (key.text) s.*key.text = name.empty() ? "" : (name + BbsExtension(s.*key.text)).substr(0, static_cast<size_t>(key.width));
      break;
    }
    case M::LoadMode:
      // A negative mode means the name is unknown and the setting stays as it was.
      if (int mode = LoadModeFromName(word); mode >= 0 && key.number) s.*key.number = mode;
      break;
    case M::ClearMode:
      if (int mode = ClearModeFromName(word); mode >= 0 && key.number) s.*key.number = mode;
      break;
  }
}

}  // namespace

// Any page number other than 1 to 3 gives an empty span.
std::span<const SettingField> FormPageFields(int page) {
  switch (page) {
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    default: return {};
  }
}

// Built once, on the first call; a page number out of range gives page 1.
const FormPage& ConfigFormPage(int page) {
  static const BuiltPage pages[kFormPageCount] = {Build(1), Build(2), Build(3)};
  return pages[page >= 1 && page <= kFormPageCount ? page - 1 : 0].page;
}

// A key that is not found shows as "N" for a YesNo field and as an empty text otherwise.
std::string SettingFieldText(const SettingField& f) {
  const ConfigKey& key = KeyOf(f);
  const EditorState& s = gEditor;
  switch (f.meaning) {
    case M::YesNo: return key.flag && s.*key.flag ? "Y" : "N";
    case M::Number: return key.number ? IntToStr(s.*key.number) : "";
    case M::Colour: return key.colour ? ColourName(s.*key.colour) : "";
    case M::Extension:
    case M::Text: return key.text ? s.*key.text : "";
    case M::BbsName: return key.text ? NamePart(s.*key.text) : "";
    case M::LoadMode: return key.number ? LoadModeName(s.*key.number) : "";
    case M::ClearMode: return key.number ? ClearModeName(s.*key.number) : "";
  }
  return {};
}

// Pages are filled in order, so a failure on page 2 leaves page 1 filled and pages 2 and 3 only
// partly filled or empty.
bool FillForm(ConfigForm& form) {
  for (int page = 1; page <= kFormPageCount; ++page) {
    const FormPage& engine = ConfigFormPage(page);
    FormValues& values = form.pages[static_cast<size_t>(page - 1)];
    values = EmptyFormValues(engine);
    int number = 0;
    for (const SettingField& f : FormPageFields(page)) {
      const std::string text = SettingFieldText(f);
      // The number is the field's position in the page table, counted from 1, and must match the
      // engine's field numbering.
      if (!SetField(engine, values, ++number, text)) {
        FieldNumberError(number, text);
        return false;
      }
    }
  }
  return true;
}

// Fields are numbered as in FillForm. No field is checked here; StoreField skips any text it
// cannot use.
void StoreForm(const ConfigForm& form) {
  for (int page = 1; page <= kFormPageCount; ++page) {
    const FormPage& engine = ConfigFormPage(page);
    const FormValues& values = form.pages[static_cast<size_t>(page - 1)];
    int number = 0;
    for (const SettingField& f : FormPageFields(page)) StoreField(f, GetField(engine, values, ++number));
  }
}
