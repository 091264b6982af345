/*
 * Runs the main menu as a question that StartGame awaits and the buttons answer. ShowMenu opens
 * the question by replacing tcs; choosing play in the play menu answers true and CloseGame answers
 * false. Each button handler is a coroutine that hides the header, opens its screen and arranges
 * for the header's return. StartGame listens to the source current when it is called, so it
 * belongs after the Show whose question it should hear.
 */
#include "screens/menus/MainMenu.h"

#include <exception>

#include <fmt/format.h>

#include "core/services/IHintsService.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "screens/IPlayMenu.h"
#include "screens/menus/SettingsUIView.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Debug;
using Engine::Task;
using Engine::TaskCompletionSource;

namespace {
constexpr int IntroMilliseconds = 3000;
}

void MainMenu::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  playMenu = &resolver.Resolve<IPlayMenu>();
  hintsService = &resolver.Resolve<Game::Hints::IHintsService>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

ISettingsView* MainMenu::SettingsView() const { return settingsUI.Get(); }

void MainMenu::Start() {
  View::Start();
  if (Engine::Text* label = versionText.Get()) label->SetText("v" + Engine::Application::Version());
  ct = CancellationToken();
  tcs = TaskCompletionSource<bool>();
  if (Engine::Button* button = playGameButton.Get())
    clicks += button->onClick.AddListener([this] { PlayGameButtonOnClick().Forget(); }).ToSubscription();
  if (Engine::Button* button = settingsButton.Get())
    clicks += button->onClick.AddListener([this] { SettingsButtonOnClick().Forget(); }).ToSubscription();
  if (Engine::Button* button = hintsButton.Get())
    clicks += button->onClick.AddListener([this] { HintsButtonOnClick().Forget(); }).ToSubscription();
}

Task<> MainMenu::Show(CancellationToken token) { return ShowMenu(showTimeSeconds, true, token); }

Task<> MainMenu::Show(float seconds, CancellationToken token) { return ShowMenu(seconds, false, token); }

Task<> MainMenu::ShowMenu(float seconds, bool playIntro, CancellationToken token) {
  ct = token;
  tcs = TaskCompletionSource<bool>();
  View::Show(seconds, token).Forget();
  Engine::PlayableDirector* intro = menuAnimation.Get();
  if (!animated) {
    // Set before the wait, so another show during the intro takes the later branch: it disables
    // the director and brings the header in without the delay.
    animated = true;
    if (intro) {
      intro->SetEnabled(true);
      if (playIntro) intro->Play();
    }
    // The wait applies to the first show even when no director is set or the intro is not played.
    Task<> introTime = timeAdapter->Delay(IntroMilliseconds);
    co_await introTime;
    if (IsDestroyed()) co_return;
  } else if (intro) {
    intro->SetEnabled(false);
  }
  if (View* shown = header.Get()) {
    Task<> headerIn = shown->Show(token);
    co_await headerIn;
  }
}

Task<bool> MainMenu::StartGame(CancellationToken token) {
  Task<bool> answered = tcs.Task();
  const bool play = co_await answered;
  // Hiding follows either answer and is not awaited, so the caller gets the answer while the menu
  // is still fading.
  if (!IsDestroyed()) View::Hide(token).Forget();
  co_return play;
}

void MainMenu::CloseGame() {
  if (Engine::PlayableDirector* intro = menuAnimation.Get()) intro->Stop();
  // Has no effect once the current question has been answered.
  tcs.TrySetResult(false);
}

Task<> MainMenu::PlayGameButtonOnClick() {
  TaskCompletionSource<bool> choice;
  // Shares its result with the local source, so OnDestroy can cancel the wait below.
  playChoice = choice;
  // Subscribed before the play menu is shown, so a click during its fade is kept in the source and
  // the later await finds the answer ready.
  Engine::Subscription started = playMenu->OnClickStartGame.Add([choice]() mutable { choice.TrySetResult(true); });
  Engine::Subscription closed = playMenu->OnClickCloseMenu.Add([choice]() mutable { choice.TrySetResult(false); });
  if (View* shown = header.Get()) {
    Task<> headerOut = shown->Hide(ct);
    co_await headerOut;
    if (IsDestroyed()) co_return;
  }
  Task<> menuIn = playMenu->Show(ct);
  co_await menuIn;
  if (IsDestroyed()) co_return;
  Debug::Log("Wait for click!");
  Task<bool> chosen = choice.Task();
  const bool play = co_await chosen;
  if (IsDestroyed()) co_return;
  Debug::Log("End Wait for click!");
  // Dropped before the play menu hides, so its clicks no longer reach this handler during the
  // fade.
  started.Reset();
  closed.Reset();
  playChoice.reset();
  // Answered before the play menu has faded, so StartGame can go on meanwhile. Closing the play
  // menu leaves the question open, and the player can press play again.
  if (play) tcs.TrySetResult(true);
  Task<> menuOut = playMenu->Hide(ct);
  co_await menuOut;
  // After play the header stays hidden, since the whole menu is going away.
  if (IsDestroyed() || play) co_return;
  if (View* shown = header.Get()) {
    Task<> headerIn = shown->Show(ct);
    co_await headerIn;
  }
}

Task<> MainMenu::SettingsButtonOnClick() {
  // Without a settings screen the header stays, or nothing would bring it back.
  if (!settings) co_return;
  if (View* shown = header.Get()) {
    Task<> headerOut = shown->Hide(ct);
    co_await headerOut;
    if (IsDestroyed()) co_return;
  }
  View* screen = settings.Get();
  // Looked up again because the settings screen may have gone while the header was fading.
  if (!screen) co_return;
  // Leaving the settings hides them, and their hide shows the header again.
  Task<> settingsIn = screen->Show(header.Get(), ct);
  co_await settingsIn;
}

Task<> MainMenu::HintsButtonOnClick() {
  if (View* shown = header.Get()) {
    Task<> headerOut = shown->Hide(ct);
    co_await headerOut;
    if (IsDestroyed()) co_return;
  }
  try {
    Task<> hints = hintsService->OpenHintsView(ct);
    co_await hints;
  } catch (const std::exception& failure) {
    // Without the header back the player would have nothing left to press.
    Debug::LogError(fmt::format("{}: the hints screen could not be opened: {}", Name(), failure.what()));
  }
  // Reached both when the hints task completes and when its failure was caught above, so the
  // header returns either way.
  if (IsDestroyed()) co_return;
  if (View* shown = header.Get()) {
    Task<> headerIn = shown->Show(ct);
    co_await headerIn;
  }
}

void MainMenu::OnDestroy() {
  // Clicks go first, so no new handler can start while the open waits are being cancelled.
  clicks.Clear();
  // The handler still waiting for the play menu ends there, without touching the menu.
  if (playChoice) playChoice->TrySetCanceled();
  playChoice.reset();
  // Ends a StartGame still waiting; an answer already given stays.
  tcs.TrySetCanceled();
  View::OnDestroy();
}

void MainMenu::Reflect(Engine::TypeBuilder<MainMenu>& t) {
  t.Base<View>()
      .Field("header", &MainMenu::header)
      .Field("settings", &MainMenu::settings)
      .Field("playGameButton", &MainMenu::playGameButton)
      .Field("settingsButton", &MainMenu::settingsButton)
      .Field("hintsButton", &MainMenu::hintsButton)
      .Field("settingsUI", &MainMenu::settingsUI)
      .Field("versionText", &MainMenu::versionText)
      .Field("menuAnimation", &MainMenu::menuAnimation);
}

BRASK_REGISTER_COMPONENT(MainMenu);

}  // namespace Orvalis::Views
