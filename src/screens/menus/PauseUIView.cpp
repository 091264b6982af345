#include "screens/menus/PauseUIView.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "flow/audio/IAudioProvider.h"
#include "flow/services/localization/ILocalizationService.h"
#include "input/IGameInputControllerManager.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/OptionSelectionWidget.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

UI::Widgets::IIntWidget* PauseUIView::ControlsHintsWidget() const { return controlsHintsWidget.Get(); }

void PauseUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  audioProvider = &resolver.Resolve<Game::Audio::IAudioProvider>();
  gameInputControllerManager = &resolver.Resolve<Game::Input::IGameInputControllerManager>();
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PauseUIView::Start() {
  View::Start();
  if (Engine::Button* button = continueButton.Get())
    listeners += button->onClick.AddListener([this] { ContinueButtonOnClick(); }).ToSubscription();
  if (Engine::Button* button = backToMenuButton.Get())
    listeners += button->onClick.AddListener([this] { OnExitGameActionBegin.Raise(); }).ToSubscription();
  if (auto* widget = qualityWidget.Get()) listeners += widget->OnUpdateValue.Add([this] { OnQualityUpdated(); });
  if (auto* widget = vibrationWidget.Get()) listeners += widget->OnUpdateValue.Add([this] { OnVibrationUpdated(); });
}

void PauseUIView::OnDestroy() {
  listeners.Clear();
  View::OnDestroy();
}

std::string PauseUIView::ModeLine() {
  const auto mode = static_cast<std::int32_t>(settings->DifficultyMode());
  if (mode < 0 || mode >= static_cast<std::int32_t>(gamemodes_keys.size())) {
    Engine::Debug::LogError(
        fmt::format("{}: 'gamemodes_keys' has no key for difficulty mode {}; the mode line is empty", Name(), mode));
    return {};
  }
  return "- " + localizationService->GetLocalizedText(gamemodes_keys[static_cast<std::size_t>(mode)]) + " -";
}

Task<> PauseUIView::Show(CancellationToken token) {
  if (Engine::Text* label = gameModeText.Get()) label->SetText(ModeLine());
  gameInputControllerManager->Hide(token).Forget();
  return View::Show(token);
}

Task<> PauseUIView::BackToMenu(CancellationToken token) { return Hide(token); }

void PauseUIView::ContinueButtonOnClick() {
  OnContinueGameActionBegin.Raise();
  gameInputControllerManager->Show(ctProvider->GetToken()).Forget();
}

void PauseUIView::OnQualityUpdated() {
  settings->SetGraphicsQuality(qualityWidget->selected);
  settings->UpdateQuality();
}

// Only the value 1 means on.
void PauseUIView::OnVibrationUpdated() { settings->UpdateVibration(vibrationWidget->selected == 1); }

void PauseUIView::Reflect(Engine::TypeBuilder<PauseUIView>& t) {
  t.Base<View>()
      .Field("gameModeText", &PauseUIView::gameModeText)
      .Field("continueButton", &PauseUIView::continueButton)
      .Field("backToMenuButton", &PauseUIView::backToMenuButton)
      .Field("vibrationWidget", &PauseUIView::vibrationWidget)
      .Field("qualityWidget", &PauseUIView::qualityWidget)
      .Field("controlsHintsWidget", &PauseUIView::controlsHintsWidget)
      .Field("gamemodes_keys", &PauseUIView::gamemodes_keys);
}

BRASK_REGISTER_COMPONENT(PauseUIView);

}  // namespace Orvalis::Views
