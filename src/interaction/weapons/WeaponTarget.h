#pragma once
// A level object that can be shot, and the reactions on its object to every shot. Each reaction
// finds the target of its own object when it starts; without one it never reacts.
#include <string>
#include <vector>

#include "core/services/NoiseIntensity.h"
#include "interaction/weapons/IWeaponTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Puzzles {
class IBoardSquare;
}

namespace Orvalis::Game::Interaction::Weapons {

class WeaponTarget final : public Engine::Component, public IWeaponTarget {
 public:
  static void Reflect(Engine::TypeBuilder<WeaponTarget>&) {}
  void GetShot() override { OnGetShot.Raise(); }
};

class OnGetShotReaction : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<OnGetShotReaction>&) {}

 protected:
  void Start() override;
  void OnDestroy() override { onGetShot.Reset(); }
  virtual void GetShot() = 0;

  IWeaponTarget* weaponTarget = nullptr;

 private:
  Engine::Subscription onGetShot;
};

// Switches off every object of `objectsToActive`, then on one of them drawn at random.
class ActiveObjectOnGetShot final : public OnGetShotReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnGetShot>& t);

 protected:
  void GetShot() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;  // authored
};

// Checks the board square `boardSquare`.
class CheckSquareOnGetShot final : public OnGetShotReaction {
 public:
  static void Reflect(Engine::TypeBuilder<CheckSquareOnGetShot>& t);

 protected:
  void GetShot() override;

 private:
  Engine::Ref<Puzzles::IBoardSquare> boardSquare;  // authored
};

// Plays `audioName` where its object stands and makes a noise there that enemies may hear; with
// `playOnce`, only for the first shot.
class PlaySoundOnGetShot final : public OnGetShotReaction {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnGetShot>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void GetShot() override;

 private:
  std::string audioName;                                            // authored
  bool playOnce = false;                                            // authored
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;  // authored
  bool played = false;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;    // injected
};

}  // namespace Orvalis::Game::Interaction::Weapons
