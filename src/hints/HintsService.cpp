/*
 * Turns a screen's close event into a task that callers can await. OpenHintsView shows the screen,
 * then parks a completion source in the waits list, which Update and OnDestroy share. The close
 * event completes that source; a destroyed screen or service cancels it instead.
 */
#include "hints/HintsService.h"

#include <algorithm>
#include <stdexcept>

#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "hints/IHintsUIView.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Hints {

void HintsService::Inject(Engine::Resolver& resolver) { canvasRoot = &resolver.Resolve<Views::ICanvasRoot>(); }

// Fills view only on success; that reference, unlike the returned pointer, lets Update notice a
// destroyed screen.
Views::IHintsUIView* HintsService::FindScreen(Engine::Ref<Views::View>& view) const {
  for (const auto& entry : canvasRoot->GameViews())
    if (auto* screen = dynamic_cast<Views::IHintsUIView*>(entry.Get())) {
      view = entry;
      return screen;
    }
  return nullptr;
}

Engine::Task<> HintsService::OpenHintsView(Engine::CancellationToken token) {
  Engine::Debug::LogDebug("OpenHintsView!");
  Engine::Ref<Views::View> shownView;
  Views::IHintsUIView* shown = FindScreen(shownView);
  if (!shown) throw std::runtime_error("HintsService: no hints screen among the canvas root's game views");
  Engine::Task<> showing = shown->Show(token);
  co_await showing;
  // The service may have been destroyed during the show, so this comes before any member is used
  // again.
  if (IsDestroyed()) co_return;

  Engine::Ref<Views::View> view;
  // Searched afresh, since the pointer found before the show may no longer be valid.
  Views::IHintsUIView* screen = FindScreen(view);
  if (!screen) co_return;
  Engine::TaskCompletionSource<> closed;
  waits.push_back({view, closed});
  // Kept in a local so the subscription lasts across the await below.
  Engine::Subscription closing = screen->OnCloseHintsViewActionBegin.Add([closed]() mutable { closed.TrySetResult(); });
  Engine::Task<> done = closed.Task();
  co_await done;
}

void HintsService::Update() {
  for (Wait& wait : waits)
    if (!wait.screen) wait.closed.TrySetCanceled();
  // Also removes waits that the close event completed since the last pass.
  std::erase_if(waits, [](const Wait& wait) { return wait.closed.Task().IsCompleted(); });
}

void HintsService::OnDestroy() {
  // Emptied first, so the loop walks a list that no other method can reach.
  std::vector<Wait> ending = std::move(waits);
  waits.clear();
  for (Wait& wait : ending) wait.closed.TrySetCanceled();
}

void HintsService::Reflect(Engine::TypeBuilder<HintsService>&) {}

BRASK_REGISTER_COMPONENT(HintsService);

}  // namespace Orvalis::Game::Hints
