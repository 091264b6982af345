#pragma once
// The skip overlay of a sequence of the level that can be cut short (a minigame); a world trigger
// may also call Skip directly.
#include "input/IGameInputSkipEventView.h"
#include "input/overlays/SkipButtonView.h"

namespace Orvalis::Game::Input {

class GameInputSkipEventView final : public SkipButtonView, public virtual IGameInputSkipEventView {
 public:
  void Skip() override { OnSkip.Raise(); }
  static void Reflect(Engine::TypeBuilder<GameInputSkipEventView>& t);

 protected:
  void Pressed() override { Skip(); }
};

}  // namespace Orvalis::Game::Input
