#pragma once
// Reactions to a digit-by-digit code enterer on the same object: one base per announcement (any
// digit, a right digit, a wrong digit, the complete code), each subscribing its operation when its
// object starts; without an enterer on the object a reaction never acts. Missing targets (a
// controller, a copy maker, a generator) are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class MeshFilter;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
class ICopyMaker;
}  // namespace Orvalis::Utils
namespace Orvalis::Game {
class GameScore;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Data {
class ByDifficultyFloatProvider;
class ByDifficultyIntProvider;
}  // namespace Orvalis::Game::Data
namespace Orvalis::Game::Environment {
class IMovementController;
class IMovementSpeedManager;
}  // namespace Orvalis::Game::Environment

namespace Orvalis::Game::Interaction {

class Interactable;
class CodePasswordGeneratorBasic;
class IPasswordEnterer;

// The announcement a reaction base listens to.
enum class PasswordAnnouncement { DigitEntered, DigitEnteredRight, DigitEnteredWrong, PasswordEntered };

class PasswordEntererReaction : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PasswordEntererReaction>&) {}

 protected:
  explicit PasswordEntererReaction(PasswordAnnouncement announcement) : announcement(announcement) {}
  void Start() override;
  virtual void React() = 0;

  IPasswordEnterer* passwordEnterer = nullptr;

 private:
  PasswordAnnouncement announcement;
  Engine::Subscription subscription;
};

class OnDigitEntered : public PasswordEntererReaction {
 public:
  static void Reflect(Engine::TypeBuilder<OnDigitEntered>&) {}
  virtual void DoOnDigitEntered() = 0;

 protected:
  OnDigitEntered() : PasswordEntererReaction(PasswordAnnouncement::DigitEntered) {}
  void React() final { DoOnDigitEntered(); }
};

class OnDigitEnteredRight : public PasswordEntererReaction {
 public:
  static void Reflect(Engine::TypeBuilder<OnDigitEnteredRight>&) {}
  virtual void DoOnDigitEnteredRight() = 0;

 protected:
  OnDigitEnteredRight() : PasswordEntererReaction(PasswordAnnouncement::DigitEnteredRight) {}
  void React() final { DoOnDigitEnteredRight(); }
};

class OnDigitEnteredWrong : public PasswordEntererReaction {
 public:
  static void Reflect(Engine::TypeBuilder<OnDigitEnteredWrong>&) {}
  virtual void DoOnDigitEnteredWrong() = 0;

 protected:
  OnDigitEnteredWrong() : PasswordEntererReaction(PasswordAnnouncement::DigitEnteredWrong) {}
  void React() final { DoOnDigitEnteredWrong(); }
};

class OnPasswordEntered : public PasswordEntererReaction {
 public:
  static void Reflect(Engine::TypeBuilder<OnPasswordEntered>&) {}
  virtual void DoOnPasswordEntered() = 0;

 protected:
  OnPasswordEntered() : PasswordEntererReaction(PasswordAnnouncement::PasswordEntered) {}
  void React() final { DoOnPasswordEntered(); }
};

// Switches the interactable off for `secondsToDisable` of game time (ended early, and the
// interactable switched on again, when the application's token is cancelled).
class DisableInteractableForSecondsOnDigitEntered final : public OnDigitEntered {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableForSecondsOnDigitEntered>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDigitEntered() override;

 private:
  Engine::Task<> DisableForSeconds();

  Engine::Ref<Interactable> interactableToDisable;          // authored
  float secondsToDisable = 0.0f;                            // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;               // injected
};

class PauseMovementControllerOnDigitEntered final : public OnDigitEntered {
 public:
  static void Reflect(Engine::TypeBuilder<PauseMovementControllerOnDigitEntered>& t);
  void DoOnDigitEntered() override;

 private:
  Engine::Ref<Environment::IMovementController> movementController;  // authored
  float secondsToPause = 0.0f;                                       // authored
};

