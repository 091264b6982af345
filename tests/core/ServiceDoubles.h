#pragma once
// Stand-ins for the services that views and button components use, until their own subsystems
// exist: a pause controller that only flips the flag and the time scale, an audio provider that
// records what it is asked (and how often the effects were paused and resumed), and a player whose
// hands carry what the test gives them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/IPauseController.h"
#include "flow/audio/IAudioProvider.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Time.h"
#include "player/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Testing {

class FakePauseController final : public Game::IPauseController {
 public:
  // What it was asked, in order: "Pause" or "PauseWithMenu", "Unpause" or "Continue".
  std::vector<std::string> calls;

  bool IsPaused() const override { return paused; }
  Engine::Task<bool> PauseGame(bool showMenu, Engine::CancellationToken token) override {
    calls.push_back(showMenu ? "PauseWithMenu" : "Pause");
    paused = true;
    OnPauseGame.Raise();
    Engine::Time::SetTimeScale(0.0f);
    return Engine::Task<bool>::FromResult(true);
  }
  void UnpauseGame(bool continueGame) override {
    calls.push_back(continueGame ? "Continue" : "Unpause");
    Engine::Time::SetTimeScale(1.0f);
    paused = false;
  }

 private:
  bool paused = false;
};

// `Bases` lets the stand-in also be a component of a service template.
template <class... Bases>
class BasicFakeAudioProvider final : public Bases..., public Game::Audio::IAudioProvider {
 public:
  std::vector<std::string> played;
  int soundPauses = 0;
  int soundUnpauses = 0;
  std::vector<std::pair<std::string, float>> stoppedWithFade;

