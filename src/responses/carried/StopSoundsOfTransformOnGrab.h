#pragma once
// Stops every 3D sound playing at or following its item when it reaches the hand.

#include "responses/carried/OnGrab.h"
#include "responses/sound/SoundResponse.h"

namespace Orvalis::Game::Interaction {

class StopSoundsOfTransformOnGrab final : public SoundResponse<OnGrab> {
 public:
  static void Reflect(Engine::TypeBuilder<StopSoundsOfTransformOnGrab>& t);
  void DoOnGrab() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}
};

}  // namespace Orvalis::Game::Interaction
