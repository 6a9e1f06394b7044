// A picture shown in the terminal with its tune, as a music-capable terminal
// of a bulletin board had it: the picture up to the line of the music
// marker, then the tune. Played in the foreground (MF) the rest of the
// picture waits for the tune; in the background (MB) the rest comes at once
// while the tune plays, and the end waits for it.
//
// The steps are worked out first, from the picture and the tune alone; a
// runner then carries them out through the actions it is given.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/picture_cells.h"
#include "formats/terminal_text_writer.h"
#include "formats/music_buffer.h"
#include "platform/tone_render.h"

enum class PlayStepKind : uint8_t {
  Text,            // write text to the terminal
  Tune,            // play tune and wait until it has sounded
  BackgroundTune,  // start tune and go on at once
  WaitForTune,     // wait until the background tune has sounded
};

struct PlayStep {
  PlayStepKind kind = PlayStepKind::Text;
  std::string text;             // Text
  std::vector<ToneSpan> tune;   // Tune, BackgroundTune
  bool operator==(const PlayStep&) const = default;
};

// The line (0 the first) of the picture that holds the music marker; -1
// when none does.
int MusicMarkerLine(const PictureCells& picture);

// The steps that show picture as coloured text and play music's tune where
// its marker stands (at the end when the picture has no marker).
std::vector<PlayStep> PictureWithTuneSteps(const PictureCells& picture, const TerminalTextOptions& options,
                                           const MusicBuffer& music);

struct PlayActions {
  std::function<void(const std::string&)> write;
  std::function<bool(const std::vector<ToneSpan>&)> play;              // true: a device sounded it
  std::function<bool(const std::vector<ToneSpan>&)> playInBackground;  // true: a device sounds it
  std::function<void()> wait;
};

// The actions on the speaker, with write for the text.
PlayActions SpeakerPlayActions(std::function<void(const std::string&)> write);

// Carries out the steps in order. True when a device sounded a tune.
bool RunPlaySteps(const std::vector<PlayStep>& steps, const PlayActions& actions);
