#pragma once
// SDL's functions that the window and the audio device call, loaded from SDL's library on first
// use: a headless run opens neither and never loads SDL and its dependencies.
#include <string>

#include <SDL2/SDL.h>

namespace Engine {

#define BRASK_SDL_FUNCTIONS(X)                                                                              \
  X(SDL_WasInit) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_GL_SetAttribute) \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext)                     \
  X(SDL_GL_SetSwapInterval) X(SDL_GL_GetDrawableSize) X(SDL_GL_SwapWindow) X(SDL_SetWindowSize)                 \
  X(SDL_GetWindowSize) X(SDL_SetRelativeMouseMode) X(SDL_ShowCursor) X(SDL_PollEvent) X(SDL_OpenAudioDevice)    \
  X(SDL_PauseAudioDevice) X(SDL_CloseAudioDevice)

struct SdlLibrary {
#define BRASK_SDL_SLOT(name) decltype(&::name) name = nullptr;
  BRASK_SDL_FUNCTIONS(BRASK_SDL_SLOT)
#undef BRASK_SDL_SLOT
};

// The loaded functions, or null with the reason in `error` (the same answer on every call).
const SdlLibrary* LoadSdl(std::string& error);

}  // namespace Engine
