/*
 * Carries option changes from the widgets to the settings, applies those with an immediate effect,
 * and opens the neighbouring screens. Inject has to come first, since Show and several handlers
 * use the services without a null test. Show decides which rows are visible, and Start links each
 * widget that is set to its handler. Apart from vibration, each handler stores the new value and
 * then logs what the settings hand back, so the log shows the value in force, not the raw input.
 */
#include "screens/menus/SettingsUIView.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameMovementInputView.h"
#include "input/schemes/GameInputControllerMobile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/menus/MovementStickSize.h"
#include "screens/widgets/CustomCheckboxWidget.h"
#include "screens/widgets/IIntWidget.h"
#include "screens/widgets/SliderWidget.h"

namespace Orvalis::Views {
using Engine::CancellationToken;
using Engine::Task;

// Only addresses are kept; the services belong to others and must outlive this screen.
void SettingsUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
  gameInputControllerManager = &resolver.Resolve<Game::Input::IGameInputControllerManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// Null when the level sets no trap-skin switch, so a caller has to test the result.
UI::Widgets::CustomCheckboxWidget* SettingsUIView::TrapSkinWidget() const { return trapSkinWidget.Get(); }

Task<> SettingsUIView::Show(CancellationToken token) {
  // The test is for the concrete touch scheme class. With no current scheme the cast gives null as
  // well, so the rows are then hidden.
  const bool touch = dynamic_cast<Game::Input::GameInputControllerMobile*>(
                         gameInputControllerManager->GameInputController()) != nullptr;
  // Rows are switched both on and off, so those shown on an earlier visit disappear after a change
  // to another scheme. This happens before the base show, so the screen appears with the right
  // rows.
  for (const auto& object : touchOnlyObjects)
    if (Engine::GameObject* row = object.Get()) row->SetActive(touch);
  return View::Show(token);
}

void SettingsUIView::Start() {
  View::Start();
  // A click callback cannot wait, so the task of Back is let go.
  if (Engine::Button* b = backButton.Get())
    handlers += b->onClick.AddListener([this] { Back().Forget(); }).ToSubscription();
  // The view reference is read at the click, not here, so a missing view is reported only when the
  // player asks for it.
  if (Engine::Button* b = creditsButton.Get())
    handlers += b->onClick.AddListener([this] { Open(creditsView.Get(), "creditsView"); }).ToSubscription();
  if (Engine::Button* b = languagesButton.Get())
    handlers += b->onClick.AddListener([this] { Open(languagesView.Get(), "languagesView"); }).ToSubscription();
  // Takes the common widget interface, so sliders, selections and check boxes are all subscribed
  // the same way.
  auto listen = [this](UI::Widgets::IWidget* widget, void (SettingsUIView::*handler)()) {
    if (widget) handlers += widget->OnUpdateValue.Add([this, handler] { (this->*handler)(); });
  };
  listen(sensitivitySlider.Get(), &SettingsUIView::OnSensitivity);
  listen(musicSlider.Get(), &SettingsUIView::OnMusic);
  listen(soundSlider.Get(), &SettingsUIView::OnSound);
  listen(joystickSlider.Get(), &SettingsUIView::OnJoystick);
  listen(qualityWidget.Get(), &SettingsUIView::OnQuality);
  listen(trapSkinWidget.Get(), &SettingsUIView::OnTrapSkin);
  listen(vibrationWidget.Get(), &SettingsUIView::OnVibration);
}

void SettingsUIView::OnSensitivity() {
  settings->SetSensivityValue(sensitivitySlider->GetFloat());
  Engine::Debug::Log(fmt::format("{}: sensitivity {}", Name(), settings->SensivityValue()));
}

// The audio service is given the stored value, so settings and sound agree even if the setter
// changes what it is handed.
void SettingsUIView::OnMusic() {
  settings->SetMusic(musicSlider->GetFloat());
  audioProvider->SetMusicVolume(settings->Music());
  Engine::Debug::Log(fmt::format("{}: music volume {}", Name(), settings->Music()));
}

void SettingsUIView::OnSound() {
  settings->SetSound(soundSlider->GetFloat());
  audioProvider->SetSoundVolume(settings->Sound());
  Engine::Debug::Log(fmt::format("{}: sound volume {}", Name(), settings->Sound()));
}

// Stores the size even when there is no current scheme, so the choice is kept; only the resize
// needs a stick. A stored 0.5 makes the stick 200 units square.
void SettingsUIView::OnJoystick() {
  settings->SetJoystickSize(joystickSlider->GetFloat());
  Engine::Debug::Log(fmt::format("{}: movement stick size {}", Name(), settings->JoystickSize()));
  Game::Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // Null is passed when there is no scheme, so SetMovementStickSize has to accept it.
  SetMovementStickSize(scheme ? scheme->MovementInput() : nullptr, settings->JoystickSize());
}

// The store must come before UpdateQuality, which has no parameter and learns of the new quality
// through the settings.
void SettingsUIView::OnQuality() {
  settings->SetGraphicsQuality(qualityWidget->GetInt());
  settings->UpdateQuality();
  Engine::Debug::Log(fmt::format("{}: quality {}", Name(), settings->GraphicsQuality()));
}

void SettingsUIView::OnTrapSkin() {
  settings->SetTrapSkinSelected(trapSkinWidget->GetBool());
  Engine::Debug::Log(fmt::format("{}: trap skin {}", Name(), settings->TrapSkinSelected() ? "on" : "off"));
}

void SettingsUIView::OnVibration() {
  // An option selection whose value 1 means on.
  auto* choice = dynamic_cast<UI::Widgets::IIntWidget*>(vibrationWidget.Get());
  // The field has the general Widget type, so a level may put in a widget that offers no whole
  // number. Such a widget changes nothing but the log.
  if (!choice) {
    Engine::Debug::LogWarning(fmt::format("{}: 'vibrationWidget' has no whole-number value; vibration stays as it is", Name()));
    return;
  }
  // Selection 1 switches vibration on; 0, 2 or another number switches it off.
  settings->UpdateVibration(choice->GetInt() == 1);
  Engine::Debug::Log(fmt::format("{}: vibration {}", Name(), choice->GetInt() == 1 ? "on" : "off"));
}

// Completes once the hide has ended. Nothing of this view is touched after the wait.
Task<> SettingsUIView::Back() {
  Task<> hiding = Hide(ctProvider->GetToken());
  co_await hiding;
}

// `field` serves only to name the empty reference in the warning. This screen is not hidden, and
// failure or completion of the other view's show is not followed up here.
void SettingsUIView::Open(View* view, const char* field) {
  if (!view) {
    Engine::Debug::LogWarning(fmt::format("{}: '{}' is not set; nothing opens", Name(), field));
    return;
  }
  view->Show(ctProvider->GetToken()).Forget();
}

// Lists the authored fields only; the service pointers and `handlers` are set at run time. A new
// authored field needs an entry here too.
void SettingsUIView::Reflect(Engine::TypeBuilder<SettingsUIView>& t) {
  t.Base<View>()
      .Field("backButton", &SettingsUIView::backButton)
      .Field("creditsButton", &SettingsUIView::creditsButton)
      .Field("languagesButton", &SettingsUIView::languagesButton)
      .Field("sensitivitySlider", &SettingsUIView::sensitivitySlider)
      .Field("musicSlider", &SettingsUIView::musicSlider)
      .Field("soundSlider", &SettingsUIView::soundSlider)
      .Field("joystickSlider", &SettingsUIView::joystickSlider)
      .Field("qualityWidget", &SettingsUIView::qualityWidget)
      .Field("trapSkinWidget", &SettingsUIView::trapSkinWidget)
      .Field("vibrationWidget", &SettingsUIView::vibrationWidget)
      .Field("creditsView", &SettingsUIView::creditsView)
      .Field("languagesView", &SettingsUIView::languagesView)
      .Field("touchOnlyObjects", &SettingsUIView::touchOnlyObjects);
}

BRASK_REGISTER_COMPONENT(SettingsUIView);

}  // namespace Orvalis::Views
