#pragma once
// Sets the bool parameter parameterName of its animator to parameterValue each time its item is
// dropped.

#include <string>

#include "platform/core/Ref.h"
#include "responses/carried/OnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Animator;
}

namespace Orvalis::Game::Interaction {

class AnimatorParameterOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorParameterOnDrop>& t);
  void DoOnDrop() override;

 private:
  Engine::Ref<Engine::Animator> animator;  // authored
  std::string parameterName;  // authored
  bool parameterValue = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
