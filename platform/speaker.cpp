#include "platform/speaker.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// SDL2 and the sound libraries behind it are loaded only when the first tone
// plays: most runs never make a sound, and loading them costs every start
// some twenty milliseconds.
struct SdlCalls {
  bool loaded = false;
  decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
};

SdlCalls gSdl;

template <typename Fn>
bool Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

bool LoadSdl() {
  if (gSdl.loaded) return true;
  void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  bool ok = Bind(lib, "SDL_LogSetOutputFunction", gSdl.LogSetOutputFunction) && Bind(lib, "SDL_SetHint", gSdl.SetHint) &&
            Bind(lib, "SDL_InitSubSystem", gSdl.InitSubSystem) && Bind(lib, "SDL_QuitSubSystem", gSdl.QuitSubSystem) &&
            Bind(lib, "SDL_OpenAudioDevice", gSdl.OpenAudioDevice) &&
            Bind(lib, "SDL_PauseAudioDevice", gSdl.PauseAudioDevice) &&
            Bind(lib, "SDL_CloseAudioDevice", gSdl.CloseAudioDevice);
  if (!ok) {
    dlclose(lib);
    return false;
  }
  gSdl.loaded = true;  // stays loaded: its audio thread may still run
  return true;
}

constexpr int16_t kAmplitude = 6000;  // well below full scale: a PC speaker is a small, quiet thing

struct SpeakerState {
  bool tried = false;  // an open was attempted since the last close
  SDL_AudioDeviceID device = 0;
  int sampleRate = 48000;
  std::atomic<int> hz{0};
  double phase = 0;  // touched only by the audio thread while the device is open
};

SpeakerState gSpeaker;

void FillAudio(void*, Uint8* stream, int len) {
  FillSquareWave(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(sizeof(int16_t)), gSpeaker.hz.load(),
                 gSpeaker.sampleRate, &gSpeaker.phase);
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
  gSdl.LogSetOutputFunction(DiscardLog, nullptr);
  gSdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (gSdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;  // short buffers keep tone changes close to where the program makes them
  want.callback = FillAudio;
  SDL_AudioSpec have{};
  gSpeaker.phase = 0;
  gSpeaker.device = gSdl.OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (gSpeaker.device == 0) {
    gSdl.QuitSubSystem(SDL_INIT_AUDIO);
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
  if (hz <= 0) {
    gSpeaker.hz = 0;
    if (gSpeaker.device != 0) gSdl.PauseAudioDevice(gSpeaker.device, 1);
    return;
  }
  if (!OpenDevice()) return;
  gSpeaker.hz = hz;
  gSdl.PauseAudioDevice(gSpeaker.device, 0);
}

void SpeakerClose() {
  if (gSpeaker.device != 0) {
    gSdl.CloseAudioDevice(gSpeaker.device);
    gSdl.QuitSubSystem(SDL_INIT_AUDIO);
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
    if (s.ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.ms));
  }
  SpeakerTone(0);
  SpeakerClose();
  return heard;
}
