#include "platform/speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/sdl_library.h"
#include "platform/tune_playback.h"

namespace {

// SDL2 and the sound libraries behind it are loaded only when the first tone
// plays: most runs never make a sound, and loading them costs every start
// some twenty milliseconds.
// Every call below comes after a device was opened, so the library is there.
const SdlLibrary* Sdl() { return LoadSdlLibrary(); }

bool LoadSdl() { return LoadSdlLibrary() != nullptr; }

constexpr int16_t kAmplitude = 6000;  // well below full scale: a PC speaker is a small, quiet thing

struct SpeakerState {
  bool tried = false;  // an open was attempted since the last close
  SDL_AudioDeviceID device = 0;
  int sampleRate = 48000;
  std::atomic<int> hz{0};
  double phase = 0;  // touched only by the audio thread while the device is open
  // The background tune: while tuneActive the audio thread plays it instead
  // of hz. Both are changed only with the device locked.
  TunePlayback tune;
  bool tuneActive = false;
  bool background = false;  // a background tune was started and not yet waited for or stopped
  int64_t backgroundEndMs = 0;  // when its time is over, by the clock
  SpeakerClock clock;
};

SpeakerState gSpeaker;

void FillAudio(void*, Uint8* stream, int len) {
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  const int n = len / static_cast<int>(sizeof(int16_t));
  if (gSpeaker.tuneActive) {
    FillTuneSamples(gSpeaker.tune, samples, n, gSpeaker.sampleRate);
    return;
  }
  FillSquareWave(samples, n, gSpeaker.hz.load(), gSpeaker.sampleRate, &gSpeaker.phase);
}

int64_t SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadySleepMs(int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int64_t NowMs() { return gSpeaker.clock.nowMs ? gSpeaker.clock.nowMs() : SteadyNowMs(); }

void SleepMs(int64_t ms) {
  if (ms <= 0) return;
  if (gSpeaker.clock.sleepMs) {
    gSpeaker.clock.sleepMs(ms);
  } else {
    SteadySleepMs(ms);
  }
}

// Swaps the audio thread's tune; with the device locked, so that the thread
// never sees half of it.
void SetDeviceTune(std::vector<ToneSpan> spans, bool active) {
  if (gSpeaker.device == 0) return;
  Sdl()->SDL_LockAudioDevice(gSpeaker.device);
  StartTune(gSpeaker.tune, std::move(spans));
  gSpeaker.tuneActive = active;
  Sdl()->SDL_UnlockAudioDevice(gSpeaker.device);
}

bool DeviceTuneFinished() {
  if (gSpeaker.device == 0 || !gSpeaker.tuneActive) return true;
  Sdl()->SDL_LockAudioDevice(gSpeaker.device);
  const bool finished = gSpeaker.tune.finished;
  Sdl()->SDL_UnlockAudioDevice(gSpeaker.device);
  return finished;
}

void DiscardLog(void*, int, SDL_LogPriority, const char*) {}

// Sound libraries (ALSA in particular) print their complaints to stderr,
// which is the screen: keep it pointed at /dev/null while SDL looks for a
// device.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool OpenDevice() {
  if (gSpeaker.tried) return gSpeaker.device != 0;
  gSpeaker.tried = true;
  QuietStderr quiet;
  if (!LoadSdl()) return false;
  Sdl()->SDL_LogSetOutputFunction(DiscardLog, nullptr);
  Sdl()->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (Sdl()->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // short buffers keep tone changes close to where the program makes them
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  gSpeaker.phase = 0;
  gSpeaker.device = Sdl()->SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (gSpeaker.device == 0) {
    Sdl()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  gSpeaker.sampleRate = have.freq > 0 ? have.freq : want.freq;
  return true;
}

}  // namespace

void FillSquareWave(int16_t* samples, int n, int hz, int sampleRate, double* phase) {
  if (hz <= 0 || sampleRate <= 0) {
    for (int i = 0; i < n; ++i) samples[i] = 0;
    return;
  }
  // Above half the sample rate the wave cannot be represented; the PC's
  // speaker could not be heard up there either.
  double step = hz * 2 >= sampleRate ? 0 : static_cast<double>(hz) / sampleRate;
  double p = *phase;
  for (int i = 0; i < n; ++i) {
    samples[i] = step == 0 ? 0 : (p < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude));
    p += step;
    if (p >= 1) p -= 1;
  }
  *phase = p;
}

void SpeakerTone(int hz) {
  SpeakerStopBackground();
  if (hz <= 0) {
    gSpeaker.hz = 0;
    if (gSpeaker.device != 0) Sdl()->SDL_PauseAudioDevice(gSpeaker.device, 1);
    return;
  }
  if (!OpenDevice()) return;
  gSpeaker.hz = hz;
  Sdl()->SDL_PauseAudioDevice(gSpeaker.device, 0);
}

void SpeakerClose() {
  SpeakerStopBackground();
  if (gSpeaker.device != 0) {
    Sdl()->SDL_CloseAudioDevice(gSpeaker.device);
    Sdl()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  gSpeaker.device = 0;
  gSpeaker.tried = false;
  gSpeaker.hz = 0;
}

bool SpeakerHasDevice() { return gSpeaker.device != 0; }

bool SpeakerPlay(const std::vector<ToneSpan>& spans) {
  bool heard = false;
  for (const ToneSpan& s : spans) {
    SpeakerTone(s.hz);
    heard = heard || SpeakerHasDevice();
    SleepMs(s.ms);
  }
  SpeakerTone(0);
  SpeakerClose();
  return heard;
}

bool SpeakerPlayInBackground(const std::vector<ToneSpan>& spans) {
  SpeakerStopBackground();
  gSpeaker.background = true;
  gSpeaker.backgroundEndMs = NowMs() + TuneMillis(spans);
  if (TuneMillis(spans) == 0 || !OpenDevice()) return false;
  gSpeaker.hz = 0;
  SetDeviceTune(spans, true);
  Sdl()->SDL_PauseAudioDevice(gSpeaker.device, 0);
  return true;
}

bool SpeakerBackgroundBusy() { return gSpeaker.background && NowMs() < gSpeaker.backgroundEndMs; }

void SpeakerWaitBackground() {
  if (!gSpeaker.background) return;
  SleepMs(gSpeaker.backgroundEndMs - NowMs());
  if (gSpeaker.device != 0) {
    // The sound card may run a little behind the clock; a device that has
    // stopped asking for samples is not waited for long.
    constexpr int64_t kPollMs = 10, kMostLateMs = 1000, kLastBufferMs = 30;
    const int64_t giveUp = NowMs() + kMostLateMs;
    while (!DeviceTuneFinished() && NowMs() < giveUp) SleepMs(kPollMs);
    SleepMs(kLastBufferMs);  // the last samples handed over still have to sound
  }
  SpeakerClose();
}

void SpeakerStopBackground() {
  if (!gSpeaker.background) return;
  gSpeaker.background = false;
  SetDeviceTune({}, false);
  if (gSpeaker.device != 0 && gSpeaker.hz == 0) Sdl()->SDL_PauseAudioDevice(gSpeaker.device, 1);
}

void SpeakerSetClock(SpeakerClock clock) { gSpeaker.clock = clock; }
