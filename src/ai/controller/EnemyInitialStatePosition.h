#pragma once
// An enemy's own starting state and place. With useRandomWaypoint and zone limits on the enemy,
// every read of the place draws a waypoint of a walkable zone available as a start point (any
// walkable zone when none is); without walkable zones or waypoints it answers the authored place.
#include "ai/controller/IEnemyStatePosition.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyInitialStatePosition final : public Engine::Component, public IEnemyStatePosition {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyInitialStatePosition>& t);

  IA::State State() const override { return state; }
  void SetState(IA::State value) override { state = value; }
  Engine::Transform* BeginInTransform() const override;
  void SetBeginInTransform(Engine::Transform* value) override { beginInTransform = value; }
  void SetUseRandomWaypoint(bool value) { useRandomWaypoint = value; }

 private:
  IA::State state = IA::State::Patrol;
  Engine::Ref<Engine::Transform> beginInTransform;
  bool useRandomWaypoint = false;
};

}  // namespace Orvalis::Game::IA
