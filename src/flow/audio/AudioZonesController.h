#pragma once
// Keeps the ambient sound of the audio zone the player is in. Entering a zone whose sound differs
// from the one playing crossfades to it over `transitionDuration`; a zone entered while a
// crossfade runs is played as soon as that crossfade ends (the last such entry wins). Reverb
// follows every entered zone. The game's (or level's) end fades the ambient sound out over 1 s.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/audio/AudioZoneStatus.h"
#include "flow/audio/IAudioZonesController.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class AudioReverbZone;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Audio {

class IAudioProvider;
class MasterAudioItemResult;

class AudioZonesController final : public Engine::Component, public IAudioZonesController {
 public:
  static constexpr float EndFadeSeconds = 1.0f;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AudioZonesController>& t);

  void OnStartGame(IA::IZoneDetector* detector) override;
  void OnStartLevel(IA::IZoneDetector* detector) override;
  void ForceEnterZone(IAudioZone* zone, Engine::CancellationToken token) override;

  const std::vector<AudioZoneStatus>& ZonesStatus() const { return zonesStatus; }
  // The play that started the ambient sound; null before any.
  const std::shared_ptr<MasterAudioItemResult>& CurrentAmbientSound() const { return currentAmbientSound; }
  Engine::AudioReverbZone* CurrentReverbZone() const { return currentReverbZone.Get(); }
  bool DoingTransition() const { return doingTransition; }

 private:
  void Begin(IA::IZoneDetector* newDetector, Engine::Event<>& endEvent);
  void EnterZone(IAudioZone* zone);
  void StartTransition(const std::string& sound);
  Engine::Task<> Transition(std::string sound);
  Engine::Task<> FadeOutAtEnd(std::shared_ptr<MasterAudioItemResult> sound);
  void End();
  void SwitchReverb(IAudioZone& zone);

  std::vector<AudioZoneStatus> zonesStatus;
  IAudioProvider* audioProvider = nullptr;  // injected
  std::shared_ptr<MasterAudioItemResult> currentAmbientSound;
  Engine::Ref<Engine::AudioReverbZone> currentReverbZone;
  std::unique_ptr<Engine::CancellationTokenSource> transitionCancellationToken;
  Utils::ITimeAdapter* timeAdapter = nullptr;   // injected
  IGameRestarter* gameRestarter = nullptr;      // injected
  IA::IZoneDetector* detector = nullptr;
  float transitionDuration = 0.5f;  // authored, seconds
  bool doingTransition = false;
  // The sound of a zone entered while a transition ran, played when it ends.
  std::optional<std::string> pendingAmbientSound;

  Engine::Subscription onEnd;
  Engine::Subscription onEnterAudioZone;
};

}  // namespace Orvalis::Game::Audio
