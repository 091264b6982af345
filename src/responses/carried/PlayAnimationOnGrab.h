#pragma once
// Reserved for an animation on a grab; what it plays is not settled, so it does nothing yet.

#include <string>

#include "responses/carried/OnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class PlayAnimationOnGrab final : public OnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<PlayAnimationOnGrab>& t);
  void DoOnGrab() override {}
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  std::string eventToFailOnDropName;  // authored
};

}  // namespace Orvalis::Game::Interaction
