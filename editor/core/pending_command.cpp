#include "editor/core/pending_command.h"

PendingCommandQueue gPendingCommand;

void ResetPendingCommand() { gPendingCommand = PendingCommandQueue{}; }

void PushCommandKey(uint8_t key) {
  if (gPendingCommand.count >= 2) return;  // the queue holds one command at most
  gPendingCommand.keys[gPendingCommand.count++] = key;
}

void SetCommand(uint8_t first, uint8_t second) {
  gPendingCommand.keys[0] = first;
  gPendingCommand.keys[1] = second;
  gPendingCommand.count = 2;
}

bool HasPendingCommand() { return gPendingCommand.count > 0; }

uint8_t NextCommandKey() {
  if (gPendingCommand.count == 0) return 0;
  uint8_t k = gPendingCommand.keys[0];
  gPendingCommand.keys[0] = gPendingCommand.keys[1];
  --gPendingCommand.count;
  return k;
}
