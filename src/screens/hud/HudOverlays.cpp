/*
 * Implements the small HUD views, several of which only pass a value to a label or image and do
 * nothing when that reference is unset. Two of them follow another view's events. The stun overlay
 * waits for a single hide of the caught overlay inside its own Show, while the character view
 * subscribes to its banner in Start and reacts to each show and hide.
 */
#include "screens/hud/HudOverlays.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

// Completes only after the overlay has faded out again, so awaiting it spans the whole stun. The
// subscription is made before the fade in: if the caught overlay hides during that fade, the
// result is already set and the wait further down ends at once. With no caught overlay the result
// is set here, and the overlay fades out right after fading in.
Task<> StunPlayer2DEffectView::Show(CancellationToken token) {
  Engine::TaskCompletionSource<bool> gone;
  Engine::Subscription onCaughtHidden;
  if (View* caught = gameInputCatchedView.Get())
    onCaughtHidden = caught->OnHide.Add([gone]() mutable { gone.TrySetResult(true); });
  else
    gone.TrySetResult(true);
  // Sets each image both on and off, so nothing carries over from the previous show: a draw of 0.8
  // switches it on, 0.25 switches it off.
  for (auto& entry : images)
    if (Engine::Image* image = entry.Get()) image->gameObject().SetActive(Engine::Random::Value() > 0.3f);
  Task<> shown = View::Show(token);
  co_await shown;
  if (IsDestroyed()) co_return;
  Task<bool> waiting = gone.Task();
  co_await waiting;
  if (IsDestroyed()) co_return;
  // One hide is enough, so the handler is dropped before the overlay's own fade starts.
  onCaughtHidden = {};
  Task<> hidden = Hide(token);
  co_await hidden;
}

void StunPlayer2DEffectView::Reflect(Engine::TypeBuilder<StunPlayer2DEffectView>& t) {
  t.Base<View>()
      .Field("gameInputCatchedView", &StunPlayer2DEffectView::gameInputCatchedView)
      .Field("images", &StunPlayer2DEffectView::images);
}

Task<> ThroughtImagePlayerVisionView::Show(Engine::Sprite sprite, CancellationToken token) {
  // An empty sprite leaves the image as it is, and the view is still shown.
  if (sprite)
    if (Engine::Image* i = image.Get()) i->SetSprite(std::move(sprite));
  return View::Show(token);
}

void ThroughtImagePlayerVisionView::Reflect(Engine::TypeBuilder<ThroughtImagePlayerVisionView>& t) {
  t.Base<View>().Field("image", &ThroughtImagePlayerVisionView::image);
}

const std::string& ItemInfoView::ItemName() const {
  // The method returns a reference, so the empty result needs storage that outlives the call.
  static const std::string none;
  const Engine::Text* label = itemName.Get();
  return label ? label->GetText() : none;
}

void ItemInfoView::SetItemName(std::string value) {
  if (Engine::Text* label = itemName.Get()) label->SetText(std::move(value));
}

void ItemInfoView::Reflect(Engine::TypeBuilder<ItemInfoView>& t) {
  t.Base<View>().Field("itemName", &ItemInfoView::itemName);
}

void CounterTextView::SetText(std::string value) {
  if (Engine::Text* label = textMesh.Get()) label->SetText(std::move(value));
}

void CounterTextView::Reflect(Engine::TypeBuilder<CounterTextView>& t) {
  t.Base<View>().Field("textMesh", &CounterTextView::textMesh);
}

void TouchScreenTutorialView::Reflect(Engine::TypeBuilder<TouchScreenTutorialView>& t) { t.Base<View>(); }

void ImageSwapperView::SwapImageSprite(Engine::Sprite sprite) {
  if (Engine::Image* i = image.Get()) i->SetSprite(std::move(sprite));
}

void ImageSwapperView::Reflect(Engine::TypeBuilder<ImageSwapperView>& t) {
  t.Base<View>().Field("image", &ImageSwapperView::image);
}

void CurrentCharacterView::Inject(Engine::Resolver& resolver) {
  ImageSwapperView::Inject(resolver);
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// Ties this view to the banner. Without one it subscribes to nothing, and showing it is left to
// callers. The handlers ask for the token when an event fires, so each show or hide gets the
// provider's current one.
void CurrentCharacterView::Start() {
  ImageSwapperView::Start();
  View* banner = scenarioLocationView.Get();
  if (!banner) return;
  bannerEvents += banner->OnShow.Add([this] {
    // Already visible, the view does not start another show.
    if (!Visible()) Show(ctProvider->GetToken()).Forget();
  });
  bannerEvents += banner->OnHide.Add([this] { Hide(ctProvider->GetToken()).Forget(); });
}

void CurrentCharacterView::Reflect(Engine::TypeBuilder<CurrentCharacterView>& t) {
  // Naming ImageSwapperView as the base brings in its image field as well.
  t.Base<ImageSwapperView>().Field("scenarioLocationView", &CurrentCharacterView::scenarioLocationView);
}

BRASK_REGISTER_COMPONENT(StunPlayer2DEffectView);
BRASK_REGISTER_COMPONENT(ThroughtImagePlayerVisionView);
BRASK_REGISTER_COMPONENT(ItemInfoView);
BRASK_REGISTER_COMPONENT(CounterTextView);
BRASK_REGISTER_COMPONENT(TouchScreenTutorialView);
BRASK_REGISTER_COMPONENT(ImageSwapperView);
BRASK_REGISTER_COMPONENT(CurrentCharacterView);

}  // namespace Orvalis::Views
