/*
 * Covers the screen by passing each call on: the cover's own fade goes to View, the two texts go
 * to their message views, and the lamp view is handed out for the caller to run. The task from
 * Hide follows the cover alone, since the lines hide beside it.
 */
#include "screens/modal/SceneTransitionView.h"

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "screens/hud/GameMessageView.h"
#include "screens/modal/LifeProgressView.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Color;
using Engine::Task;

Task<> SceneTransitionView::Show(CancellationToken token) { return View::Show(token); }

// Starts both hides without awaiting them; a line that is not set is skipped.
void SceneTransitionView::HideLines(float seconds, CancellationToken token) {
  if (GameMessageView* title = titleMessage.Get()) title->Hide(seconds, token).Forget();
  if (GameMessageView* subtitle = subtitleMessage.Get()) subtitle->Hide(seconds, token).Forget();
}

Task<> SceneTransitionView::Hide(CancellationToken token) {
  HideLines(0.1f, token);
  return View::Hide(hideTimeSeconds, token);
}

Task<> SceneTransitionView::Hide(float seconds, CancellationToken token) {
  Engine::Debug::LogDebug("Hide transition view!");
  HideLines(seconds, token);
  return View::Hide(seconds, token);
}

// An empty text leaves its line as it was, so an empty title with a new subtitle does not clear an
// older title. The returned task is already complete, and awaiting it does not wait for the texts
// to appear.
Task<> SceneTransitionView::ShowTitle(std::string title, std::string subtitle, CancellationToken token) {
  if (!title.empty()) {
    if (GameMessageView* view = titleMessage.Get()) {
      view->Show(token).Forget();
      view->ShowMessage(title, token, Color::Clear()).Forget();
    }
  }
  if (!subtitle.empty())
    if (GameMessageView* view = subtitleMessage.Get()) view->ShowMessage(subtitle, token, Color::Clear()).Forget();
  return Task<>::CompletedTask();
}

// Null when no lamp view is set, so callers need to check it.
ILifeProgressView* SceneTransitionView::LifeProgressView() const { return lifeProgressView.Get(); }

void SceneTransitionView::Reflect(Engine::TypeBuilder<SceneTransitionView>& t) {
  t.Base<View>()
      .Field("subtitleMessage", &SceneTransitionView::subtitleMessage)
      .Field("titleMessage", &SceneTransitionView::titleMessage)
      .Field("lifeProgressView", &SceneTransitionView::lifeProgressView);
}

BRASK_REGISTER_COMPONENT(SceneTransitionView);

}  // namespace Orvalis::Views
