#pragma once
// The general options: look sensitivity, music and sound volume, the movement stick's size,
// graphics quality and, when the level has them, vibration and the trap skin, with buttons to the
// credits and languages screens and back. Each widget's update is copied into the settings and
// applied at once where it has an effect (volumes, quality, stick size); loads count as updates.
// The stick becomes 400 x JoystickSize units square. Back hides the screen (whose hide shows the
// window it was shown over); credits and languages open over it without waiting. A widget or view
// the level leaves out is skipped. Options that only mean something on a touch screen (the
// `touchOnlyObjects`: the stick's size, vibration) are shown only while the current control
// scheme is the touch scheme, decided at each show.
#include <vector>

#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/ISettingsView.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::UI::Widgets {
class OptionSelectionWidget;
class SliderWidget;
class Widget;
}  // namespace Orvalis::UI::Widgets

namespace Orvalis::Views {

class SettingsUIView final : public View, public ISettingsView {
 public:
  UI::Widgets::CustomCheckboxWidget* TrapSkinWidget() const override;
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SettingsUIView>& t);

 protected:
  void Start() override;
  void OnDestroy() override { handlers.Clear(); }

 private:
  void OnSensitivity();
  void OnMusic();
  void OnSound();
  void OnJoystick();
  void OnQuality();
  void OnTrapSkin();
  void OnVibration();
  Engine::Task<> Back();
  void Open(View* view, const char* field);

  // Authored fields.
  Engine::Ref<Engine::Button> backButton;
  Engine::Ref<Engine::Button> creditsButton;
  Engine::Ref<Engine::Button> languagesButton;
  Engine::Ref<UI::Widgets::SliderWidget> sensitivitySlider;
  Engine::Ref<UI::Widgets::SliderWidget> musicSlider;
  Engine::Ref<UI::Widgets::SliderWidget> soundSlider;
  Engine::Ref<UI::Widgets::SliderWidget> joystickSlider;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> qualityWidget;
  Engine::Ref<UI::Widgets::CustomCheckboxWidget> trapSkinWidget;
  Engine::Ref<UI::Widgets::Widget> vibrationWidget;
  Engine::Ref<View> creditsView;
  Engine::Ref<View> languagesView;
  std::vector<Engine::Ref<Engine::GameObject>> touchOnlyObjects;

  Game::Audio::IAudioProvider* audioProvider = nullptr;                          // injected
  Game::Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;                       // injected
  Engine::Subscriptions handlers;
};

}  // namespace Orvalis::Views
