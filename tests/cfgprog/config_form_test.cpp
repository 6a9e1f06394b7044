// The form pages without the screen: field texts and how the settings go
// into them and come back.
#include "cfgprog/config_form.h"

#include <gtest/gtest.h>

#include <set>

#include "common/editor_state.h"
#include "common/screen_access.h"
#include "platform/headless_session.h"
#include "tests/config/config_fixture.h"

namespace {

// Field number of a key on its page.
std::pair<int, int> FieldOf(const char* key) {
  // Pages and fields are both counted from 1, as GetField and SetField number them; a key that no
  // page holds gives {0, 0}, so the helpers below are only called with keys that some page holds.
  for (int page = 1; page <= kFormPageCount; ++page) {
    int number = 0;
    for (const SettingField& f : FormPageFields(page)) {
      ++number;
      if (std::string(f.key) == key) return {page, number};
    }
  }
  return {0, 0};
}

std::string FieldText(const ConfigForm& form, const char* key) {
  auto [page, number] = FieldOf(key);
  // Page numbers start at 1 but ConfigForm::pages is indexed from 0, so page 2 reads pages[1].
  return GetField(ConfigFormPage(page), form.pages[static_cast<size_t>(page - 1)], number);
}

void SetFieldText(ConfigForm& form, const char* key, const std::string& text) {
  auto [page, number] = FieldOf(key);
  // A fatal assertion here only returns from this helper and the test goes on; the streamed key
  // names the field in the failure message.
  ASSERT_TRUE(SetField(ConfigFormPage(page), form.pages[static_cast<size_t>(page - 1)], number, text)) << key;
}

class ConfigFormTest : public ConfigTest {};

// A setting without a field is still written back as it was loaded.
TEST_F(ConfigFormTest, ThePagesHoldEachSettingAtMostOnce) {
  std::set<std::string> keys;
  int fields = 0;
  for (int page = 1; page <= kFormPageCount; ++page) {
    for (const SettingField& f : FormPageFields(page)) {
      ++fields;
      // ConfigKeyIndex gives 0 for a key it does not know, so each field must name a real setting.
      EXPECT_NE(ConfigKeyIndex(f.key), 0) << f.key;
      keys.insert(f.key);
      EXPECT_EQ(f.field.col, page == 1 ? 30 : page == 2 ? 40 : 48) << f.key;
      // The last cell, col + width - 1, must stay on an 80-column line: a 16-cell colour field at
      // column 30 ends at 45.
      EXPECT_LE(f.field.col + f.field.width - 1, 80) << f.key;
    }
  }
  EXPECT_EQ(fields, 22 + 22 + 11);
  // The set drops repeats, so its size equals the field count only when no key appears twice
  // across the pages.
  EXPECT_EQ(keys.size(), static_cast<size_t>(fields));
}

TEST_F(ConfigFormTest, FieldsArePaddedOrCutToTheirWidth) {
  const FormPage& page = ConfigFormPage(1);
  FormValues values = EmptyFormValues(page);
  // Field 2 is two cells wide: empty it reads as two blanks, "7" is padded to "7 ", and the
  // three-cell field 3 cuts "ANSI" to "ANS".
  EXPECT_EQ(GetField(page, values, 2), "  ");
  ASSERT_TRUE(SetField(page, values, 2, "7"));
  EXPECT_EQ(GetField(page, values, 2), "7 ");
  ASSERT_TRUE(SetField(page, values, 3, "ANSI"));
  EXPECT_EQ(GetField(page, values, 3), "ANS");
  // Page 1 has fields 1 to 22, so 23 and 0 both read as kFieldNumTooLarge and SetField refuses to
  // store into them.
  EXPECT_EQ(GetField(page, values, 23), kFieldNumTooLarge);
  EXPECT_EQ(GetField(page, values, 0), kFieldNumTooLarge);
  EXPECT_FALSE(SetField(page, values, 23, "x"));
  // A long field keeps the whole text and shows its first cells.
  const FormPage& page2 = ConfigFormPage(2);
  FormValues v2 = EmptyFormValues(page2);
  const std::string dir = "/home/me/pictures/of/the/year/2026/and/some/more";
  ASSERT_TRUE(SetField(page2, v2, 6, dir));
  EXPECT_EQ(GetField(page2, v2, 6), dir);
}

TEST_F(ConfigFormTest, AFieldNumberThePageLacksIsShownAsAProgramError) {
  FieldNumberError(23, "Codes");
  // The message takes rows 2 and 3 from column 2, in the attribute the pages give their labels,
  // while row 1 stays blank.
  EXPECT_EQ(ScreenText(2, 2, 23), "Fieldnum too large (23)");
  EXPECT_EQ(ScreenText(2, 3, 21), "Tried to input: Codes");
  EXPECT_EQ(ScreenAttrAt(2, 2), 0x0E);
  EXPECT_EQ(ScreenText(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(CursorX(), 1);
  EXPECT_EQ(CursorY(), 24);
}

TEST_F(ConfigFormTest, FillFormShowsEachSettingAsText) {
  gEditor.INSERT = false;
  gEditor.TABSIZE = 12;
  gEditor.STATBG = 4;
  gEditor.BBSCONFIGFILENAME = "bbs/Codes.cfg";
  gEditor.LOADMODE = 1;
  gEditor.CLEARSCREEN = 1;
  gEditor.DISABLEMOREPROMPTINANIM = 27;
  ConfigForm form;
  // STATBG 4 shows as RED, LOADMODE 1 as AVATAR and CLEARSCREEN 1 as HOME; the list file keeps
  // only its name, so "bbs/Codes.cfg" shows as "Codes" padded to 8 cells.
  ASSERT_TRUE(FillForm(form));
  const std::pair<const char*, const char*> expected[] = {
      {"INSERT", "N"},         {"TABSIZE", "12"},     {"ANSIEXT", "ANS"},
      {"SAVEASCII", "N"},      {"STATFG", "WHITE           "}, {"STATBG", "RED             "},
      {"BBSCONFIGFILENAME", "Codes   "}, {"LOADMODE", "AVATAR"}, {"MENUSHORTCUT", "ALT     "},
      {"CLEARSCREEN", "HOME "}, {"DEFAULTLINESPERPAGE", "48 "}, {"DISABLEMOREPROMPTINANIM", "27 "},
      {"HELPHIFG", "LIGHTMAGENTA    "}, {"MAXANSISTRINGLENGTH", "255"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(FieldText(form, key), text) << key;
}

TEST_F(ConfigFormTest, StoreFormTurnsFieldTextsIntoSettings) {
  struct Case {
    const char* key;
    const char* text;     // the field's text
    const char* setting;  // SettingText afterwards
  };
  // DEFAULTLINESPERPAGE 300 keeps its low 8 bits, 300 - 256 = 44, and "4,6" reads as 4.6 and
  // rounds to 5.
  const Case cases[] = {
      {"INSERT", "N", "off"},
      {"INSERT", "y", "on"},
      {"INSERT", "X", "on"},  // neither Y nor N: kept
      {"TABSIZE", "0 ", "0"},  // no clamp here: the editor clamps when reading
      {"TABSIZE", "80", "80"},
      {"TABSIZE", "ab", "0"},
      {"DEFAULTLINESPERPAGE", "300", "44"},  // 8 bits
      {"DEFAULTLINESPERPAGE", "4,6", "5"},   // a decimal comma, rounded
      {"SCREENBLANKTIME", "99", "99"},
      {"STATFG", "lightred", "12"},
      {"STATBG", "LIGHTRED        ", "12"},  // the editor keeps the dark partner when reading
      {"CURRENTFG", "WHTE", "14"},           // misspelt: the colour it had
      {"ANSIEXT", "tx ", "[tx]"},            // the field's padding is no part of the value
      {"ANSIEXT", " tx", "[tx]"},
      {"MENUSHORTCUT", "ALT     ", "[ALT]"},
      {"DEFAULTANSIDIR", "/home/me/art   ", "[/home/me/art]"},
      {"BBSCONFIGFILENAME", "        ", "[]"},  // no list, as before
      {"BBSCONFIGFILENAME", " codes  ", "[codes.CFG]"},
      {"LOADMODE", "ascii ", "2"},
      {"LOADMODE", "BINARY", "3"},  // unknown: kept
      {"CLEARSCREEN", "NONE ", "2"},
      {"CLEARSCREEN", "WIPE ", "0"},  // unknown: kept
      {"DISABLEMOREPROMPTINANIM", "27 ", "27"},
  };
  for (const Case& c : cases) {
    // Each case starts from the defaults, so a refused text such as INSERT "X" shows the default
    // kept, not the previous case's value.
    SetDefaults();
    ConfigForm form;
    ASSERT_TRUE(FillForm(form));
    SetFieldText(form, c.key, c.text);
    StoreForm(form);
    EXPECT_EQ(SettingText(c.key), c.setting) << c.key << " from \"" << c.text << "\"";
  }
}

TEST_F(ConfigFormTest, ABbsListNameKeepsItsOwnExtension) {
  gEditor.BBSCONFIGFILENAME = "codes.bbs";
  ConfigForm form;
  ASSERT_TRUE(FillForm(form));
  // The field drops the extension; storing "menus" takes the extension the setting has at that
  // moment, here ".bbs", while after SetDefaults the store test gets ".CFG".
  EXPECT_EQ(FieldText(form, "BBSCONFIGFILENAME"), "codes   ");
  SetFieldText(form, "BBSCONFIGFILENAME", "menus");
  StoreForm(form);
  EXPECT_EQ(gEditor.BBSCONFIGFILENAME, "menus.bbs");
}

TEST_F(ConfigFormTest, FilledAndStoredUnchangedTheSettingsStay) {
  gEditor.INSERT = false;
  gEditor.TABSIZE = 9;
  gEditor.HELPBG = 12;
  gEditor.MENUSHORTCUT = "LRSHIFT";
  gEditor.DEFAULTANSIDIR = "/home/me/pictures/of/the/year/2026/and/some/more";
  gEditor.BBSCONFIGFILENAME = "codes.cfg";
  gEditor.LOADMODE = 0;
  gEditor.CLEARSCREEN = 2;
  const std::string before = SettingsDump();
  ConfigForm form;
  ASSERT_TRUE(FillForm(form));
  // Resetting between FillForm and StoreForm makes the comparison prove that each setting comes
  // back from the form's texts, not from what gEditor still held.
  SetDefaults();
  gEditor.BBSCONFIGFILENAME = "old.cfg";  // the list's extension is the one it has
  StoreForm(form);
  EXPECT_EQ(SettingsDump(), before);
}

}  // namespace
