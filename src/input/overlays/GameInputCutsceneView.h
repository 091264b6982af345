#pragma once
// The skip overlay the cutscene manager shows while a skippable cutscene plays.
#include "input/ICutsceneInputView.h"
#include "input/overlays/SkipButtonView.h"

namespace Orvalis::Game::Input {

class GameInputCutsceneView final : public SkipButtonView, public virtual ICutsceneInputView {
 public:
  void Skip() override { OnSkip.Raise(); }
  static void Reflect(Engine::TypeBuilder<GameInputCutsceneView>& t);

 protected:
  void Pressed() override { Skip(); }
};

}  // namespace Orvalis::Game::Input
