#pragma once
// Switches objectToActive to activeOnGrab when its item reaches the hand and to the opposite when it
// is dropped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class ActiveObjectOnGrabDrop final : public Engine::Component, public IOnGrab, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnGrabDrop>& t);
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  Engine::Ref<Engine::GameObject> objectToActive;  // authored
  bool activeOnGrab = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
