/*
 * Turns the menu's clicks into events and its option widgets into settings writes. The menu starts
 * no game and does not close itself: it raises OnClickStartGame or OnClickCloseMenu and leaves the
 * rest to the listeners. Plain check boxes share one path through CopyOnUpdate, while difficulty,
 * quality and trap skin have handlers of their own. All subscriptions made in Start go into one
 * list, so clearing that list cuts every link at once.
 */
#include "screens/menus/PlayMenu.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/widgets/CheckBoxWidget.h"
#include "screens/widgets/CustomCheckboxWidget.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

// Handlers that read a widget are subscribed only if that widget is set, so they need no null test
// of their own.
void PlayMenu::Start() {
  View::Start();
  if (Engine::Button* button = playGameButton.Get())
    listeners += button->onClick.AddListener([this] { PlayGameButtonOnClick(); }).ToSubscription();
  if (Engine::Button* button = playWithTrapsGameButton.Get())
    listeners += button->onClick.AddListener([this] { PlayWithTrapsGameButtonOnClick(); }).ToSubscription();
  if (Engine::Button* button = closeButton.Get())
    listeners += button->onClick.AddListener([this] { OnClickCloseMenu.Raise(); }).ToSubscription();
  if (auto* widget = selectionDifficultyWidget.Get())
    listeners += widget->OnUpdateValue.Add([this] { OnDifficultyUpdated(); });
  // A further on/off option with a check box needs one more line here, besides its field and its
  // entry in Reflect.
  CopyOnUpdate(tutorialWidget.Get(), &Data::ISettings::SetTutorial);
  CopyOnUpdate(skipIntro.Get(), &Data::ISettings::SetSkipIntro);
  CopyOnUpdate(interactionPreviewWidget.Get(), &Data::ISettings::SetInteractionPreview);
  CopyOnUpdate(darkerWidget.Get(), &Data::ISettings::SetDarker);
  CopyOnUpdate(subtitlesWidget.Get(), &Data::ISettings::SetSubtitles);
  if (auto* widget = trapSkinWidget.Get()) listeners += widget->OnUpdateValue.Add([this] { OnTrapSkinUpdated(); });
  if (auto* widget = graphicsQualityWidget.Get())
    listeners += widget->OnUpdateValue.Add([this] { OnGraphicsQualityUpdated(); });
}

// `set` is a pointer to a settings member function, so one lambda serves every such option. The
// settings are reached through `this` at each update, not captured when subscribing.
void PlayMenu::CopyOnUpdate(UI::Widgets::CheckBoxWidget* widget, void (Data::ISettings::*set)(bool)) {
  if (!widget) return;
  listeners += widget->OnUpdateValue.Add([this, widget, set] { ((*settings).*set)(widget->GetBool()); });
}

// Every handler goes, the quality and trap-skin ones too: a widget that outlives the menu would
// otherwise call into it.
void PlayMenu::OnDestroy() {
  listeners.Clear();
  View::OnDestroy();
}

UI::Widgets::CustomCheckboxWidget* PlayMenu::TrapSkinWidget() const { return trapSkinWidget.Get(); }

Task<> PlayMenu::Show(CancellationToken token) {
  // Done on every show, so a button left disabled after an earlier visit can be pressed again.
  if (Engine::Button* button = playWithTrapsGameButton.Get()) button->SetInteractable(true);
  // The header's show runs alongside the menu's with the same token, and its end is not waited
  // for.
  ShowHeader(token).Forget();
  return View::Show(token);
}

Task<> PlayMenu::ShowHeader(CancellationToken token) {
  View* shown = header.Get();
  // A finished task stands in for a missing header, so a caller can await or forget the result
  // without a special case.
  if (!shown) return Task<>::CompletedTask();
  return shown->Show(token);
}

// Leaves the trap count in the settings as it is; only the play-with-traps button writes it here.
void PlayMenu::PlayGameButtonOnClick() {
  Engine::Debug::LogDebug("PlayGameButtonOnClick");
  OnClickStartGame.Raise();
}

void PlayMenu::PlayWithTrapsGameButtonOnClick() {
  // Stored before the event is raised, because a listener may read the settings during Raise. With
  // the default, the count stored is 5.
  settings->SetStartTraps(startWithTrapsIfClicked);
  OnClickStartGame.Raise();
}

// Checks the raw selection before casting it, so no value outside the enum's range reaches the
// settings. The test relies on Ghost being the lowest mode and Hard the highest; a mode added
// beyond either end needs the bounds moved.
void PlayMenu::OnDifficultyUpdated() {
  const std::int32_t value = selectionDifficultyWidget->selected;
  if (value < static_cast<std::int32_t>(Data::DifficultyMode::Ghost) ||
      value > static_cast<std::int32_t>(Data::DifficultyMode::Hard)) {
    Engine::Debug::LogWarning(fmt::format("{}: 'selectionDifficultyWidget' selected {}, which is no difficulty mode; "
                                          "the mode stays {}",
                                          Name(), value, static_cast<std::int32_t>(settings->DifficultyMode())));
    return;
  }
  settings->SetDifficultyMode(static_cast<Data::DifficultyMode>(value));
}

// UpdateQuality takes no argument, so the new quality must already be in the settings when it is
// called.
void PlayMenu::OnGraphicsQualityUpdated() {
  settings->SetGraphicsQuality(graphicsQualityWidget->selected);
  settings->UpdateQuality();
}

void PlayMenu::OnTrapSkinUpdated() { settings->SetTrapSkinSelected(trapSkinWidget->GetBool()); }

// `startWithTrapsIfClicked` is registered with the widgets, so its 5 is a default that authored
// data can replace.
void PlayMenu::Reflect(Engine::TypeBuilder<PlayMenu>& t) {
  t.Base<View>()
      .Field("header", &PlayMenu::header)
      .Field("playGameButton", &PlayMenu::playGameButton)
      .Field("playWithTrapsGameButton", &PlayMenu::playWithTrapsGameButton)
      .Field("closeButton", &PlayMenu::closeButton)
      .Field("selectionDifficultyWidget", &PlayMenu::selectionDifficultyWidget)
      .Field("tutorialWidget", &PlayMenu::tutorialWidget)
      .Field("interactionPreviewWidget", &PlayMenu::interactionPreviewWidget)
      .Field("skipIntro", &PlayMenu::skipIntro)
      .Field("darkerWidget", &PlayMenu::darkerWidget)
      .Field("graphicsQualityWidget", &PlayMenu::graphicsQualityWidget)
      .Field("subtitlesWidget", &PlayMenu::subtitlesWidget)
      .Field("trapSkinWidget", &PlayMenu::trapSkinWidget)
      .Field("startWithTrapsIfClicked", &PlayMenu::startWithTrapsIfClicked);
}

BRASK_REGISTER_COMPONENT(PlayMenu);

}  // namespace Orvalis::Views
