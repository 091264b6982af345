#pragma once
// A wrong code entered on a keypad plays `audioName` as a 3D sound at this object and makes a noise
// of `noiseIntensity` here, which enemies may hear. An empty code, or the code registered for
// `passwordID` at that moment, does nothing; with no code drawn every non-empty code is wrong.
#include <string>

#include "core/services/NoiseIntensity.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Interaction {
class CodeScreen;
class IPasswordsProvider;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Environment {

class PlaySoundOnEnterWrongScreenCode final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnEnterWrongScreenCode>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void OnEnteredCode(const std::string& code);

  std::string audioName;                                                   // authored
  Audio::IAudioProvider* audioProvider = nullptr;                          // injected
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  Audio::INoiseManager* noiseManager = nullptr;                            // injected
  Engine::Ref<Interaction::CodeScreen> codeScreen;                         // authored
  std::string passwordID;                                                  // authored
  Interaction::IPasswordsProvider* passwordsProvider = nullptr;            // injected
  Engine::Subscription onEnteredCode;
};

}  // namespace Orvalis::Game::Environment
