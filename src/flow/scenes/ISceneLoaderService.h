#pragma once
// Loads and unloads the engine's scenes as awaitable operations and tells listeners the build
// index of every scene it has loaded. A load completes on the engine's next scene-loaded
// notification, whichever scene it reports, after OnLoadScene: issue one load at a time.
#include <cstdint>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace Orvalis::Game {

class ISceneLoaderService {
 public:
  virtual ~ISceneLoaderService() = default;

  Engine::Event<std::int32_t> OnLoadScene;
  virtual Engine::Task<> LoadScene(std::int32_t buildIndex, Engine::LoadSceneMode mode) = 0;
  virtual Engine::Task<> LoadScene(std::string sceneName, Engine::LoadSceneMode mode) = 0;
  virtual Engine::Task<> LoadAditiveScene(std::int32_t buildIndex) = 0;
  virtual Engine::Task<> LoadAditiveScene(std::string sceneName) = 0;
  virtual Engine::Task<> UnloadScene(std::int32_t buildIndex) = 0;
  virtual Engine::Task<> UnloadScene(std::string sceneName) = 0;
};

}  // namespace Orvalis::Game
