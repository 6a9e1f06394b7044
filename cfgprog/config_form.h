// The configuration program's three form pages: which setting each field
// holds, and how the settings are turned into field texts (FillForm) and
// back (StoreForm).
#pragma once
#include <array>
#include <span>
#include <string>

#include "cfgprog/form_engine.h"
#include "config/config_keys.h"

// How a field's text stands for its setting.
enum class FieldMeaning {
  YesNo,      // "Y" on, "N" off
  Number,     // decimal, stored in the setting's width without a clamp
  Colour,     // a name of ColourNames
  Extension,  // the field's characters as they are
  Text,       // the whole field text, cut to the setting's length
  BbsName,    // the name part only; stored with its extension, empty for none
  LoadMode,   // ANSI, AVATAR, ASCII, AUTO
  ClearMode,  // CLEAR, HOME, NONE
};

// One field of a page with the label drawn at column 1 of its row.
struct SettingField {
  FormField field;
  const char* label;
  const char* key;  // the configuration key of the setting it holds
  FieldMeaning meaning;
};

constexpr int kFormPageCount = 3;

// The fields of page 1..3, in field order.
std::span<const SettingField> FormPageFields(int page);
// The page as the form engine draws and edits it.
const FormPage& ConfigFormPage(int page);

// The field texts of the three pages.
struct ConfigForm {
  std::array<FormValues, kFormPageCount> pages;
};

// Every field gets the text of its setting. False (after showing the error)
// when a page table names a field the page does not have.
bool FillForm(ConfigForm& form);
// Every field's text back into its setting; a text that names nothing (an
// unknown colour, load mode or clear mode, a Y/N field that starts with
// neither) keeps the setting as it was.
void StoreForm(const ConfigForm& form);

// The text of one setting as a field shows it, not yet padded.
std::string SettingFieldText(const SettingField& f);
