#pragma once
// The base of every screen, HUD element and on-screen control: shows and hides its object by a
// linear fade of the object's canvas group, 0.2 s each way unless the level data says otherwise.
// A show activates the object and blocks touches at once, and becomes interactive and raises
// OnShow at the end of its fade; a hide stops interaction and touches at once, and deactivates the
// object and raises OnHide at the end of its fade, then shows the previous window if one was
// given. A fade starting while the game is paused runs on real time to its end, any other on game
// time. The last call wins: a show or hide kills the fade still running, and the call it cut short
// does nothing more. Cancelling the token only cuts the fade short. Every view starts hidden
// unless something shows it before its first Start.
//
// With `logEnabled` the log tells each show and hide as it is asked for and as its fade ends; the
// steps between (the fade's start, the object's activation, the hide at the first Start) are
// debug lines.
//
// Subclasses override the Show and Hide forms they change (and say `using View::Show;` to keep the
// others visible); Show (previous window) goes through Show (token), and Show (token) and
// Hide (token) go through the forms with seconds, so one override serves them all. Overrides of
// Awake and Start call the base's first.
#include <string>

#include "core/views/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IPauseController;
}

namespace Orvalis::Views {

class View : public Engine::Component, public virtual IGameView {
 public:
  // IWindow.
  void SetHighLight(bool value) final;
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  // Keeps the window (also when this view is already visible), then shows as Show (token).
  Engine::Task<> Show(IWindow* previousWindow, Engine::CancellationToken token) final;
  Engine::Task<> Hide(Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  // True from the start of a show to the start of the next hide.
  virtual bool Visible() const { return visible; }
  virtual void SetVisible(bool value) { visible = value; }
  Engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
  void SetCanvasGroup(Engine::CanvasGroup* value);
  // The current show or hide fade; null before the first.
  const Engine::TweenHandle& CurrentFade() const { return tweenerShowHide; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<View>& t);

 protected:
  // Takes the canvas group of the view's own object.
  void Awake() override;
  // Hides a view that nothing has shown yet: opacity 0 and the object inactive.
  void Start() override;

  // Activates the object and answers a linear fade of the canvas group to full opacity, or to
  // 1 - Transparency when the object carries an ITransparentable; null without a canvas group.
  virtual Engine::TweenHandle ShowTween(float duration);
  // A linear fade of the canvas group to 0; null without a canvas group.
  virtual Engine::TweenHandle HideTween(float duration);
  // On: an endless elastic pulse of the transform's scale by +0.2; off: the pulse is killed and the
  // scale set back to 1. Nothing without a transform.
  virtual void DoHighLight(Engine::RectTransform* rect, bool on);

  // Real time while the game is paused, game time otherwise, chosen when a fade is made.
  void ChooseClock(Engine::Tween& fade) const;
  bool IsPaused() const;
  // The log texts' "True"/"False" of the pause state.
  std::string PausedText() const;

  // Authored fields.
  float showTimeSeconds = 0.2f;
  float hideTimeSeconds = 0.2f;
  Engine::Ref<Engine::RectTransform> highLightRectTransform;
  bool logEnabled = false;

  Game::IPauseController* pauseController = nullptr;  // injected
  Data::ISettings* settings = nullptr;                // injected

 private:
  // The canvas group, taken from the object (after the always-written line) when none is set.
  Engine::CanvasGroup* EnsureCanvasGroup();

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  bool visible = false;
  Engine::TweenHandle tweenerShowHide;
  Engine::Ref<IWindow> previousWindow;
  Engine::TweenHandle dot;
};

}  // namespace Orvalis::Views
