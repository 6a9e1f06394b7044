// The one-line field editor behind every typed answer. The field starts at
// the cursor and shows n cells; Enter, Esc, Tab, Ctrl-Enter and the function
// and movement keys of FieldExitScans end it and are returned, so forms can
// move between fields.
//
// A text that fits in n cells is edited exactly as a fixed-width field: typing
// into its last cell ends the edit like Enter, and in insert mode the last
// character falls off. A longer text (a deep path, a long file name) is kept
// whole: the field then holds up to kLongFieldCapacity characters and its n
// cells are a window that follows the cursor.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

using CharSetBits = std::bitset<256>;

constexpr int kLongFieldCapacity = 255;

struct LineInputState {
  uint8_t FieldFore = 15, FieldBack = 1;  // FieldColors: while editing
  uint8_t FreshFore = 14, FreshBack = 5;  // FreshColors: the whole field until the first key
  bool FreshMode = false;                 // the first accepted character replaces the text
  uint8_t InsertShape = 4 + 8 * 7;        // cursor scan lines, start + 8 x end
  uint8_t OverwriteShape = 6 + 8 * 7;
  uint8_t FieldFill = 250;  // shown in the empty rest of a field after editing
  bool upperCase = false;   // set by EditUpper for one call
  bool rightAligned = false;  // set by EditRightNumber for one call
  CharSetBits FieldExitChars;
  CharSetBits FieldExitScans;
};

extern LineInputState gLineInput;

// The unit's own defaults (as the configuration program uses them).
void InitLineInput();
// The editor's colours and cursor shapes for its fields.
void SetEditorFieldLook();

// The characters lo..hi.
CharSetBits CharRange(int lo, int hi);

// Edits text in place; returns the key that ended the edit: a character, or
// the scan code of an extended key; 13 also when the field filled up.
int EditField(std::string& text, int n, const CharSetBits& allowed);
int EditText(std::string& text, int n);
int EditTextAt(int x, int y, std::string& text, int n);
int EditNumber(std::string& text, int n);
int EditUpper(std::string& text, int n);
int EditRightNumber(std::string& text, int n);
// The n characters of the cursor row from startColumn (relative to the
// console window), fill characters taken as spaces, trimmed.
std::string ReadFieldText(int startColumn, int n);
