/*
 * These tests cover the fixed-width line editor: plain text, digits only, upper case and
 * right-aligned numbers. Each edit runs as a HeadlessSession program while keys are sent to the
 * machine. The result is the key that ended the edit: 13 for Enter, 27 for Esc, 9 for Tab, or the
 * scan code of a function or movement key. RunField sets everything up inside the program, runs
 * one edit at (10, 5), then records the text, that key, the field's cells and the editor's insert
 * flag. The other tests step the session key by key to watch colours, fill and scrolling between
 * keys.
 */
#include "common/line_input.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "platform/console.h"
#include "platform/headless_session.h"
#include "tests/support/editor_harness.h"

namespace {

enum class Kind { Text, Number, Upper, RightNumber };

struct FieldRun {
  std::string text;
  // Stays -1 if the edit never returns.
  int result = -1;
  std::string shown;  // the field's cells afterwards
  // gEditor.INSERT after the edit, which the field's Ins key also changes.
  bool insertAfter = true;
};

// Edits `preset` in a field of n cells at (10, 5) with the editor's look and
// the given keys, and returns what came out.
FieldRun RunField(const std::string& preset, int n, const std::string& keys, Kind kind = Kind::Text,
                  bool fresh = true) {
  HeadlessSession session;
  FieldRun run;
  run.text = preset;
  // Setup happens inside the program, in this order. FieldFill and FreshMode are set after
  // InitLineInput and the look, which would otherwise supply their own fill.
  session.Start([&] {
    InitKeyboard();
    InitScreenAccess();
    gEditor = EditorState{};
    InitLineInput();
    SetEditorFieldLook();
    gLineInput.FieldFill = ' ';
    gLineInput.FreshMode = fresh;
    SetCursorPos(10, 5);
    switch (kind) {
      case Kind::Text: run.result = EditText(run.text, n); break;
      case Kind::Number: run.result = EditNumber(run.text, n); break;
      case Kind::Upper: run.result = EditUpper(run.text, n); break;
      case Kind::RightNumber: run.result = EditRightNumber(run.text, n); break;
    }
    run.shown = ScreenText(10, 5, n);
    run.insertAfter = gEditor.INSERT;
    return 0;
  });
  // All keys are sent at once. If they do not end the edit, the program is still waiting and Ended
  // fails.
  SendKeys(session.machine(), keys);
  session.WaitUntilWaiting();
  EXPECT_TRUE(session.Ended()) << "the field is still waiting for keys";
  session.Finish();
  return run;
}

const std::string kLeft = Ext(scan::Left), kRight = Ext(scan::Right), kHome = Ext(scan::Home), kEnd = Ext(scan::End),
                  kIns = Ext(scan::Ins), kDel = Ext(scan::Del);

TEST(EditField, EditsAFixedWidthField) {
  struct Case {
    const char* name;
    std::string preset;
    int n;
    std::string keys;
    Kind kind;
    std::string text;
    int result;
  };
  // Example: in fresh mode, "5" replaces "48", while End first keeps it and gives "485". In three
  // cells, Home then "x" turns "abc" into "xab", with "c" pushed out. Filling the last cell ends
  // the edit with 13 and no Enter. "\x7F" empties the field. Upper-casing covers the non-ASCII
  // byte too.
  const Case cases[] = {
      {"fresh mode: the first character replaces the text", "48", 4, "5\r", Kind::Number, "5", 13},
      {"fresh mode: a movement key first keeps the text", "48", 4, kEnd + "5\r", Kind::Number, "485", 13},
      {"typing into the last cell ends the edit", "", 3, "abc", Kind::Text, "abc", 13},
      {"insert mode pushes the rest right, the last cell falls off", "abc", 3, kHome + "x\r", Kind::Text, "xab", 13},
      {"overwrite mode after Ins", "abc", 5, kRight + kIns + "X\r", Kind::Text, "aXc", 13},
      {"backspace closes the gap", "abcd", 6, kEnd + Ext(scan::Left) + "\b\r", Kind::Text, "abd", 13},
      {"backspace at the start does nothing", "ab", 6, kHome + "\b\r", Kind::Text, "ab", 13},
      {"del takes the character under the cursor", "abcd", 6, kRight + kDel + "\r", Kind::Text, "acd", 13},
      {"ctrl-backspace empties the field", "abcd", 6, kRight + "\x7F" "z\r", Kind::Text, "z", 13},
      {"number fields refuse letters", "", 4, "1a2\r", Kind::Number, "12", 13},
      {"upper-case fields capitalise", "", 6, "pic\x84\r", Kind::Upper, "PIC\x8E", 13},
      {"esc ends and returns the text shown", "ab", 6, kEnd + "c\x1B", Kind::Text, "abc", 27},
      {"tab ends the edit", "ab", 6, "\t", Kind::Text, "ab", 9},
      {"a function key ends the edit", "ab", 6, Ext(scan::F2), Kind::Text, "ab", scan::F2},
      {"up ends the edit", "ab", 6, Ext(scan::Up), Kind::Text, "ab", scan::Up},
      {"leading blanks are trimmed", "  ab", 6, "\r", Kind::Text, "ab", 13},
      {"right stops at the last cell", "", 3, kRight + kRight + kRight + kRight + "z\r", Kind::Text, "z", 13},
  };
  for (const Case& c : cases) {
    FieldRun run = RunField(c.preset, c.n, c.keys, c.kind);
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.result, c.result) << c.name;
  }
}

