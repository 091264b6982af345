#pragma once
// The pause screen: the difficulty being played as "- <mode> -", the options that may change during
// play, continue and back to the menu. Showing it hides the on-screen controls; continue raises its
// event and then brings them back, back to the menu leaves them hidden. Every option present is
// copied into the settings on each of its updates (control hints excepted: the game sets that one).
// The stick slider resizes the current scheme's movement stick to 400 x value units square and
// leaves JoystickSize as it is. A widget the level leaves out is skipped.
// A mode without a key in `gamemodes_keys` is reported and shows an empty mode line, so the screen
// still shows and the player can leave the pause.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/IPauseUIView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::UI::Widgets {
class CustomCheckboxWidget;
class OptionSelectionWidget;
class SliderWidget;
}  // namespace Orvalis::UI::Widgets

namespace Orvalis::Views {

class PauseUIView final : public View, public virtual IPauseUIView {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;
  UI::Widgets::IIntWidget* ControlsHintsWidget() const override;
  Engine::Task<> BackToMenu(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PauseUIView>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::string ModeLine();
  void ContinueButtonOnClick();
  void OnSensitivityUpdated();
  void OnTransparencyUpdated();
  void OnMusicUpdated();
  void OnSoundUpdated();
  void OnJoystickUpdated();
  void OnQualityUpdated();
  void OnTrapSkinUpdated();
  void OnVibrationUpdated();

  // Authored fields.
  Engine::Ref<Engine::Text> gameModeText;
  Engine::Ref<Engine::Button> continueButton;
  Engine::Ref<Engine::Button> backToMenuButton;
  Engine::Ref<UI::Widgets::SliderWidget> sensitivitySlider;
  Engine::Ref<UI::Widgets::SliderWidget> transparencySlider;
  Engine::Ref<UI::Widgets::SliderWidget> musicSlider;
  Engine::Ref<UI::Widgets::SliderWidget> soundSlider;
  Engine::Ref<UI::Widgets::SliderWidget> joystickSlider;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> vibrationWidget;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> qualityWidget;
  Engine::Ref<UI::Widgets::CustomCheckboxWidget> trapSkinWidget;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> controlsHintsWidget;
  std::vector<std::string> gamemodes_keys;

  Engine::Subscriptions listeners;
  Game::Audio::IAudioProvider* audioProvider = nullptr;                        // injected
  Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Game::ILocalizationService* localizationService = nullptr;                   // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                     // injected
};

}  // namespace Orvalis::Views
