/*
 * Registers the macro dialog, loading and saving commands, and one play command per macro. The
 * integer sequence 0 to kMacroCount - 1 expands to PlayMacroN<1> up to PlayMacroN<kMacroCount>,
 * each under PlayMacroCommand of its number.
 */
#include "editor/macros/macro_commands.h"

#include <utility>

#include "editor/core/command_table.h"
#include "editor/macros/macro_menu.h"
#include "editor/macros/macros.h"

namespace {

template <int N>
bool PlayMacroN(CommandArg&) {
  return PlayMacro(N);
}

template <int... N>
void RegisterPlayCommands(std::integer_sequence<int, N...>) {
  (RegisterCommand({PlayMacroCommand(N + 1), PlayMacroN<N + 1>, "play macro"}), ...);
}

}  // namespace

void RegisterMacroCommands() {
  RegisterCommands({
      {CommandId::RecordMacro, NoArg<MacroMenu>, "record macro"},
      {CommandId::LoadMacros, NoArg<LoadMacros>, "load macros"},
      {CommandId::SaveMacros, NoArg<SaveMacros>, "save macros"},
  });
  RegisterPlayCommands(std::make_integer_sequence<int, kMacroCount>{});
}
