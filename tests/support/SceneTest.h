#pragma once
// The scene fixture: a fresh runtime with an empty scene, the developer log captured, frames
// stepped at the fixed delta. Members are declared so the log outlives the runtime and catches
// what objects write while they are torn down.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace Engine::Testing {

class SceneTest : public ::testing::Test {
 public:
  LogCapture log;
  Runtime runtime;
  Scene& scene = runtime.CreateScene("Test");

  // A new active object carrying one T, named after the object count.
  template <class T, class... A>
  T& Add(A&&... args) {
    GameObject& go = GameObject::CreateInScene(scene, "Object" + std::to_string(++created));
    return go.AddComponent<T>(std::forward<A>(args)...);
  }
  GameObject& Create(std::string name, Transform* parent = nullptr) {
    if (parent) return GameObject::Create(std::move(name), parent);
    return GameObject::CreateInScene(scene, std::move(name));
  }

  void TearDown() override { runtime.Shutdown(); }

  void Step(int frames = 1) { runtime.RunFrames(frames); }
  // Steps until the predicate holds, at most maxFrames; answers whether it held.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (predicate()) return true;
      runtime.Step();
    }
    return predicate();
  }
  // Seconds of game time at the fixed frame delta.
  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / runtime.Options().frameDelta + 0.5);
    Step(frames);
  }

 private:
  int created = 0;
};

}  // namespace Engine::Testing
