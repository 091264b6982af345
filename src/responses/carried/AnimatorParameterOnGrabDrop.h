#pragma once
// Sets bool parameters of its animator: onEnableData's whenever its object is switched on,
// onGrabData's on a grab and onDropData's on a drop.

#include "platform/core/Ref.h"
#include "interaction/items/OnGrabDrop.h"
#include "responses/carried/ParameterAnimation.h"
#include "responses/objects/AnimatorResponse.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Animator;
}

namespace Orvalis::Game::Interaction {

class AnimatorParameterOnGrabDrop final : public AnimatorResponse<OnGrabDrop> {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorParameterOnGrabDrop>& t);
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 protected:
  void OnEnable() override;

 private:
  void Set(const ParameterAnimation& data);
  ParameterAnimation onEnableData;  // authored
  ParameterAnimation onDropData;  // authored
  ParameterAnimation onGrabData;  // authored
};

}  // namespace Orvalis::Game::Interaction
