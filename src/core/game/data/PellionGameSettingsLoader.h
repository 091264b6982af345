#pragma once
// Brings the stored options into the shared settings once per run and applies them (quality,
// volumes, transparency, vibration, control hints, language, movement-stick size). On the first
// run ("Initialized" 0 or missing) it first writes the current defaults, and one second of game
// time later takes the localization package's language as the player's. "Tutorial" is written
// but never read back: the option is off at every start.
#include "flow/game/IGameSettingsLoader.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISaveLoadService;
class ISettings;
}  // namespace Orvalis::Data
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Pellion::Game::Data {

class PellionGameSettingsLoader final : public Engine::Component, public Orvalis::Game::IGameSettingsLoader {
 public:
  // Returns with everything applied except the first run's language, which follows a second later.
  void LoadSettings() override;
  // The first run's language pick; started by LoadSettings without being awaited.
  Engine::Task<> TakeLanguage();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PellionGameSettingsLoader>& t);

 private:
  void WriteDefaults();
  void ApplyStored();
  void ResizeMovementStick();

  Orvalis::Data::ISaveLoadService* saveLoadService = nullptr;                      // injected
  Orvalis::Data::ISettings* settings = nullptr;                                    // injected
  Orvalis::Game::ILocalizationService* localizationService = nullptr;              // injected
  Orvalis::Game::Audio::IAudioProvider* audioProvider = nullptr;                   // injected
  Orvalis::Utils::ITimeAdapter* timeAdapter = nullptr;                             // injected
  Orvalis::Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

}  // namespace Pellion::Game::Data
