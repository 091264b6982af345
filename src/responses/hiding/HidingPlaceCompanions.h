#pragma once
// Components that hang on a hiding place beside HideOnEnterPlace.
// HiddenStateSetterOnStart: the player starts the life inside (or not), as `state` says.
// PlayCutsceneOnEndHidding: plays `cutsceneName` once the player is hidden; only the first time
// unless `repeatEachTime`.
// EnableInteractableWhilePlayerIsHidden: `interactable` is usable from the moment the player
// begins to hide until the player's body leaves the place.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class HideOnEnterPlace;
class Interactable;

class HiddenStateSetterOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<HiddenStateSetterOnStart>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  Engine::Ref<HideOnEnterPlace> hidePlace;  // authored
  bool state = false;                       // authored
  Player::IPlayer* player = nullptr;        // injected
};

class PlayCutsceneOnEndHidding final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnEndHidding>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override { onEndHidding.Reset(); }

 private:
  Engine::Task<> PlayCutscene();

  Engine::Ref<HideOnEnterPlace> hideOnEnterPlace;              // authored
  std::string cutsceneName;                                   // authored
  bool repeatEachTime = false;                                // authored
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;     // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
  Engine::Subscription onEndHidding;
};

class EnableInteractableWhilePlayerIsHidden final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableWhilePlayerIsHidden>& t);

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  Engine::Ref<HideOnEnterPlace> hideOnEnterPlace;  // authored
  Engine::Ref<Interactable> interactable;          // authored
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Interaction
