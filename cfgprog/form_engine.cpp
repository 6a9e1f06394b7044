/*
 * Draws form pages and runs field-by-field editing on them. A page's values are a vector of
 * strings kept parallel to its field table. EmptyFormValues makes each value its field's width in
 * blanks, and SetField and EditOneField store texts through Fitted, so each value they store is at
 * least as wide as its field. EditFormPage lists the fields that aren't protected and gives each
 * in turn to the line input for its type. It moves between them on the field commands of
 * FormCommandOf, and any other key ends the page and goes back to the caller.
 */
#include "cfgprog/form_engine.h"

#include <algorithm>

#include "cfgprog/form_keys.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/text_output.h"
#include "common/text_utils.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/screen_memory.h"

namespace {

// Added to a scan code so that an extended key can never equal an ordinary character; the keys of
// kFormKeys are written the same way.
constexpr int kExtended = 256;

// A capacity of 0, or any capacity below width, means width: capacity 0 and width 8 give 8,
// capacity 40 and width 8 give 40.
size_t Capacity(const FormField& f) { return static_cast<size_t>(std::max(f.capacity, f.width)); }

// Cut to capacity, then padded with blanks to width. With width 5 and capacity 0, "ab" becomes "ab
// " and a 7-character text keeps its first 5.
std::string Fitted(const FormField& f, std::string_view text) {
  std::string s(text.substr(0, Capacity(f)));
  if (s.size() < static_cast<size_t>(f.width)) s.resize(static_cast<size_t>(f.width), ' ');
  return s;
}

void DrawText(int x, int y, std::string_view text, int attr) { PutTextAt(x, y, text, static_cast<uint8_t>(attr)); }

void ShowValue(const FormField& f, const std::string& value) {
  // Only the first width characters show, even when the value holds up to capacity.
  DrawText(f.col, f.row, std::string_view(value).substr(0, static_cast<size_t>(f.width)), kFormValueAttr);
}

// Runs the line input of the field's type on its text at its place; the key
// that ended it, as ReadKey gives keys.
int EditOneField(const FormField& f, std::string& value) {
  SetCursorPos(f.col, f.row);
  // The edit works on a copy, and the value is replaced only after fitting.
  std::string text = value;
  const int n = f.width;
  int key = 0;
  switch (f.type) {
    case FieldType::Number: key = EditNumber(text, n); break;
    case FieldType::Upper: key = EditUpper(text, n); break;
    case FieldType::Integer: key = EditRightNumber(text, n); break;
    case FieldType::Text:
    case FieldType::Protected: key = EditText(text, n); break;
  }
  // An integer field shows its number right-aligned; the value is what it shows.
  if (f.type == FieldType::Integer) text = PadLeft(IntToStr(StrToInt(text)), n, ' ');
  value = Fitted(f, text);
  // The line input gives the ending key as a character or a scan code; the
  // characters that end it are Tab, Ctrl-Enter, Enter and Esc.
  return key == 9 || key == 10 || key == 13 || key == 27 ? key : kExtended + key;
}

}  // namespace

FormValues EmptyFormValues(const FormPage& page) {
  FormValues values;
  for (const FormField& f : page.fields) values.push_back(std::string(static_cast<size_t>(f.width), ' '));
  return values;
}

std::string GetField(const FormPage& page, const FormValues& values, int number) {
  // A number below 1, past the page's fields or past the stored values gives the kFieldNumTooLarge
  // text instead of a field.
  if (number < 1 || static_cast<size_t>(number) > page.fields.size() || static_cast<size_t>(number) > values.size())
    return kFieldNumTooLarge;
  return values[static_cast<size_t>(number - 1)];
}

bool SetField(const FormPage& page, FormValues& values, int number, std::string_view text) {
  if (number < 1 || static_cast<size_t>(number) > page.fields.size()) return false;
  // Values shorter than the field table are grown first, so storing to a later field never indexes
  // past the end; the new entries are empty strings, not padded.
  if (values.size() < page.fields.size()) values.resize(page.fields.size());
  values[static_cast<size_t>(number - 1)] = Fitted(page.fields[static_cast<size_t>(number - 1)], text);
  return true;
}

void FieldNumberError(int number, std::string_view text) {
  SetTextColors(14, 0);
  FullWindow();
  ClrScr();
  WriteAt(2, 2, "Fieldnum too large (" + std::to_string(number) + ")");
  WriteAt(2, 3, "Tried to input: " + std::string(text));
  SetCursorPos(1, 24);
}

void DrawFormPage(const FormPage& page, const FormValues& values) {
  SetTextColors(14, 0);
  FullWindow();
  ClrScr();
  for (const FormText& t : page.texts) DrawText(t.col, t.row, t.text, kFormLabelAttr);
  // Draws only as many fields as there are values.
  for (size_t i = 0; i < page.fields.size() && i < values.size(); ++i) ShowValue(page.fields[i], values[i]);
}

int EditFormPage(const FormPage& page, FormValues& values) {
  // Grows values as SetField does, so that every field has an entry to edit.
  if (values.size() < page.fields.size()) values.resize(page.fields.size());
  DrawFormPage(page, values);
  std::vector<size_t> editable;
  for (size_t i = 0; i < page.fields.size(); ++i)
    if (page.fields[i].type != FieldType::Protected) editable.push_back(i);
  // With no editable field the loop below would have nothing to start on, so 0 goes back.
  if (editable.empty()) return 0;

  size_t at = 0;
  for (;;) {
    const size_t field = editable[at];
    const int key = EditOneField(page.fields[field], values[field]);
    switch (FormCommandOf(key)) {
      // Moving stops at the ends: Tab on the last field stays there, and Up on the first stays
      // there.
      case FormCommand::NextField: at = std::min(at + 1, editable.size() - 1); break;
      case FormCommand::PreviousField: at = at > 0 ? at - 1 : 0; break;
      case FormCommand::FirstField: at = 0; break;
      case FormCommand::LastField: at = editable.size() - 1; break;
      default: ShowCursor(false); return key;  // Esc, F1..F10, PgUp, PgDn
    }
  }
}
