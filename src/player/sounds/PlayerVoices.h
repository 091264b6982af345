#pragma once
// The player's voices: one sound at most per jump scare or per new life (day). Each base fixes the
// trigger, each member how the sound is chosen: a named 3D sound following the capsule, a random
// line of one set, or of the set of the character played now. The new-day voices skip the first
// life unless playFirstDay is set.
#include <cstdint>
#include <string>
#include <vector>

#include "flow/game/OnNewLifeStarts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class RandomizableSetOfSounds;
}  // namespace Orvalis::Game::Audio

namespace Orvalis::Game::Player {

class IPlayer;

class PlayerBasicVoiceOnJumpscare : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerBasicVoiceOnJumpscare>&) {}

 protected:
  void Start() override;
  virtual void PlayVoice() = 0;
  IPlayer* player = nullptr;  // injected

 private:
  Engine::Subscription subscription;
};

class PlayerBasicVoiceOnStartNewDay : public OnNewLifeStarts {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerBasicVoiceOnStartNewDay>&) {}

 protected:
  void DoOnNewLifeStarts() final;
  virtual void PlayVoiceOnStartNewDay() = 0;
  // The first-day rule: true for the first life only.
  bool SkipThisDay();

  bool playFirstDay = false;  // authored
  bool firstDay = true;
};

// The current character's set among one per character id, followed through swaps.
class CharacterVoices {
 public:
  void Start(IPlayerSwapper* swapper, const std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>>& sets);
  Audio::RandomizableSetOfSounds* Current() const { return currentVoices.Get(); }

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> currentVoices;
  Engine::Subscription subscription;
};

class PlayVoiceOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayVoiceOnJumpscare>& t);

 protected:
  void PlayVoice() override;

 private:
  std::string voiceName;                           // authored
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
};

class PlayerVoicesOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerVoicesOnJumpscare>& t);

 protected:
  void PlayVoice() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;  // authored
};

class PlayerSeveralCharactersVoicesOnJumpscare final : public PlayerBasicVoiceOnJumpscare {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnJumpscare>& t);

 protected:
  void Start() override;
  void PlayVoice() override;

 private:
  Engine::Ref<IPlayerSwapper> playerSwapper;                                       // authored
  std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>> playerCharactersVoices;  // authored
  CharacterVoices voices;
};

class PlayerVoicesOnStartNewDay final : public PlayerBasicVoiceOnStartNewDay {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerVoicesOnStartNewDay>& t);

 protected:
  void PlayVoiceOnStartNewDay() override;

 private:
  Engine::Ref<Audio::RandomizableSetOfSounds> randomizableSetOfSounds;  // authored
};

class PlayerSeveralCharactersVoicesOnStartNewDay final : public PlayerBasicVoiceOnStartNewDay {
 public:
  static void Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnStartNewDay>& t);

 protected:
  void Start() override;
  void PlayVoiceOnStartNewDay() override;

 private:
  Engine::Ref<IPlayerSwapper> playerSwapper;                                       // authored
  std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>> playerCharactersVoices;  // authored
  CharacterVoices voices;
};

}  // namespace Orvalis::Game::Player
