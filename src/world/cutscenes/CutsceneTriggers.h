#pragma once
// Triggers of the level that play a cutscene (fade-out 0: to its end or a skip) when something
// enters them. Each request starts inside the contact notification, awaited by nobody, on the
// application token; an error ends only that request.
// - PlayCutsceneOnPlayerTriggerEnter: the player (a collider whose object has a character
//   controller, with an IPlayer on it or a parent), at every entry.
// - PlayCutsceneOnTriggerEnterByTag: any collider of the tag, once unless playOnce is off; it
//   counts as played from the entry on, whether or not the name matches a cutscene.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Cutscenes {

class ICutsceneManager;

class PlayCutsceneOnPlayerTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnPlayerTriggerEnter>& t);

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string cutsceneName;
  bool keepCutsceneActive = false;
  bool showPlayerAndEnemies = true;
  ICutsceneManager* cutsceneManager = nullptr;               // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

class PlayCutsceneOnTriggerEnterByTag final : public Engine::Component {
 public:
  bool Played() const { return played; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnTriggerEnterByTag>& t);

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string tagName;
  std::string cutsceneName;
  bool disableCutSceneOnFinish = true;
  bool showGameOnFinish = true;
  bool playOnce = true;
  bool played = false;
  ICutsceneManager* cutsceneManager = nullptr;               // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Cutscenes
