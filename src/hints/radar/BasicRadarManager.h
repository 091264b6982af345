#pragma once
// What both radars share: once the hints screen switches one on for an element it runs every
// frame, also while the game is paused, until it stops itself (a kill of the player by an enemy,
// an achieved stop event, or the radar's own rule) or is switched off. A name that matches no
// single element switches the radar off again, with the lookup's error on the log, so the hints
// screen never shows a radar as on for an element it does not follow.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Views {
class ICanvasRoot;
class IRadarView;
}  // namespace Orvalis::Views

namespace Orvalis::Data::Progression::Cheat {

class CheaterManager;
class ICheatElement;

class BasicRadarManager : public Engine::Component {
 public:
  void RadarRequested(const std::string& elementName, bool enable);
  virtual void DoRadar(ICheatElement& element) = 0;
  virtual void StopRadar() = 0;
  bool RadarActive() const { return radarActive; }
  ICheatElement* ElementOnRadar() const { return elementOnRadar.Get(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<BasicRadarManager>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Views::ICanvasRoot* canvasRoot = nullptr;     // injected
  Game::Player::IPlayer* player = nullptr;      // injected
  bool radarActive = false;
  Engine::Ref<ICheatElement> elementOnRadar;
  Views::IRadarView* radarView = nullptr;        // the readout, found at the start of the level

 private:
  Engine::Ref<CheaterManager> cheaterManager;  // authored
  std::vector<std::string> eventsToStopRadar;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onKilled;
  std::vector<Engine::Subscription> onStopEvents;
};

}  // namespace Orvalis::Data::Progression::Cheat
