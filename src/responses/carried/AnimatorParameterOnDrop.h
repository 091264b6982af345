#pragma once
// Sets the bool parameter parameterName of its animator to parameterValue each time its item is
// dropped.

#include "responses/carried/OnDrop.h"
#include "responses/objects/AnimatorResponse.h"

namespace Orvalis::Game::Interaction {

class AnimatorParameterOnDrop final : public AnimatorFlagResponse<OnDrop> {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorParameterOnDrop>& t);
  void DoOnDrop() override;
};

}  // namespace Orvalis::Game::Interaction