TEST(EditField, RightStopsAtTheLastCellSoTypingThereOverwritesIt) {
  // Fresh mode is off. Three rights stop on the last cell, Ins switches to overwrite, and "z"
  // replaces "c"; filling that cell ends the edit as Enter does.
  FieldRun run = RunField("abc", 3, kRight + kRight + kRight + kIns + "z", Kind::Text, false);
  EXPECT_EQ(run.text, "abz");
  EXPECT_EQ(run.result, 13);
}

TEST(EditField, InsShiftsTheEditorsInsertModeToo) {
  // The field's Ins changes the editor's own insert flag, so the mode is shared with the editor.
  FieldRun run = RunField("ab", 4, kIns + "\r");
  EXPECT_FALSE(run.insertAfter);
}

TEST(EditField, AfterEditingTheFieldShowsTheTextAndTheFill) {
  HeadlessSession session;
  std::string text = "ab";
  session.Start([&] {
    InitKeyboard();
    gEditor = EditorState{};
    // The default look and fill are used here, with no SetEditorFieldLook.
    InitLineInput();  // fill character 250
    // The attribute under the cursor before editing, which the field gets back when the edit ends.
    PutAttr(10, 5, 0x1E);
    SetCursorPos(10, 5);
    EditText(text, 5);
    return 0;
  });
  // While editing, the field is in the field colours.
  EXPECT_EQ(ScreenText(10, 5, 5), "ab   ");
  // While editing, the cell after the text is blank in the field colour; after Enter it shows fill
  // byte 0xFA in the old attribute.
  EXPECT_EQ(ScreenAttrAt(12, 5), 0x1F);
  SendKeys(session.machine(), "\r");
  session.WaitUntilWaiting();
  EXPECT_EQ(ScreenText(10, 5, 5), "ab\xFA\xFA\xFA");
  EXPECT_EQ(ScreenAttrAt(12, 5), 0x1E);  // the attribute that was under the cursor
}

TEST(EditField, FreshModePaintsTheFieldUntilTheFirstKey) {
  HeadlessSession session;
  std::string text = "48";
  session.Start([&] {
    InitKeyboard();
    gEditor = EditorState{};
    InitLineInput();
    SetEditorFieldLook();
    SetCursorPos(10, 5);
    EditNumber(text, 4);
    return 0;
  });
  // In fresh mode the field is painted with background 3 until the first key, which here is End,
  // turns it to background 1.
  EXPECT_EQ(ScreenAttrAt(10, 5), 15 + 16 * 3);
  SendKeys(session.machine(), Ext(scan::End));
  session.WaitUntilWaiting();
  EXPECT_EQ(ScreenAttrAt(10, 5), 15 + 16 * 1);
}