// Adds the speed set for the current difficulty mode.
class AddSpeedOnDigitEnteredRight final : public OnDigitEnteredRight {
 public:
  static void Reflect(Engine::TypeBuilder<AddSpeedOnDigitEnteredRight>& t);
  void DoOnDigitEnteredRight() override;

 private:
  Engine::Ref<Environment::IMovementController> movementController;  // authored
  Engine::Ref<Data::ByDifficultyFloatProvider> addSpeedValues;       // authored
};

// Plays `audioName` as a 3D sound at its own transform.
class PlaySoundOnDigitEnteredRight final : public OnDigitEnteredRight {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnDigitEnteredRight>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDigitEnteredRight() override;

 private:
  std::string audioName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

// Makes one copy with each of the first n copy makers, n set for the current difficulty mode.
class CopyNObjectsByDifficultOnDigitEnterWrong final : public OnDigitEnteredWrong {
 public:
  static void Reflect(Engine::TypeBuilder<CopyNObjectsByDifficultOnDigitEnterWrong>& t);
  void DoOnDigitEnteredWrong() override;

 private:
  std::vector<Engine::Ref<Utils::ICopyMaker>> copyMakers;  // authored
  Engine::Ref<Data::ByDifficultyIntProvider> nCopies;      // authored
};

class SetSpeedOnDigitEnteredWrong final : public OnDigitEnteredWrong {
 public:
  static void Reflect(Engine::TypeBuilder<SetSpeedOnDigitEnteredWrong>& t);
  void DoOnDigitEnteredWrong() override;

 private:
  Engine::Ref<Environment::IMovementController> movementController;  // authored
  float speedValue = 0.0f;                                           // authored
};

class SetSpeedToLevelOnDigitEnteredWrong final : public OnDigitEnteredWrong {
 public:
  static void Reflect(Engine::TypeBuilder<SetSpeedToLevelOnDigitEnteredWrong>& t);
  void DoOnDigitEnteredWrong() override;

 private:
  Engine::Ref<Environment::IMovementSpeedManager> movementSpeedManager;  // authored
};

class PlaySoundOnDigitEnteredWrong final : public OnDigitEnteredWrong {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnDigitEnteredWrong>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDigitEnteredWrong() override;

 private:
  std::string audioName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

class AddScoreOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<AddScoreOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  Engine::Ref<GameScore> gameScore;  // authored
  std::int32_t scoreToAdd = 0;       // authored
};

class AddSpeedOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<AddSpeedOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  Engine::Ref<Environment::IMovementController> movementController;  // authored
  float addSpeedValue = 0.0f;                                        // authored
};

// `delaySeconds` of game time later (at once when the application's token is cancelled), makes a copy.
class CopyObjectOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<CopyObjectOnPasswordEntered>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnPasswordEntered() override;

 private:
  Engine::Task<> CopyAfterDelay();

  Engine::Ref<Utils::ICopyMaker> copyMaker;                 // authored
  float delaySeconds = 0.0f;                                // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;               // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

// Draws a new code, so the next entry is compared with it.
class GenerateCodePasswordOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<GenerateCodePasswordOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  Engine::Ref<CodePasswordGeneratorBasic> codePasswordGenerator;  // authored
};

class HideMeshesOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<HideMeshesOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  std::vector<Engine::Ref<Engine::MeshFilter>> meshFilters;  // authored
};

class LevelUpSpeedOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<LevelUpSpeedOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  Engine::Ref<Environment::IMovementSpeedManager> movementSpeedManager;  // authored
};

class PlaySoundOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnPasswordEntered>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnPasswordEntered() override;

 private:
  std::string audioName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

class SetSpeedOnPasswordEntered final : public OnPasswordEntered {
 public:
  static void Reflect(Engine::TypeBuilder<SetSpeedOnPasswordEntered>& t);
  void DoOnPasswordEntered() override;

 private:
  Engine::Ref<Environment::IMovementController> movementController;  // authored
  float speedValue = 0.0f;                                           // authored
};

}  // namespace Orvalis::Game::Interaction
