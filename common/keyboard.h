// The keyboard as the programs read it: the BIOS flag bytes, a key reader with
// a playback string in front of it (macros), and a few small helpers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input_event.h"

struct KeyboardState {
  std::string PendingKeys;  // at most 100 key bytes
  int pendingIndex = 0;     // 1-based index of the next byte; 0 = nothing pending
  bool lastFromPending = false;  // the byte read last came from PendingKeys, not the keyboard
};

extern KeyboardState gKeyboard;

void InitKeyboard();

bool ShiftState(uint8_t mask);   // every bit of mask set in 0040:0017
bool ShiftState2(uint8_t mask);  // the same for 0040:0018
uint8_t ReadKeyCode();           // next key byte; waits
bool KeyWaiting();
void PlayKeys(std::string_view text);
void PromptAndWait(std::string_view text);
// Reads one whole key: an extended key as 256 + scan code, an ordinary one as its byte.
int ReadKey();
// The next piece of input, of any kind, in the order it came; waits. The
// keys a macro plays come before anything else.
InputEvent ReadInputEvent();
// True when ReadInputEvent would not wait.
bool InputWaiting();
// Either Shift key is held.
bool ShiftHeld();
std::string TimeText();
