/*
 * Opens the SDL2 shared library once and fills one process-wide SdlLibrary with a pointer for each
 * listed function. A failed open or any missing function is remembered, and every later call
 * returns null without trying again.
 */
#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace {

struct SdlLoad {
  bool tried = false;
  SdlLibrary calls;
  bool ok = false;
};

SdlLoad gSdl;

template <typename Fn>
bool Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  return fn != nullptr;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary() {
  if (gSdl.tried) return gSdl.ok ? &gSdl.calls : nullptr;
  gSdl.tried = true;
  void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return nullptr;
  bool ok = true;
// Bind is called before the && test, so every name is still looked up after a miss, and ok stays
// true only if all of them bind.
#define TXQ_SDL_BIND(name) ok = Bind(lib, #name, gSdl.calls.name) && ok;
  TXQ_SDL_FUNCTIONS(TXQ_SDL_BIND)
#undef TXQ_SDL_BIND
  if (!ok) {
    dlclose(lib);
    gSdl.calls = SdlLibrary{};
    return nullptr;
  }
  gSdl.ok = true;
  return &gSdl.calls;
}
