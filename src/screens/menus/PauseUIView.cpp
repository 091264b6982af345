/*
 * Binds the pause screen's widgets to the settings and to the audio, input and localization
 * services. Inject has to run before Show or a handler, because both use the resolved pointers
 * without a null test. Start subscribes to the widgets that exist; from then on a widget's update
 * calls its handler, which reads the value back from the widget, stores or applies it, and
 * returns. The subscriptions gather in one list that OnDestroy empties.
 */
#include "screens/menus/PauseUIView.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameMovementInputView.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/menus/MovementStickSize.h"
#include "screens/widgets/CustomCheckboxWidget.h"
#include "screens/widgets/SliderWidget.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

UI::Widgets::IIntWidget* PauseUIView::ControlsHintsWidget() const { return controlsHintsWidget.Get(); }

// The services are kept as plain pointers to what the resolver returned, so they must outlive this
// view.
void PauseUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
  gameInputControllerManager = &resolver.Resolve<Game::Input::IGameInputControllerManager>();
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// A handler is subscribed only when its widget is set and runs only from that widget's update,
// which is why the handlers use their widget without a null test.
void PauseUIView::Start() {
  View::Start();
  if (Engine::Button* button = continueButton.Get())
    listeners += button->onClick.AddListener([this] { ContinueButtonOnClick(); }).ToSubscription();
  if (Engine::Button* button = backToMenuButton.Get())
    listeners += button->onClick.AddListener([this] { OnExitGameActionBegin.Raise(); }).ToSubscription();
  // `handler` is captured by value: it is a parameter of this lambda and is gone by the time an
  // update arrives.
  auto listen = [this](UI::Widgets::IWidget* widget, void (PauseUIView::*handler)()) {
    if (widget) listeners += widget->OnUpdateValue.Add([this, handler] { (this->*handler)(); });
  };
  listen(sensitivitySlider.Get(), &PauseUIView::OnSensitivityUpdated);
  listen(transparencySlider.Get(), &PauseUIView::OnTransparencyUpdated);
  listen(musicSlider.Get(), &PauseUIView::OnMusicUpdated);
  listen(soundSlider.Get(), &PauseUIView::OnSoundUpdated);
  listen(joystickSlider.Get(), &PauseUIView::OnJoystickUpdated);
  listen(trapSkinWidget.Get(), &PauseUIView::OnTrapSkinUpdated);
  if (auto* widget = qualityWidget.Get()) listeners += widget->OnUpdateValue.Add([this] { OnQualityUpdated(); });
  if (auto* widget = vibrationWidget.Get()) listeners += widget->OnUpdateValue.Add([this] { OnVibrationUpdated(); });
}

void PauseUIView::OnDestroy() {
  // The callbacks hold a bare `this`, so they have to go before the view does.
  listeners.Clear();
  View::OnDestroy();
}

// Uses the mode's number as a position in `gamemodes_keys`. With three keys, modes 0 to 2 give a
// line, while 3 is logged and gives an empty one.
std::string PauseUIView::ModeLine() {
  const auto mode = static_cast<std::int32_t>(settings->DifficultyMode());
  // The negative case must be refused here, since the cast to std::size_t below would turn it into
  // a huge index.
  if (mode < 0 || mode >= static_cast<std::int32_t>(gamemodes_keys.size())) {
    Engine::Debug::LogError(
        fmt::format("{}: 'gamemodes_keys' has no key for difficulty mode {}; the mode line is empty", Name(), mode));
    return {};
  }
  return "- " + localizationService->GetLocalizedText(gamemodes_keys[static_cast<std::size_t>(mode)]) + " -";
}

Task<> PauseUIView::Show(CancellationToken token) {
  // Set on each show, so a mode changed since the last pause is picked up.
  if (Engine::Text* label = gameModeText.Get()) label->SetText(ModeLine());
  // Not waited for: the returned task covers this view's own show and says nothing about when the
  // controls are gone.
  gameInputControllerManager->Hide(token).Forget();
  return View::Show(token);
}

// The back button does not call this. It only raises OnExitGameActionBegin, and leaving is up to
// whoever listens.
Task<> PauseUIView::BackToMenu(CancellationToken token) { return Hide(token); }

// Does not hide this view itself. A click brings no token, so one is taken from the provider.
void PauseUIView::ContinueButtonOnClick() {
  OnContinueGameActionBegin.Raise();
  gameInputControllerManager->Show(ctProvider->GetToken()).Forget();
}

void PauseUIView::OnSensitivityUpdated() { settings->SetSensivityValue(sensitivitySlider->GetFloat()); }

// Storing comes first because UpdateTransparency takes no argument and so gets the new value only
// through the settings.
void PauseUIView::OnTransparencyUpdated() {
  settings->SetTransparency(transparencySlider->GetFloat());
  settings->UpdateTransparency();
}

// The volume is read back from the settings instead of the slider, so the audio plays at the value
// the settings hold.
void PauseUIView::OnMusicUpdated() {
  settings->SetMusic(musicSlider->GetFloat());
  audioProvider->SetMusicVolume(settings->Music());
}

void PauseUIView::OnSoundUpdated() {
  settings->SetSound(soundSlider->GetFloat());
  audioProvider->SetSoundVolume(settings->Sound());
}

void PauseUIView::OnJoystickUpdated() {
  Game::Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // Without a current control scheme there is no stick to resize, and the update has no effect.
  if (!scheme) return;
  SetMovementStickSize(ViewExtensions::GetFirstViewOfType<Game::Input::IGameMovementInputView>(scheme->InputViews()),
                       joystickSlider->GetFloat());
}

void PauseUIView::OnTrapSkinUpdated() { settings->SetTrapSkinSelected(trapSkinWidget->GetBool()); }

void PauseUIView::OnQualityUpdated() {
  settings->SetGraphicsQuality(qualityWidget->selected);
  settings->UpdateQuality();
}

// Only the value 1 means on.
void PauseUIView::OnVibrationUpdated() { settings->UpdateVibration(vibrationWidget->selected == 1); }

// Registers the authored fields but not the injected pointers or the subscriptions, which are
// filled at run time. The order of `gamemodes_keys` must follow the numeric values of the
// difficulty modes, because ModeLine looks keys up by position.
void PauseUIView::Reflect(Engine::TypeBuilder<PauseUIView>& t) {
  t.Base<View>()
      .Field("gameModeText", &PauseUIView::gameModeText)
      .Field("continueButton", &PauseUIView::continueButton)
      .Field("backToMenuButton", &PauseUIView::backToMenuButton)
      .Field("sensitivitySlider", &PauseUIView::sensitivitySlider)
      .Field("transparencySlider", &PauseUIView::transparencySlider)
      .Field("musicSlider", &PauseUIView::musicSlider)
      .Field("soundSlider", &PauseUIView::soundSlider)
      .Field("joystickSlider", &PauseUIView::joystickSlider)
      .Field("vibrationWidget", &PauseUIView::vibrationWidget)
      .Field("qualityWidget", &PauseUIView::qualityWidget)
      .Field("trapSkinWidget", &PauseUIView::trapSkinWidget)
      .Field("controlsHintsWidget", &PauseUIView::controlsHintsWidget)
      .Field("gamemodes_keys", &PauseUIView::gamemodes_keys).Names(Engine::NameKind::LocalizationKey);
}

BRASK_REGISTER_COMPONENT(PauseUIView);

}  // namespace Orvalis::Views
