// The PC speaker: a square wave at a frequency through the sound card (SDL2
// audio). The device is opened on the first tone; with no device the machine
// stays silent and carries on. Nothing here ever writes to the terminal.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/tone_render.h"

// Plays a square wave at hz until the next call; 0 (or less) switches it off.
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
// True when a device played them.
bool SpeakerPlay(const std::vector<ToneSpan>& spans);
