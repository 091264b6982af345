#pragma once
// Small components of the bundled demo level.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Tutorial {
class Tutorial;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace brask::demo {

// Ends the run after `seconds` of game time, so that a run nobody plays does not wait at the menu
// for ever. Once `playedScene` is loaded someone is playing, and the run ends with its script or
// its window instead; with an empty name it always ends on time.
class QuitAfter final : public Engine::Component {
 public:
  float seconds = 10.0f;
  std::string playedScene;

 protected:
  void Start() override;
  void Update() override;

 private:
  double deadline = 0.0;
};

// Says on the log what the player hears: the playlist and song of the playlist controller on its
// object whenever they change, and when the music stops.
class MusicLog final : public Engine::Component {
 protected:
  void Update() override;

 private:
  bool playing = false;
  std::string playlist;
  std::string song;
};

// Runs the level's tutorial at the start of the level when the play menu's tutorial option is on,
// and says on the log how it ended.
class PlayTutorialOnStartLevel final : public Engine::Component {
 public:
  Engine::Ref<Orvalis::Game::Tutorial::Tutorial> tutorial;
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  Engine::Task<> Play();

  Orvalis::Data::ISettings* settings = nullptr;
  Orvalis::Game::IGameRestarter* gameRestarter = nullptr;
  Orvalis::Utils::ICancellationTokenProvider* tokens = nullptr;
  Engine::Subscription onStartLevel;
};

}  // namespace brask::demo
