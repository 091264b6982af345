#pragma once
// Keeps the location an enemy roams. Leaving draws the next one: a forced location once, else the
// player's location (when it is neither silent nor this one) in probabilityGoWherePlayerIs cases
// of 9, else another of locations 1 to 5 drawn at random. A change is announced by the follower
// first, then by this changer; a follower that can be called is waited for until it arrives
// (within 0.8 m) or sees the player.
#include "ai/movement/ILocationChanger.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class EnemyLocationChanger final : public Engine::Component, public ILocationChanger {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyLocationChanger>& t);

  IA::Location Location() const override { return currentLocation; }
  void SetLocation(IA::Location value) override { currentLocation = value; }
  Engine::Task<> LeaveLocation(Engine::CancellationToken token) override;
  void SetLocationToInitial() override { currentLocation = initialLocation; }
  void ChangeLocation(IA::Location location) override;
  void ForceNextLocation(IA::Location location) override;

  void SetFollower(EnemyLocationChanger* follower);
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* value) { player = value; }

 private:
  IA::Location NextLocation();
  Engine::Task<bool> WaitForFollower();

  // Authored fields.
  IA::Location initialLocation = IA::Location::None;
  IA::Location currentLocation = IA::Location::None;
  Engine::Ref<EnemyLocationChanger> followerLocationChanger;
  int probabilityGoWherePlayerIs = 7;

  IA::Location nextLocation = IA::Location::None;
  bool nextLocationForced = false;
  Engine::TaskCompletionSource<bool> tcs;
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
