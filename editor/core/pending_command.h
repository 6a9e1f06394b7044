// The two-byte queue through which the menus hand a command back to the
// editing loop after they close: one ordinary key byte, or 0 + a scan code.
#pragma once
#include <cstdint>

struct PendingCommandQueue {
  uint8_t keys[2] = {0, 0};
  int count = 0;  // 0..2
};

extern PendingCommandQueue gPendingCommand;

void ResetPendingCommand();
void PushCommandKey(uint8_t key);
void SetCommand(uint8_t first, uint8_t second);
bool HasPendingCommand();
uint8_t NextCommandKey();
