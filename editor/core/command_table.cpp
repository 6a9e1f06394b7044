/*
 * The command table is an array indexed by command id. Registering an id replaces any earlier
 * entry for it, and a slot whose run function is null counts as absent. RunCommand checks
 * availability and then records the running id around the call.
 */
#include "editor/core/command_table.h"

#include <cstddef>

CommandTable gCommands;

namespace {

// Refusing None, Count and every id past the array keeps each index within the array.
bool ValidId(CommandId id) { return id != CommandId::None && static_cast<int>(id) < kCommandIdCount; }

}  // namespace

void ResetCommandTable() { gCommands = CommandTable{}; }

void RegisterCommand(const Command& command) {
  if (!ValidId(command.id)) return;
  gCommands.commands[static_cast<size_t>(command.id)] = command;
}

void RegisterCommands(std::initializer_list<Command> commands) {
  for (const Command& c : commands) RegisterCommand(c);
}

const Command* FindCommand(CommandId id) {
  if (!ValidId(id)) return nullptr;
  const Command& c = gCommands.commands[static_cast<size_t>(id)];
  // A slot that was never registered keeps the default Command, whose run is nullptr.
  return c.run != nullptr ? &c : nullptr;
}

bool CommandRegistered(CommandId id) { return FindCommand(id) != nullptr; }

bool CommandAvailable(CommandId id) {
  const Command* c = FindCommand(id);
  return c != nullptr && (c->available == nullptr || c->available());
}

bool RunCommand(CommandId id, CommandArg& arg) {
  if (!CommandAvailable(id)) return false;
  const CommandFn run = FindCommand(id)->run;
  // A command may run another (the save question runs Save): the outer one
  // is the running one again afterwards.
  const CommandId outer = gCommands.running;
  gCommands.running = id;
  const bool done = run(arg);
  gCommands.running = outer;
  return done;
}
