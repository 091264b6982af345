#pragma once
// The zones an enemy may walk in, set in the level data.
#include <vector>

#include "ai/zones/IAIZoneLimits.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class AIZoneLimits final : public Engine::Component, public IAIZoneLimits {
 public:
  static void Reflect(Engine::TypeBuilder<AIZoneLimits>& t);

  const std::vector<ZoneTrigger*>& WalkableZones() const override { return zones; }
  void SetWalkableZones(std::vector<ZoneTrigger*> value);

 protected:
  void Awake() override;

 private:
  std::vector<Engine::Ref<ZoneTrigger>> walkableZones;
  std::vector<ZoneTrigger*> zones;  // the authored ones that exist, read once the level is built
};

}  // namespace Orvalis::Game::IA
