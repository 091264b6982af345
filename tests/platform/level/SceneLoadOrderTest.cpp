// The order a game sequence relies on after it loads a scene: the flow awaiting the load resumes
// inside the scene-loaded notification, after the scene's Awake and before its Start, so the
// start-of-play work it does there (placing the items) is seen by every Start lookup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine::Testing {
namespace {

std::vector<std::string>* order = nullptr;

class StartProbe final : public Component {
 protected:
  void Awake() override { order->push_back("Awake"); }
  void Start() override { order->push_back("Start"); }
};

Task<> LoadAndStartPlay(Runtime& runtime) {
  TaskCompletionSource<> loaded;
  Subscription onLoaded = runtime.SceneLoaded.Add([loaded](Scene&, LoadSceneMode) mutable { loaded.TrySetResult(); });
  runtime.LoadScene("Game", LoadSceneMode::Additive);
  co_await loaded.Task();
  order->push_back("start of play");
}

TEST(SceneLoadOrderTest, the_flow_awaiting_a_load_resumes_before_the_new_scenes_start) {
  LogCapture log;
  std::vector<std::string> calls;
  order = &calls;
  {
    Runtime runtime;
    runtime.SetBuildList({{"Game", "scenes/Game.json"}});
    runtime.SetSceneBuilder([](Scene& scene, const SceneBuildEntry&) {
      GameObject::CreateInScene(scene, "Probe").AddComponent<StartProbe>();
    });
    Task<> flow = LoadAndStartPlay(runtime);
    runtime.Step();
    EXPECT_TRUE(flow.IsCompleted());
    runtime.Shutdown();
  }
  order = nullptr;
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "start of play", "Start"}));
}

}  // namespace
}  // namespace Engine::Testing
