#pragma once
// The screen between the main menu and a game: the options of the coming game and the buttons to
// play, to play with traps, or to close it. Every option widget's update is copied into the
// settings at once (the game reads them when it starts); playing with traps sets the trap count
// first. A difficulty outside the four modes is refused with a warning and the mode kept.
#include <cstdint>

#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/IPlayMenu.h"

namespace Engine {
class Button;
}
namespace Orvalis::UI::Widgets {
class OptionSelectionWidget;
}

namespace Orvalis::Views {

class PlayMenu final : public View, public virtual IPlayMenu {
 public:
  using View::Show;
  // Makes play-with-traps usable and starts the header's show; completes with the menu's fade-in.
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> ShowHeader(Engine::CancellationToken token);

  static void Reflect(Engine::TypeBuilder<PlayMenu>& t);

 protected:
  void Start() override;

 private:
  void PlayGameButtonOnClick();
  void PlayWithTrapsGameButtonOnClick();
  void OnDifficultyUpdated();
  void OnGraphicsQualityUpdated();

  // Authored fields.
  Engine::Ref<View> header;
  Engine::Ref<Engine::Button> playGameButton;
  Engine::Ref<Engine::Button> playWithTrapsGameButton;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> selectionDifficultyWidget;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> graphicsQualityWidget;
  std::int32_t startWithTrapsIfClicked = 5;

  Engine::Subscriptions listeners;
};

}  // namespace Orvalis::Views
