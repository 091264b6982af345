#pragma once
// Ways one request plays a different cutscene, or a shortened one, depending on the game:
// - AlternativeCutsceneEnemiesAliveCondition, on a cutscene's object: when any listed enemy is no
//   longer alive, plays its alternative (a full request of its own, 4 s fade-out) instead.
// - CutsceneModifier and CutsceneCutModify, on a cutscene's object: while a named checkable event
//   is (or is not) achieved, every play jumps from startCutTime to endCutTime, the subtitles paused
//   for 100 ms of real time around the jump.
// - CutsceneFromPlayerSwaperProvider, in the scene: plays one cutscene drawn at random from each
//   entry listed for the character the player plays now.
#include <cstdint>
#include <string>
#include <vector>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/cutscenes/IAlternativeCutscene.h"
#include "world/cutscenes/ICutsceneFromPlayerSwaperProvider.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Cutscenes {

class Cutscene;
class ICutscene;
class ICutsceneManager;

// An error (std::logic_error) ends the request when a listed object carries no IKillable.
class AlternativeCutsceneEnemiesAliveCondition final : public Engine::Component, public IAlternativeCutscene {
 public:
  Engine::Task<bool> PlayAlternativeCutsceneIfConditionAchieved(bool keepActiveOnEnd, bool showGameOnEnd,
                                                                 Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AlternativeCutsceneEnemiesAliveCondition>& t);

 private:
  Engine::Ref<Cutscene> alternativeCutscene;
  std::vector<Engine::Ref<Engine::GameObject>> enemiesToBeAlive;
  ICutsceneManager* cutsceneManager = nullptr;  // injected
};

class ICutsceneModifier {
 public:
  virtual ~ICutsceneModifier() = default;
};

// Follows the begin and end of the cutscene on its own object from its creation to its end.
class CutsceneModifier : public Engine::Component, public ICutsceneModifier {
 public:
  // The event's state is the one in which the cutscene is modified.
  virtual bool MustModifyCutscene() const;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneModifier>& t);

 protected:
  void Awake() override;
  virtual void CutsceneStarted() = 0;
  virtual void CutsceneEnded() = 0;

  ICutscene* cutscene = nullptr;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::string checkEventNameToModify;
  bool modifyIfAchieved = false;

 private:
  Engine::Subscription onBegin, onEnd;
};

// The cutscene it sits on carries subtitles: the cut pauses them. A cut whose start lies past the
// sequence's end, or a play skipped before it, leaves the cutscene as it is.
class CutsceneCutModify final : public CutsceneModifier {
 public:
  static void Reflect(Engine::TypeBuilder<CutsceneCutModify>& t);

 protected:
  void CutsceneStarted() override;
  void CutsceneEnded() override {}

 private:
  Engine::Task<> Cut();

  float startCutTime = 0.0f;
  float endCutTime = 0.0f;
};

struct CutscenesForPlayer {
  std::int32_t PlayerID = 0;
  std::vector<std::string> Cutscenes;

  static void Reflect(Engine::TypeBuilder<CutscenesForPlayer>& t);
};

// Completes at once without a player swapper in the scene. An entry with no cutscene names is bad
// level data: it is logged and plays nothing.
class CutsceneFromPlayerSwaperProvider final : public Engine::Component, public ICutsceneFromPlayerSwaperProvider {
 public:
  Engine::Task<> GetCutsceneForCurrentPlayer(float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                                             Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneFromPlayerSwaperProvider>& t);

 private:
  std::vector<CutscenesForPlayer> cutscenesForPlayers;
  ICutsceneManager* cutsceneManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Cutscenes
