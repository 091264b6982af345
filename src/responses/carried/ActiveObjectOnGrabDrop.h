#pragma once
// Sets its object active to activeOnGrab when the item is grabbed and to the opposite when it is
// dropped; hiding, showing and bullet updates change nothing.
#include "platform/core/Ref.h"
#include "responses/carried/OnGrabDrop.h"

namespace Orvalis::Game::Interaction {

class ActiveObjectOnGrabDrop final : public OnGrabDrop {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnGrabDrop>& t);
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  bool activeOnGrab = true;
};

}  // namespace Orvalis::Game::Interaction
