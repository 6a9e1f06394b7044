// SDL2, loaded at run time: the speaker's sound and the window backend's
// window come from it. Most runs (a terminal, a command-line tool) never
// need it, and linking it would cost every start the time to load it and the
// libraries behind it; a machine without it still runs txq in a terminal.
#pragma once
#include <SDL2/SDL.h>

// The functions txq calls, each a member of SdlLibrary under its own name.
#define TXQ_SDL_FUNCTIONS(X)                                                                                      \
  X(SDL_LogSetOutputFunction)                                                                                    \
  X(SDL_SetHint)                                                                                                 \
  X(SDL_GetError)                                                                                                \
  X(SDL_InitSubSystem)                                                                                           \
  X(SDL_QuitSubSystem)                                                                                           \
  X(SDL_WasInit)                                                                                                 \
  X(SDL_OpenAudioDevice)                                                                                         \
  X(SDL_PauseAudioDevice)                                                                                        \
  X(SDL_CloseAudioDevice)                                                                                        \
  X(SDL_LockAudioDevice)                                                                                         \
  X(SDL_UnlockAudioDevice)                                                                                       \
  X(SDL_GetCurrentVideoDriver)                                                                                   \
  X(SDL_GetDesktopDisplayMode)                                                                                   \
  X(SDL_GetDisplayUsableBounds)                                                                                  \
  X(SDL_CreateWindow)                                                                                            \
  X(SDL_DestroyWindow)                                                                                           \
  X(SDL_GetWindowID)                                                                                             \
  X(SDL_GetWindowFlags)                                                                                          \
  X(SDL_GetWindowDisplayIndex)                                                                                   \
  X(SDL_GetWindowSize)                                                                                           \
  X(SDL_SetWindowSize)                                                                                           \
  X(SDL_SetWindowTitle)                                                                                          \
  X(SDL_SetWindowIcon)                                                                                           \
  X(SDL_SetWindowFullscreen)                                                                                     \
  X(SDL_GetWindowSurface)                                                                                        \
  X(SDL_UpdateWindowSurface)                                                                                     \
  X(SDL_UpdateWindowSurfaceRects)                                                                                \
  X(SDL_CreateRGBSurfaceWithFormat)                                                                              \
  X(SDL_CreateRGBSurfaceWithFormatFrom)                                                                          \
  X(SDL_FreeSurface)                                                                                             \
  X(SDL_LockSurface)                                                                                             \
  X(SDL_UnlockSurface)                                                                                           \
  X(SDL_UpperBlit)                                                                                               \
  X(SDL_MapRGB)                                                                                                  \
  X(SDL_PumpEvents)                                                                                              \
  X(SDL_PollEvent)                                                                                               \
  X(SDL_WaitEventTimeout)                                                                                        \
  X(SDL_PushEvent)                                                                                               \
  X(SDL_FlushEvents)                                                                                             \
  X(SDL_GetModState)                                                                                             \
  X(SDL_StartTextInput)                                                                                          \
  X(SDL_StopTextInput)                                                                                           \
  X(SDL_GetScancodeName)                                                                                         \
  X(SDL_ShowCursor)

// Holds one function pointer for each name in TXQ_SDL_FUNCTIONS. Each pointer has the type of the
// SDL2 header's own declaration, so a call through it checks its arguments like a direct call. A
// default-built value has every member null, and LoadSdlLibrary resets to that after a failed
// bind, so no partly filled table is kept. Callers use the pointer LoadSdlLibrary returns, as in
// Sdl()->SDL_LockAudioDevice(device), and only after it came back non-null. Adding a function
// takes one more X line in the list, and both its member and its lookup follow from it.
struct SdlLibrary {
// decltype(&::name) takes the type of the function's address, so SDL_GetError gives a pointer to a
// function returning const char* with no arguments. The leading :: makes the name refer to the
// function SDL.h declares at global scope, not to the member of the same name declared here. That
// member's name matches the string #name that dlsym looks up in LoadSdlLibrary.
#define TXQ_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  // Expands the macro once per listed function, in list order. The same list drives the binding
  // loop in LoadSdlLibrary, so the members and the lookups always match one for one. The SDL2
  // header is used here only for its types, and no SDL function is called by name: every call goes
  // through these pointers, bound at run time.
  TXQ_SDL_FUNCTIONS(TXQ_SDL_MEMBER)
#undef TXQ_SDL_MEMBER
};

// The library, loaded on the first call and kept for the life of the
// process (an audio thread of it may still run); null when it cannot be
// loaded or lacks a function.
const SdlLibrary* LoadSdlLibrary();
