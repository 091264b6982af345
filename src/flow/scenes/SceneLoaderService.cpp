/*
 * Turns the runtime's scene operations into awaitable tasks. The loading overloads end in
 * AwaitLoad, which listens to the runtime's SceneLoaded event, while the unloading ones end in
 * AwaitUnload, which listens to the request's own Completed event.
 */
#include "flow/scenes/SceneLoaderService.h"

#include <utility>

#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

namespace Orvalis::Game {

SceneLoaderService::SceneLoaderService() : runtime(&Engine::Runtime::Current()) {}

Engine::Task<> SceneLoaderService::LoadScene(std::int32_t buildIndex, Engine::LoadSceneMode mode) {
  return AwaitLoad(runtime->LoadScene(buildIndex, mode));
}

Engine::Task<> SceneLoaderService::LoadScene(std::string sceneName, Engine::LoadSceneMode mode) {
  return AwaitLoad(runtime->LoadScene(sceneName, mode));
}

Engine::Task<> SceneLoaderService::LoadAditiveScene(std::int32_t buildIndex) {
  return LoadScene(buildIndex, Engine::LoadSceneMode::Additive);
}

Engine::Task<> SceneLoaderService::LoadAditiveScene(std::string sceneName) {
  return LoadScene(std::move(sceneName), Engine::LoadSceneMode::Additive);
}

Engine::Task<> SceneLoaderService::AwaitLoad(std::shared_ptr<Engine::SceneOperation> request) {
  // Refused at once: no notification will come for it.
  if (request->IsDone() && request->Failed()) co_return;
  Engine::TaskCompletionSource<> loaded;
  // The handler holds a copy of the completion source, and completing that copy is what ends the
  // wait below.
  auto onLoaded = [this, loaded](Engine::Scene& scene, Engine::LoadSceneMode) mutable {
    // Ignores a further notification that arrives after this load was answered but before the
    // handler is removed.
    if (loaded.Task().IsCompleted()) return;
    Engine::Debug::Log("Loaded scene is " + scene.Name());
    // Raised before the result is set, so listeners hear of the scene before the awaiting caller
    // is released.
    OnLoadScene.Raise(scene.BuildIndex());
    loaded.TrySetResult();
  };
  Engine::Subscription handler = runtime->SceneLoaded.Add(onLoaded);
  co_await loaded.Task();
  handler.Reset();
}

Engine::Task<> SceneLoaderService::UnloadScene(std::int32_t buildIndex) {
  return AwaitUnload(runtime->UnloadSceneAsync(buildIndex));
}

Engine::Task<> SceneLoaderService::UnloadScene(std::string sceneName) {
  return AwaitUnload(runtime->UnloadSceneAsync(sceneName));
}

Engine::Task<> SceneLoaderService::AwaitUnload(std::shared_ptr<Engine::SceneOperation> request) {
  // A finished request is not waited for, whether it succeeded or failed: its Completed event may
  // already be past.
  if (request->IsDone()) co_return;
  Engine::TaskCompletionSource<> unloaded;
  auto onDone = [unloaded](Engine::SceneOperation&) mutable { unloaded.TrySetResult(); };
  Engine::Subscription done = request->Completed.Add(onDone);
  co_await unloaded.Task();
}

}  // namespace Orvalis::Game
