#pragma once
// Level effects of a square's events. Each reaction finds the square on its own object when it
// starts (without one it never reacts) and unsubscribes when destroyed. The uncheck reactions
// react to every uncheck, a board's reset included, or with `justEnemyUncheck` only to the
// enemy's cleaning, which raises the uncheck first and the enemy uncheck after it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Puzzles {

class IBoardSquare;

class OnBoardSquareReaction : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnBoardSquareReaction>&) {}

 protected:
  void Start() override;
  void OnDestroy() override;
  // Called once the square is found; add the subscriptions to `events`.
  virtual void Subscribe(IBoardSquare& square) = 0;
  // The uncheck the reaction answers: the enemy's only, or every one.
  void SubscribeUncheck(IBoardSquare& square, bool justEnemyUncheck);
  virtual void DoOnUncheck() {}

  Engine::Subscriptions events;
};

// On check shows one of its objects, drawn at random, and hides the others; on uncheck hides
// them all.
class ActiveObjectOnCheckBoardSquare final : public OnBoardSquareReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnCheckBoardSquare>& t);

 protected:
  void Subscribe(IBoardSquare& square) override;

 private:
  void SetAll(bool active);

  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;  // authored
};

// Achieves `eventName` when the square is unchecked.
class AchieveCheckableEventOnCheckBoardSquare final : public OnBoardSquareReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCheckBoardSquare>& t);

 protected:
  void Subscribe(IBoardSquare& square) override { SubscribeUncheck(square, justEnemyUncheck); }
  void DoOnUncheck() override;

 private:
  // Authored fields.
  std::string eventName;
  bool justEnemyUncheck = false;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// When the square is unchecked, the first transport below `transportsParent` (inactive ones
// included, in hierarchy order) that carries the player lets the player go at
// `transformWhereLeavePlayer`. None carrying: nothing.
class FreePlayerFromTransportOnCheckBoardSquare final : public OnBoardSquareReaction {
 public:
  static void Reflect(Engine::TypeBuilder<FreePlayerFromTransportOnCheckBoardSquare>& t);

 protected:
  void Subscribe(IBoardSquare& square) override { SubscribeUncheck(square, justEnemyUncheck); }
  void DoOnUncheck() override;

 private:
  // Authored fields.
  Engine::Ref<Engine::Transform> transformWhereLeavePlayer;
  Engine::Ref<Engine::Transform> transportsParent;
  bool justEnemyUncheck = false;
};

// When the square is unchecked, starts the cutscene `cutsceneName` on the application token
// without awaiting it, with no fade-out time.
class PlayCutsceneOnUncheckSquare final : public OnBoardSquareReaction {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayCutsceneOnUncheckSquare>& t);

 protected:
  void Subscribe(IBoardSquare& square) override { SubscribeUncheck(square, justEnemyUncheck); }
  void DoOnUncheck() override;

 private:
  // Authored fields.
  std::string cutsceneName;
  bool keepCutsceneActive = false;
  bool showPlayerAndEnemies = true;
  bool justEnemyUncheck = false;

  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;   // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Plays `ps` when the square is pre-checked (the cleaning enemy begins on it).
class PlayParticleSystemOnPreCheckBoardSquare final : public OnBoardSquareReaction {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnPreCheckBoardSquare>& t);

 protected:
  void Subscribe(IBoardSquare& square) override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;  // authored
};

}  // namespace Orvalis::Game::Puzzles
