#pragma once
// Stand-ins of the demo level for the game-wide services and scene parts that are not built yet,
// so that the real game sequence finds everything it asks for. Each does nothing, or completes at
// once, and says on the developer log only what a player would notice.
#include <string>
#include <vector>

#include "hints/IHintsService.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/IPlayer.h"
#include "player/IPlayerChaseDetector.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace brask::demo {

// No hints screen: opening it closes it at once.
class DemoHintsService final : public Engine::Component, public Orvalis::Game::Hints::IHintsService {
 public:
  Engine::Task<> OpenHintsView(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<DemoHintsService>&) {}
};

}  // namespace brask::demo