  std::shared_ptr<Game::Audio::IAudioResult> PlaySound(const std::string& name, float, float, float) override {
    played.push_back(name);
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> PlaySound(const std::string& name) override {
    played.push_back(name);
    return nullptr;
  }
  void StopSoundWithFade(const std::string& name, float seconds) override { stoppedWithFade.emplace_back(name, seconds); }

  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtTransform(const std::string&, Engine::Transform*, float,
                                                                    float, float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundFollowingTransform(const std::string&, Engine::Transform*,
                                                                           float, float, float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundFollowingTransform(const std::string&,
                                                                           Engine::Transform*) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Stop3DSoundOfTransform(const std::string&, Engine::Transform*) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtTransform(const std::string&, Engine::Transform*) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtPosition(const std::string&, glm::vec3, float, float,
                                                                   float) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IAudioResult> Play3DSoundAtPosition(const std::string&, glm::vec3) override {
    return nullptr;
  }
  std::shared_ptr<Game::Audio::IGetMixer> sfxMixer;  // none unless a test sets one
  std::shared_ptr<Game::Audio::IGetMixer> GetSfxMixer() override { return sfxMixer; }
  std::shared_ptr<Game::Audio::IGetMixer> GetMusicMixer() override { return nullptr; }
  void PauseSound() override { ++soundPauses; }
  void PauseMusic() override {}
  void UnPauseSound() override { ++soundUnpauses; }
  void UnPauseMusic() override {}
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override { ++stopAlls; }
  int stopAlls = 0;
  void StopSound(const std::string&) override {}
  void StopAll3DSoundOfTransform(Engine::Transform*) override {}
  void SetNormalPostEffects() override {}
  void SetHiddenPostEffects() override {}
  void SetPausedPostEffects() override {}
  void SetNoPausedPostEffects() override {}
  void MuteMusic() override {}
  void UnMuteMusic() override {}
  void MuteSound() override {}
  void UnMuteSound() override {}
  void SetMusicVolume(float) override {}
  void SetSoundVolume(float) override {}
};

using FakeAudioProvider = BasicFakeAudioProvider<>;

class FakeGrabbable final : public Game::Interaction::IGrabbable {
 public:
  explicit FakeGrabbable(std::string identifier) : identifier(std::move(identifier)) {}
  Scriptables::Items::IItemData* ItemData() const override { return nullptr; }
  const std::string& ItemIdentifier() const override { return identifier; }
  Engine::Transform* ItemTransform() const override { return nullptr; }
  void SetItemTransform(Engine::Transform*) override {}
  Engine::Transform* OffsetOnGrab() const override { return nullptr; }
  void SetOffsetOnGrab(Engine::Transform*) override {}
  Engine::AnimatorOverrideController* ItemAnimator() const override { return nullptr; }
  bool CanDrop() const override { return true; }
  Engine::Task<> ItemToHand(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  void Drop(Engine::Transform*, glm::vec3) override {}
  void Hide() override {}
  void Show() override {}

 private:
  std::string identifier;
};

// Hands that carry whatever Carry gives them.
class FakeItemsGrabber final : public Game::Player::IItemsGrabber {
 public:
  void Carry(Game::Interaction::IGrabbable* item) { current = item; }

  bool CarryingItem() const override { return current != nullptr; }
  Game::Interaction::IGrabbable* CurrentItem() const override { return current; }
  void SetCurrentItem(Game::Interaction::IGrabbable* value) override { current = value; }
  bool CanGrab() const override { return true; }
  void SetCanGrab(bool) override {}
  Engine::Task<> GrabItem(Game::Interaction::IGrabbable* item, Engine::CancellationToken) override {
    current = item;
    return {};
  }
  Engine::Task<> DropItem(Engine::CancellationToken) override { return DropItem(); }
  Engine::Task<> DropItem() override {
    current = nullptr;
    return {};
  }
  void OnConsumeItem() override { current = nullptr; }

 private:
  Game::Interaction::IGrabbable* current = nullptr;
};

// Only the hands are real. `Bases` lets the stand-in also be a component of a scene object.
template <class... Bases>
class BasicFakePlayer final : public Bases..., public Game::Player::IPlayer {
 public:
  FakeItemsGrabber hands;
  Engine::Transform* playerTransform = nullptr;  // the object the game flow activates between lives
  bool canMove = false;
  bool canLook = false;
  int resets = 0;

  Game::Player::IItemsGrabber* ItemsGrabber() const override { return const_cast<FakeItemsGrabber*>(&hands); }

  Game::Player::IPlayerCamera* PlayerCamera() const override { return nullptr; }
  Game::Player::IPlayerMovement* PlayerMovement() const override { return nullptr; }
  Game::Player::IPlayerAnimator* playerAnimator() const override { return nullptr; }
  Game::Player::IItemsSelector* ItemsSelector() const override { return nullptr; }
  Game::Player::IItemsInteractor* ItemsInteractor() const override { return nullptr; }
  Game::Player::IItemsCrafter* ItemsCrafter() const override { return nullptr; }
  Game::Player::IWeaponsRecharger* WeaponsRecharger() const override { return nullptr; }
  bool CanMove() const override { return canMove; }
  void SetCanMove(bool value) override { canMove = value; }
  bool CanLook() const override { return canLook; }
  void SetCanLook(bool value) override { canLook = value; }
  bool IsStanding() const override { return true; }
  bool Alive() const override { return true; }
  float Speed() const override { return 0.0f; }
  void SetHeightModifier(float) override {}
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  Game::IA::ITarget* TargetBehaviour() const override { return nullptr; }
  Engine::Transform* PlayerTransform() const override { return playerTransform; }
  Engine::Task<> Spawn(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  Engine::Task<> StandUp(Engine::CancellationToken) override { return {}; }
  Engine::Task<> BendDown(Engine::CancellationToken) override { return {}; }
  bool CanStandup() const override { return true; }
  Engine::Task<> MoveTo(std::vector<Engine::Transform*>, Engine::CancellationToken) override { return {}; }
  Engine::Task<> MoveTo(glm::vec3, float, Engine::AnimationCurve, Engine::CancellationToken) override { return {}; }
  void Teleport(Engine::Transform*) override {}
  Engine::Task<> LookAt(glm::vec3, Engine::CancellationToken) override { return {}; }
  Engine::Task<> JumpScare(glm::vec3, Engine::CancellationToken) override { return {}; }
  void GetHit() override {}
  void Reset() override { ++resets; }
  void Catch(Engine::Transform*, glm::vec3) override {}
  void Free() override {}
  void RestoreFall() override {}
  void ForceDeath() override {}
  void Stun() override {}
  bool CanBeCatched() const override { return false; }
  void SetCanBeCatched(bool) override {}
};

using FakePlayer = BasicFakePlayer<>;

}  // namespace Orvalis::Testing
