/*
 * Sends cutscene texts to one of three lanes. The three public show methods differ only in the
 * lane they pass to ShowOn, which makes the view visible and hands the text over. The task
 * returned is the lane's own, so a caller awaits the message and not the view's fade.
 */
#include "screens/hud/SubtitleView.h"

#include "platform/reflection/Reflection.h"
#include "screens/hud/SubtitleMessageView.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Color;
using Engine::Task;

Task<> SubtitleView::ShowOn(SubtitleMessageView* lane, std::string text, float seconds, CancellationToken token,
                            Color color) {
  // The fade is started but not awaited, so the lane gets its text without delay. This comes
  // before the lane check, so a missing lane still brings the view up.
  if (!Visible()) Show(showFadeSeconds, token).Forget();
  if (!lane) return Task<>::CompletedTask();
  return lane->ShowMessage(std::move(text), seconds, token, color);
}

Task<> SubtitleView::ShowMainSubtitle(std::string text, float seconds, CancellationToken token, Color color) {
  return ShowOn(mainSubtitleMessageView.Get(), std::move(text), seconds, token, color);
}

Task<> SubtitleView::ShowSecondarySubtitle(std::string text, float seconds, CancellationToken token, Color color) {
  return ShowOn(secondarySubtitleMessageView.Get(), std::move(text), seconds, token, color);
}

Task<> SubtitleView::ShowTopSubtitle(std::string text, float seconds, CancellationToken token, Color color) {
  return ShowOn(topSubtitleMessageView.Get(), std::move(text), seconds, token, color);
}

Task<> SubtitleView::HideSubtitles(CancellationToken token) {
  for (SubtitleMessageView* lane :
       {mainSubtitleMessageView.Get(), secondarySubtitleMessageView.Get(), topSubtitleMessageView.Get()})
    if (lane) lane->Hide(0.0f, token).Forget();
  // These hides are started and not awaited; the completed task returned below does not report on
  // them.
  Hide(0.0f, token).Forget();
  return Task<>::CompletedTask();
}

void SubtitleView::Reflect(Engine::TypeBuilder<SubtitleView>& t) {
  t.Base<View>()
      .Field("mainSubtitleMessageView", &SubtitleView::mainSubtitleMessageView)
      .Field("secondarySubtitleMessageView", &SubtitleView::secondarySubtitleMessageView)
      .Field("topSubtitleMessageView", &SubtitleView::topSubtitleMessageView)
      .Field("showFadeSeconds", &SubtitleView::showFadeSeconds);
}

BRASK_REGISTER_COMPONENT(SubtitleView);

}  // namespace Orvalis::Views
