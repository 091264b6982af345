#pragma once
// Masks the player from enemies whose own mask level is not above levelToMask while its item is
// carried; a drop unmasks.

#include <cstdint>

#include "platform/core/Component.h"
#include "responses/IOnDrop.h"
#include "responses/IOnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class DoPlayerIsHidenFromEnemiesOnGrabDrop final : public Engine::Component, public IOnGrab, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<DoPlayerIsHidenFromEnemiesOnGrabDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnDrop() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  std::int32_t levelToMask = 1;  // authored
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
