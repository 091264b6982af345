#pragma once
// The texts of a cutscene on three lanes (main, secondary, top), each a one-line message view
// that keeps its text for its own display time on real time. Showing on any lane first fades the
// view in when it is not visible; a missing lane shows nothing. HideSubtitles hides the lanes and
// the view without a fade and completes at once.
#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "screens/ISubtitleView.h"

namespace Orvalis::Views {

class SubtitleMessageView;

class SubtitleView final : public View, public virtual ISubtitleView {
 public:
  Engine::Task<> ShowMainSubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                  Engine::Color color) override;
  Engine::Task<> ShowSecondarySubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                       Engine::Color color) override;
  Engine::Task<> ShowTopSubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                 Engine::Color color) override;
  Engine::Task<> HideSubtitles(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<SubtitleView>& t);

 private:
  Engine::Task<> ShowOn(SubtitleMessageView* lane, std::string text, float seconds, Engine::CancellationToken token,
                        Engine::Color color);

  // Authored fields.
  Engine::Ref<SubtitleMessageView> mainSubtitleMessageView;
  Engine::Ref<SubtitleMessageView> secondarySubtitleMessageView;
  Engine::Ref<SubtitleMessageView> topSubtitleMessageView;
  float showFadeSeconds = 0.2f;
};

}  // namespace Orvalis::Views
