#pragma once
// Stand-in of the demo level for the main game sequence, which is not built yet: what the
// launcher starts after the splash. It loads the settings, as the real sequence does once per
// run, says so on the developer log, plays for `seconds` of game time and answers true.
#include "flow/OrvalisGame.h"
#include "platform/core/Ref.h"

namespace Pellion::Game::Data {
class PellionGameSettingsLoader;
}

namespace brask::demo {

class DemoGameSequence final : public Orvalis::Game::OrvalisGame {
 public:
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<DemoGameSequence>& t);

 private:
  Engine::Ref<Pellion::Game::Data::PellionGameSettingsLoader> settingsLoader;
  float seconds = 5.0f;
};

}  // namespace brask::demo
