#pragma once
// Plays the level's cutscenes by name. A request hides the game (the player's movement, selection,
// controls, centre point, HUD and message; for a gameplay cutscene the player and the enemies
// marked to disappear), pauses it unless the cutscene runs on game time, offers the skip overlay
// when the cutscene can be skipped, waits for the sequence, then un-pauses and raises
// OnCutsceneEnd, gives the game back when asked and only then raises the cutscene's own end.
// A name that matches no cutscene is logged and plays nothing. Without a skip overlay in the
// controls the cutscene still plays, unskippable, with a warning. IsPlaying counts the requests
// under way, so one ending never clears it for another; StopCutscenes clears it for all.
#include <memory>
#include <string>
#include <vector>

#include "core/services/ICutsceneManager.h"
#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class IPauseController;
}
namespace Orvalis::Game::Input {
class ICutsceneInputView;
class IGameInputControllerManager;
}  // namespace Orvalis::Game::Input
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Cutscenes {

class Cutscene;

class CutsceneManager final : public Engine::Component, public ICutsceneManager {
 public:
  const std::vector<ICutscene*>& Cutscenes() const override;
  Engine::Task<> PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                              Engine::CancellationToken token) override;
  bool IsPlaying() const override { return playing > 0; }
  // Ends the wait of a request still playing it. Throws std::invalid_argument, changing nothing,
  // for a name that matches no cutscene.
  void StopCutscene(const std::string& cutsceneName) override;
  void StopCutscenes() override;
  const std::string& LastCutscenePlayedName() const override { return lastCutscenePlayedName; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneManager>& t);

 protected:
  // Lists the cutscenes and deactivates their objects.
  void Awake() override;

 private:
  // One request's own state: its skip handler is its own, so concurrent requests never share one.
  struct Request {
    ICutscene* playCs = nullptr;
    Input::ICutsceneInputView* cutSceneView = nullptr;
    Engine::CancellationToken token;
    Engine::Subscription skip;
    void OnSkip();
  };

  // One request's share of IsPlaying, given back once, also when the request fails.
  struct PlayingShare {
    PlayingShare(CutsceneManager& manager, unsigned counted) : manager(manager), counted(counted) {}
    PlayingShare(const PlayingShare&) = delete;
    PlayingShare& operator=(const PlayingShare&) = delete;
    ~PlayingShare();
    void GiveBack();
    CutsceneManager& manager;
    unsigned counted;
    bool held = true;
  };

  ICutscene* Find(const std::string& name) const;
  void HideGame(const ICutscene& cutscene, Engine::CancellationToken token);
  Engine::Task<> ShowGame(const ICutscene& cutscene, Engine::CancellationToken token);
  void RestoreSky();
  // Ends one request's count, unless StopCutscenes has cleared it since the request began.
  void EndCount(unsigned counted);

  // Authored fields.
  std::vector<Engine::Ref<Cutscene>> cutscenes;
  Engine::Color defaultSkyboxColor;
  std::shared_ptr<Engine::Material> defaultSkyboxMaterial;

  mutable std::vector<ICutscene*> list;
  mutable bool listed = false;
  int playing = 0;
  unsigned stops = 0;  // StopCutscenes calls so far
  std::string lastCutscenePlayedName;

  Data::ISettings* settings = nullptr;                                     // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                // injected
  IPauseController* pauseController = nullptr;                             // injected
  Player::IPlayer* player = nullptr;                                       // injected when bound
};

}  // namespace Orvalis::Game::Cutscenes
