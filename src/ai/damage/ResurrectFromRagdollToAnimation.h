#pragma once
// Blends a body from where its ragdoll left it back to a recorded animation pose: record the pose,
// start the blend (bones kinematic, a factor tweened from 0 to 1 over 1 s) and, every frame the
// level data chooses, lerp each bone toward the recorded pose by that factor.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Character {
class IBone;
}

namespace Orvalis::Game::IA {

struct AnimationInitialBoneTransformData {
  explicit AnimationInitialBoneTransformData(Engine::Transform* bone);
  Engine::Ref<Engine::Transform> bone;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 ragdollPosition{0.0f};
  glm::quat ragdollRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class ResurrectFromRagdollToAnimation final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ResurrectFromRagdollToAnimation>& t);
  void RecordAnimationData();
  void StartLerping();
  void FinishLerping() { lerping = false; }
  void LerpToAnimation();
  bool Lerping() const { return lerping; }
  float BlendSpeed() const { return blendSpeed; }

 private:
  std::vector<AnimationInitialBoneTransformData> wakeupAnimationData;
  std::vector<Character::IBone*> bones;
  float blendSpeed = 10.0f;
  bool lerping = false;
  Engine::TweenHandle blend;
};

}  // namespace Orvalis::Game::IA
