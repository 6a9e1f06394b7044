// txqcfg's keys: one small table of key -> what it does, as the editor's
// modes have (txqcfg links no editor code, so it keeps its own). The form
// engine moves between the fields of a page; the other commands end the
// page's editing and the program carries them out.
#pragma once
#include "platform/key_codes.h"

enum class FormCommand { None, NextField, PreviousField, FirstField, LastField, PreviousPage, NextPage, Leave, Write };

struct FormKey {
  int key;  // an ordinary key, or 256 + scan code
  FormCommand command;
};

inline constexpr FormKey kFormKeys[] = {
    {9, FormCommand::NextField},
    {10, FormCommand::NextField},
    {13, FormCommand::NextField},
    {256 + scan::Down, FormCommand::NextField},
    {256 + scan::Up, FormCommand::PreviousField},
    {256 + scan::CtrlHome, FormCommand::FirstField},
    {256 + scan::CtrlEnd, FormCommand::LastField},
    {256 + scan::PgUp, FormCommand::PreviousPage},
    {256 + scan::PgDn, FormCommand::NextPage},
    {27, FormCommand::Leave},
    {256 + scan::F10, FormCommand::Write},
};

constexpr FormCommand FormCommandOf(int key) {
  for (const FormKey& k : kFormKeys)
    if (k.key == key) return k.command;
  return FormCommand::None;
}
