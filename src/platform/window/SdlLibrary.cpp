/*
 * Opens SDL's shared library and fills one table of its function pointers, which callers share.
 */
#include "platform/window/SdlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace Engine {

const SdlLibrary* LoadSdl(std::string& error) {
  struct Loaded {
    SdlLibrary functions;
    std::string error;
    bool ok = false;
  };
  // This initialiser runs once, even under concurrent first calls, so a failure is kept too and
  // not tried again.
  static const Loaded loaded = [] {
    Loaded result;
    void* library = SharedLibrary::Open({"libSDL2-2.0.so.0", "libSDL2.so"}, result.error);
    result.ok = library && SharedLibrary::Bind(
                               library,
                               [&](auto&& slot) {
// For SDL_PollEvent this passes that name as text with the address of the member so named.
#define BRASK_SDL_BIND(name) slot(#name, reinterpret_cast<void**>(&result.functions.name));
                                 BRASK_SDL_FUNCTIONS(BRASK_SDL_BIND)
#undef BRASK_SDL_BIND
                               },
                               result.error);
    if (!result.ok) result.error = "SDL: " + result.error;
    return result;
  }();
  if (!loaded.ok) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace Engine
