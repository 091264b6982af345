#pragma once
// ISceneLoaderService on the engine's runtime (the one current when the service is made). A load
// that the engine refuses at once (a scene outside the build list, which the engine reports)
// completes at once too, raising nothing, instead of waiting for somebody else's load.
#include <memory>
#include <string>

#include "flow/scenes/ISceneLoaderService.h"

namespace Engine {
class Runtime;
class SceneOperation;
}  // namespace Engine

namespace Orvalis::Game {

class SceneLoaderService final : public ISceneLoaderService, public std::enable_shared_from_this<SceneLoaderService> {
 public:
  SceneLoaderService();

  Engine::Task<> LoadScene(std::int32_t buildIndex, Engine::LoadSceneMode mode) override;
  Engine::Task<> LoadScene(std::string sceneName, Engine::LoadSceneMode mode) override;
  Engine::Task<> LoadAditiveScene(std::int32_t buildIndex) override;
  Engine::Task<> LoadAditiveScene(std::string sceneName) override;
  Engine::Task<> UnloadScene(std::int32_t buildIndex) override;
  Engine::Task<> UnloadScene(std::string sceneName) override;

 private:
  Engine::Task<> AwaitLoad(std::shared_ptr<Engine::SceneOperation> request);
  static Engine::Task<> AwaitUnload(std::shared_ptr<Engine::SceneOperation> request);

  Engine::Runtime* runtime;
};

}  // namespace Orvalis::Game
