#pragma once
// The full-screen cover of scene loads and of the change from one life to the next, with a title
// line, a subtitle line (one-line message views) and the lives-lost lamps. The texts are shown as
// given: the caller localizes them.
#include "core/services/ISceneTransitionView.h"
#include "core/views/View.h"
#include "platform/core/Ref.h"

namespace Orvalis::Views {

class GameMessageView;
class LifeProgressView;

class SceneTransitionView final : public View, public virtual ISceneTransitionView {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;
  // Hides the two lines over 0.1 s, the cover over its own hide time.
  Engine::Task<> Hide(Engine::CancellationToken token) override;
  // Hides the lines and the cover over the given seconds.
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  Engine::Task<> ShowTitle(std::string title, std::string subtitle, Engine::CancellationToken token) override;
  ILifeProgressView* LifeProgressView() const override;

  static void Reflect(Engine::TypeBuilder<SceneTransitionView>& t);

 private:
  void HideLines(float seconds, Engine::CancellationToken token);

  // Authored fields.
  Engine::Ref<GameMessageView> subtitleMessage;
  Engine::Ref<GameMessageView> titleMessage;
  Engine::Ref<Views::LifeProgressView> lifeProgressView;
};

}  // namespace Orvalis::Views
