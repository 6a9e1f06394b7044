// The PC speaker: a square wave at a frequency through the sound card (SDL2
// audio). The device is opened on the first tone; with no device the machine
// stays silent and carries on. Nothing here ever writes to the terminal.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/tone_render.h"

// Plays a square wave at hz until the next call; 0 (or less) switches it off.
// A tune playing in the background stops first.
void SpeakerTone(int hz);
// Closes the device (a later tone opens it again).
void SpeakerClose();
// Whether a device is open (false before the first tone and when none could be opened).
bool SpeakerHasDevice();

// Writes n samples of a square wave at hz (silence for hz <= 0); phase is the
// position inside the period, 0..1, carried from one call to the next.
void FillSquareWave(int16_t* samples, int n, int hz, int sampleRate, double* phase);

// Plays the spans one after the other and waits until they have sounded
// (silently, in the same time, without a device); then closes the device.
// A tune playing in the background stops first. True when a device played
// them.
bool SpeakerPlay(const std::vector<ToneSpan>& spans);

// Hands the spans to the sound card and returns at once: the tune plays
// while the program goes on (without a device it goes by silently in the
// same time). A tune still playing in the background stops first. True when
// a device plays it.
bool SpeakerPlayInBackground(const std::vector<ToneSpan>& spans);
// A tune given to SpeakerPlayInBackground has not yet had its time.
bool SpeakerBackgroundBusy();
// Waits until the background tune has sounded, then closes the device.
void SpeakerWaitBackground();
// Stops the background tune where it is.
void SpeakerStopBackground();

// The time the speaker goes by: a steady clock and a sleep unless a test
// gives its own.
struct SpeakerClock {
  int64_t (*nowMs)() = nullptr;
  void (*sleepMs)(int64_t ms) = nullptr;
};
// Sets the clock; one with null functions is the real one again.
void SpeakerSetClock(SpeakerClock clock);
