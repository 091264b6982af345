#pragma once
// Decorative props that turn. RotateInAxis spins its object about `Axis`, in its own space, by
// `DegreesPerSecond` of game time. RotateInAxisCustom, each time it is enabled, drops any turn
// under way, puts the object at a random start (0 to 89 degrees about `Axis`, the z angle drawn
// within `zVariation`) and turns it the rest of `RotateDegreesAmount` about the world axes over
// `animDuration`, after a delay drawn from `minDelay` to `maxDelay`, eased by `curve`.
#include <glm/vec3.hpp>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Scene {

class RotateInAxis final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<RotateInAxis>& t);
  void Set(glm::vec3 axis, float degreesPerSecond) {
    Axis = axis;
    DegreesPerSecond = degreesPerSecond;
  }

 protected:
  void Update() override;

 private:
  glm::vec3 Axis{0.0f, 1.0f, 0.0f};
  float DegreesPerSecond = 0.0f;
};

class RotateInAxisCustom final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<RotateInAxisCustom>& t);

 protected:
  void OnEnable() override;

 private:
  glm::vec3 Axis{0.0f, 1.0f, 0.0f};
  float RotateDegreesAmount = 0.0f;
  float animDuration = 1.5f;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float minDelay = 0.0f;
  float maxDelay = 0.2f;
  float zVariation = 0.0f;
};

}  // namespace Orvalis::Game::Scene
