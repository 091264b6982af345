#pragma once
// Plays its named cutscene framed by the scene transition: the screen covers over 0.35 s before it and
// uncovers over 1 s as it starts, covers again exactly as it ends and uncovers once the game camera
// and the end objects are back. A cancelled interaction only stops a fade where it is; the end steps
// still run.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class AudioMixerSnapshot;
class GameObject;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class PlayCutsceneOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  void SwitchGameCamera(bool on);
  std::string cutsceneName;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> objectsToDisableOnStartCutscene;  // authored
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActiveOnEndCutscene;  // authored
  bool keepCutsceneActive = false;  // authored
  bool showPlayerAndEnemies = true;  // authored
  bool hideGameCamera = true;  // authored
  float endFadeOutTime = 0.0f;  // authored
  bool awaitStartFadeIn = true;  // authored
  bool doTransition = true;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> cutsceneSnapshot;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> gameplaySnapshot;  // authored
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected
  Views::ISceneTransitionView* transitionView = nullptr;  // injected
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