TEST(EditField, ALongTextIsKeptWholeAndScrollsInsideTheField) {
  // 51 characters in a 20-cell field: the text is never cut to the field's width.
  const std::string path = "/home/someone/pictures/2024/summer/beach-party.ans";  // 51 characters
  // Untouched: nothing is cut.
  FieldRun same = RunField(path, 20, kEnd + "\r");
  EXPECT_EQ(same.text, path);
  // Typing at the end: the window follows the cursor, the text grows.
  FieldRun grown = RunField(path, 20, kEnd + "x\r");
  EXPECT_EQ(grown.text, path + "x");
  // Inserting at the start pushes the whole text along; nothing falls off.
  FieldRun inserted = RunField(path, 20, kHome + "~\r", Kind::Text, false);
  EXPECT_EQ(inserted.text, "~" + path);
}

TEST(EditField, TheWindowOverALongTextFollowsTheCursor) {
  HeadlessSession session;
  std::string text = "0123456789abcdefghij";  // 20 characters in a 8-cell field
  session.Start([&] {
    InitKeyboard();
    gEditor = EditorState{};
    InitLineInput();
    gLineInput.FieldFill = ' ';
    SetCursorPos(10, 5);
    EditText(text, 8);
    return 0;
  });
  // At first the window shows the first 8 characters and writes nothing past the field.
  EXPECT_EQ(ScreenText(10, 5, 8), "01234567");
  EXPECT_EQ(ScreenText(18, 5, 1), " ");  // nothing written past the field
  SendKeys(session.machine(), Ext(scan::End));
  session.WaitUntilWaiting();
  // After End the cursor stands after the last character: the window shows the last 7 and a blank
  // cell, and the cursor is at 10 + 7 = 17.
  EXPECT_EQ(ScreenText(10, 5, 8), "defghij ");
  EXPECT_EQ(CursorX(), 17);
  // "X" is added at the end, then Home scrolls back to the start.
  SendKeys(session.machine(), "X" + Ext(scan::Home));
  session.WaitUntilWaiting();
  EXPECT_EQ(ScreenText(10, 5, 8), "01234567");
  EXPECT_EQ(CursorX(), 10);
  SendKeys(session.machine(), "\r");
  session.WaitUntilWaiting();
  EXPECT_EQ(text, "0123456789abcdefghijX");
  // After Enter, the field is drawn from the start of the text again.
  EXPECT_EQ(ScreenText(10, 5, 8), "01234567");
}

TEST(EditField, RightAlignedNumbers) {
  struct Case {
    const char* name;
    std::string preset;
    std::string keys;
    std::string text;
    std::string shown;
    int result;
  };
  // Digits fill from the right with blanks on the left; four digits fill the field and end it with
  // 13, and a letter is dropped.
  const Case cases[] = {
      {"digits enter at the right", "", "12\r", "12", "  12", 13},
      {"backspace removes the last digit", "123", "\b\r", "12", "  12", 13},
      {"full on both ends ends like enter", "", "1234", "1234", "1234", 13},
      {"letters are refused", "", "1x\r", "1", "   1", 13},
  };
  for (const Case& c : cases) {
    // Fresh mode is off here, so a preset such as "123" is edited, not replaced.
    FieldRun run = RunField(c.preset, 4, c.keys, Kind::RightNumber, false);
    EXPECT_EQ(run.text, c.text) << c.name;
    EXPECT_EQ(run.shown, c.shown) << c.name;
    EXPECT_EQ(run.result, c.result) << c.name;
  }
}

TEST(ReadFieldText, ReadsRelativeToTheWindowAndTrims) {
  HeadlessSession session;
  // No program runs; the session only provides the screen.
  InitLineInput();
  PutText(12, 3, " ab\xFA ");
  SetWindow(10, 2, 40, 10);
  GotoXY(1, 2);
  // Column 3 of a window from column 10 is screen column 12. Row 2 of a window from row 2 is
  // screen row 3, where the text was put. The blanks and the 0xFA fill around "ab" are trimmed.
  EXPECT_EQ(ReadFieldText(3, 5), "ab");
}

}  // namespace
