#pragma once
// Met while the player's hands carry an item whose identifier is one of `grabbables` (exact,
// case-sensitive). It never raises its dirty event: its owner re-evaluates on its own grab and drop
// events.
#include <string>
#include <vector>

#include "core/views/ShowViewCondition.h"

namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Views {

class ShowViewGrabbedItemCondition final : public ShowViewCondition {
 public:
  bool ConditionIsMet() const override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowViewGrabbedItemCondition>& t);

 private:
  Game::Player::IPlayer* player = nullptr;  // injected
  // Authored field: item identifiers.
  std::vector<std::string> grabbables;
};

}  // namespace Orvalis::Views
