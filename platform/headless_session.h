// Runs a whole program on the headless machine in a thread of its own, so a
// test can type keys into it, wait until it waits for the next key, and read
// the screen in between.
#pragma once
#include <functional>
#include <string>
#include <thread>

#include "platform/headless_backend.h"

class HeadlessSession {
 public:
  // Resets the machine (screen, BIOS data, key buffer) and installs the
  // backend: its own, or the one given (not owned), which may show the screen
  // elsewhere or take its input another way.
  explicit HeadlessSession(HeadlessBackend* machine = nullptr);
  ~HeadlessSession();  // closes the script and waits for the program to end

  HeadlessBackend& machine() { return backend_; }

  // Starts program() on its own thread and waits until it first waits for a key.
  void Start(std::function<int()> program);
  // Appends keys, then waits until the program waits for more (or has ended).
  void Type(std::string_view bytes, uint8_t modifiers = 0);
  void Key(const KeyEvent& key);
  void Extended(uint8_t scan, uint8_t modifiers = 0);
  void Pause(int ms);
  bool WaitUntilWaiting() { return backend_.WaitUntilWaiting(); }
  // Closes the script; a program still waiting is halted. Returns its exit code
  // (-1 when it was halted for lack of keys).
  int Finish();
  bool Ended() { return backend_.Ended(); }
  int exitCode() const { return exitCode_; }

 private:
  HeadlessBackend own_;
  HeadlessBackend& backend_;
  std::thread thread_;
  int exitCode_ = -1;
};

// Reading the screen memory back, for tests.
std::string ScreenRowText(int y);                   // 80 code page 437 bytes
std::string ScreenText(int x, int y, int length);  // part of a row
uint8_t ScreenAttrAt(int x, int y);
