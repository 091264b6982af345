#pragma once
// A key that selects what lies under a point of the screen (centerPoint, a user-interface
// element, usually the crosshair): on the frame its key goes down, while its view is shown, it
// casts within interactDistace and inputLayerMask; a selectable hit raises OnActionBegin and is
// unselected again. Takes the first text label below it as updateText when none is set; its
// availability does not apply to it.
#include <cstdint>

#include "input/controls/GameInputControl.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Input {

class GameInputKeyboardScreenView final : public GameInputControl {
 public:
  void ChangeIcon(const std::string& iconName) override;
  void ChangeText(const std::string& text) override;
  void CanInteract(bool) override {}

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameInputKeyboardScreenView>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::KeyCode key = Engine::KeyCode::None;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Transform> centerPoint;
  float interactDistace = 1.0f;
  Engine::Ref<Engine::Text> updateText;
  std::uint32_t inputLayerMask = 0xFFFFFFFBu;  // every layer but "Ignore Raycast"
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Input
