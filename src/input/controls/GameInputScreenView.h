#pragma once
// A tap on the screen: a press on the view's area writes "Clickar la pantalla!" and selects what
// lies under the finger, within interactDistance and inputLayerMask; a selectable hit raises
// OnActionBegin and is unselected again. Icon, text and availability do not apply to it.
#include <cstdint>

#include "input/controls/GameInputControl.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class GameInputScreenView final : public GameInputControl, public Engine::IPointerDownHandler {
 public:
  void ChangeIcon(const std::string&) override {}
  void ChangeText(const std::string&) override {}
  void CanInteract(bool) override {}

  void OnPointerDown(Engine::PointerEventData& eventData) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameInputScreenView>& t);

 private:
  Player::IPlayer* player = nullptr;  // injected
  float interactDistance = 1.0f;
  std::uint32_t inputLayerMask = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
};

}  // namespace Orvalis::Game::Input
