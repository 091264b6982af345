#pragma once
// An overlay for the length of a chase: shown when the player's chase detector starts a chase and
// hidden when it ends one, with the view's fades. An end without a chase (every stop raises it)
// hides what is already hidden, which does nothing.
#include "core/views/View.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Player {
class IPlayerChaseDetector;
}

namespace Orvalis::Views {

class ChaseVignetteView final : public View {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ChaseVignetteView>& t);

 private:
  Game::Player::IPlayerChaseDetector* chaseDetector = nullptr;  // injected
  Engine::Subscription onStartChase;
  Engine::Subscription onEndChase;
};

}  // namespace Orvalis::Views
