#pragma once
// The screen between the main menu and a game: the options of the coming game and the buttons to
// play, to play with traps, or to close it. Every option widget's update is copied into the
// settings at once (the game reads them when it starts); playing with traps sets the trap count
// first. A difficulty outside the four modes is refused with a warning and the mode kept. A widget
// the level leaves out is skipped; a destroyed menu answers none of its widgets any more.
#include <cstdint>

#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/IPlayMenu.h"

namespace Engine {
class Button;
}
namespace Orvalis::UI::Widgets {
class CheckBoxWidget;
class CustomCheckboxWidget;
class OptionSelectionWidget;
}  // namespace Orvalis::UI::Widgets

namespace Orvalis::Views {

class PlayMenu final : public View, public virtual IPlayMenu {
 public:
  using View::Show;
  // Makes play-with-traps usable and starts the header's show; completes with the menu's fade-in.
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> ShowHeader(Engine::CancellationToken token);
  // Null when the level gives the menu no trap-skin switch.
  UI::Widgets::CustomCheckboxWidget* TrapSkinWidget() const;

  static void Reflect(Engine::TypeBuilder<PlayMenu>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayGameButtonOnClick();
  void PlayWithTrapsGameButtonOnClick();
  void OnDifficultyUpdated();
  void OnGraphicsQualityUpdated();
  void OnTrapSkinUpdated();
  // Copies a check box's value into the setting `set` on each of its updates.
  void CopyOnUpdate(UI::Widgets::CheckBoxWidget* widget, void (Data::ISettings::*set)(bool));

  // Authored fields.
  Engine::Ref<View> header;
  Engine::Ref<Engine::Button> playGameButton;
  Engine::Ref<Engine::Button> playWithTrapsGameButton;
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> selectionDifficultyWidget;
  Engine::Ref<UI::Widgets::CheckBoxWidget> tutorialWidget;
  Engine::Ref<UI::Widgets::CheckBoxWidget> interactionPreviewWidget;
  Engine::Ref<UI::Widgets::CheckBoxWidget> skipIntro;
  Engine::Ref<UI::Widgets::CheckBoxWidget> darkerWidget;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> graphicsQualityWidget;
  Engine::Ref<UI::Widgets::CheckBoxWidget> subtitlesWidget;
  Engine::Ref<UI::Widgets::CustomCheckboxWidget> trapSkinWidget;
  std::int32_t startWithTrapsIfClicked = 5;

  Engine::Subscriptions listeners;
};

}  // namespace Orvalis::Views
