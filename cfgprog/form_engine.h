// The small form engine of the configuration program: a page is a set of
// texts drawn on the screen and a table of input fields; the engine draws the
// page, shows the field values and runs the editing from field to field.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a field is edited.
enum class FieldType {
  Number = 0,     // the characters 32..63 (blank, digits, punctuation)
  Text = 1,       // every character 1..255
  Upper = 2,      // typed letters upper-cased; every character but 0
  Protected = 3,  // shown, never edited; the cursor skips it
  Integer = 4,    // like Number, then written back right-aligned as a whole number
};

struct FormField {
  int col = 1, row = 1;  // screen position of its first cell
  int width = 1;         // cells shown and edited
  FieldType type = FieldType::Text;
  // The most characters the field keeps; a longer text than width is kept
  // whole and edited in a window of width cells. 0: width.
  int capacity = 0;
};

// A text drawn on the page, in code page 437, at an absolute position.
struct FormText {
  int col = 1, row = 1;
  std::string_view text;
};

struct FormPage {
  std::span<const FormField> fields;
  std::span<const FormText> texts;
};

// The texts of a page's fields, field 1 first, each at least its field's
// width (blank-padded).
using FormValues = std::vector<std::string>;

// Colours of the pages: texts yellow on black, values white on black, the
// field being edited white on blue.
constexpr int kFormLabelAttr = 0x0E;
constexpr int kFormValueAttr = 0x0F;

// What GetField gives for a field number the page does not have.
constexpr char kFieldNumTooLarge[] = "Fieldnum too large";

// Fresh values for a page: every field blank.
FormValues EmptyFormValues(const FormPage& page);
// The text of field number (from 1), its full width with the blanks.
std::string GetField(const FormPage& page, const FormValues& values, int number);
// Stores text padded with blanks or cut to the field's width (its capacity
// for a long field). False for a number the page does not have: that is an
// error of the page tables, shown by FieldNumberError.
bool SetField(const FormPage& page, FormValues& values, int number, std::string_view text);
// The screen for that error: yellow on black, cleared, the number and the
// text, the cursor at the bottom left.
void FieldNumberError(int number, std::string_view text);

// Clears the screen and draws the page's texts and its field values.
void DrawFormPage(const FormPage& page, const FormValues& values);
// Draws the page and edits its fields until a key that leaves the page: Esc,
// F1..F10, PgUp or PgDn, returned as ReadKey gives it (an extended key as
// 256 + scan code); 0 when the page has no field to edit. Tab, Enter and Down
// go to the next field, Up to the one before, Ctrl+Home to the first and
// Ctrl+End to the last.
int EditFormPage(const FormPage& page, FormValues& values);
