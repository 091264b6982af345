/*
 * Turns the authored fields of a component into a running tween and passes simple controls on to
 * it. Start calls CreateTween, which kills the previous tween, has Make choose a factory by
 * animationType, and then applies ease, loops, delay, clock and auto-kill. The DO methods share
 * the one tween handle, which may be null or point to a tween that has already been killed. DOPlay
 * and DORestart make a new tween in those cases, while the other controls do nothing.
 */
#include "platform/tween/TweenAnimation.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/sequencer/SignalReactions.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine {

BRASK_REGISTER_COMPONENT(TweenAnimation);
// A sequence may replay an authored tween from its start (a camera move of a cutscene).
[[maybe_unused]] const bool tweenReactionsRegistered = [] {
  // Runs during static initialisation; the returned true only gives the constant a value. A member
  // pointer carries no default arguments, so includeDelay does not fall back to true when called
  // through it.
  SignalReactions::Register<TweenAnimation>("DORestart", &TweenAnimation::DORestart);
  return true;
}();
// A new kind needs an entry here and a case in Make, whose switch otherwise ends in a null tween
// without a warning.
BRASK_REGISTER_ENUM(TweenAnimationType,
                    {{"None", TweenAnimationType::None},
                     {"Move", TweenAnimationType::Move},
                     {"LocalMove", TweenAnimationType::LocalMove},
                     {"Rotate", TweenAnimationType::Rotate},
                     {"LocalRotate", TweenAnimationType::LocalRotate},
                     {"Scale", TweenAnimationType::Scale},
                     {"ShakePosition", TweenAnimationType::ShakePosition},
                     {"ShakeRotation", TweenAnimationType::ShakeRotation},
                     {"ShakeScale", TweenAnimationType::ShakeScale},
                     {"PunchPosition", TweenAnimationType::PunchPosition},
                     {"PunchRotation", TweenAnimationType::PunchRotation},
                     {"PunchScale", TweenAnimationType::PunchScale},
                     {"Fade", TweenAnimationType::Fade},
                     {"Color", TweenAnimationType::Color},
                     {"FillAmount", TweenAnimationType::FillAmount},
                     {"AnchorPos", TweenAnimationType::AnchorPos}});
BRASK_REGISTER_ENUM(RotateMode, {{"Fast", RotateMode::Fast},
                                 {"FastBeyond360", RotateMode::FastBeyond360},
                                 {"WorldAxisAdd", RotateMode::WorldAxisAdd},
                                 {"LocalAxisAdd", RotateMode::LocalAxisAdd}});

// The tween handle is not listed, as CreateTween makes it at run time from these fields.
void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
  t.Field("animationType", &TweenAnimation::animationType)
      .Field("duration", &TweenAnimation::duration)
      .Field("delay", &TweenAnimation::delay)
      .Field("easeType", &TweenAnimation::easeType)
      .Field("easeCurve", &TweenAnimation::easeCurve)
      .Field("loops", &TweenAnimation::loops)
      .Field("loopType", &TweenAnimation::loopType)
      .Field("isRelative", &TweenAnimation::isRelative)
      .Field("isFrom", &TweenAnimation::isFrom)
      .Field("autoPlay", &TweenAnimation::autoPlay)
      .Field("autoKill", &TweenAnimation::autoKill)
      .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
      .Field("endValueFloat", &TweenAnimation::endValueFloat)
      .Field("endValueV2", &TweenAnimation::endValueV2)
      .Field("endValueV3", &TweenAnimation::endValueV3)
      .Field("endValueColor", &TweenAnimation::endValueColor)
      .Field("rotateMode", &TweenAnimation::rotateMode)
      .Field("vibrato", &TweenAnimation::vibrato)
      .Field("randomness", &TweenAnimation::randomness)
      .Field("elasticity", &TweenAnimation::elasticity)
      .Field("fadeOut", &TweenAnimation::fadeOut);
}

// Replaces a tween that DOPlay or DORestart made before Start ran, because CreateTween kills the
// one it finds.
void TweenAnimation::Start() { CreateTween(); }

void TweenAnimation::OnDestroy() { DOKill(); }

TweenHandle TweenAnimation::Make() {
  // A value tween plays from its end value when isFrom (which then reads isRelative itself).
  auto value = [this](auto tweener) -> TweenHandle {
    if (isFrom) tweener->From(isRelative);
    else tweener->SetRelative(isRelative);
    return tweener;
  };
  // Takes the base handle, which offers SetRelative but not From, so isFrom has no effect on
  // rotations.
  auto rotation = [this](TweenHandle tweener) {
    tweener->SetRelative(isRelative);
    return tweener;
  };
  // The null result leaves the component without a tween, so each later DOPlay or DORestart tries
  // again and repeats the warning.
  auto missing = [this](std::string_view what) -> TweenHandle {
    Debug::LogWarning(fmt::format("TweenAnimation on '{}': no {} to animate", Name(), what));
    return nullptr;
  };
  Transform& t = transform();
  switch (animationType) {
    case TweenAnimationType::None: return nullptr;
    case TweenAnimationType::Move: return value(DOMove(t, endValueV3, duration));
    case TweenAnimationType::LocalMove: return value(DOLocalMove(t, endValueV3, duration));
    case TweenAnimationType::Rotate: return rotation(DORotate(t, endValueV3, duration, rotateMode));
    case TweenAnimationType::LocalRotate: return rotation(DOLocalRotate(t, endValueV3, duration, rotateMode));
    case TweenAnimationType::Scale: return value(DOScale(t, endValueV3, duration));
    // For shakes endValueV3 is the strength and follows the duration; the punch calls take the
    // vector first. Neither kind reads isRelative or isFrom.
    case TweenAnimationType::ShakePosition:
      return DOShakePosition(t, duration, endValueV3, vibrato, randomness, false, fadeOut);
    case TweenAnimationType::ShakeRotation: return DOShakeRotation(t, duration, endValueV3, vibrato, randomness, fadeOut);
    case TweenAnimationType::ShakeScale: return DOShakeScale(t, duration, endValueV3, vibrato, randomness, fadeOut);
    case TweenAnimationType::PunchPosition: return DOPunchPosition(t, endValueV3, duration, vibrato, elasticity);
    case TweenAnimationType::PunchRotation: return DOPunchRotation(t, endValueV3, duration, vibrato, elasticity);
    case TweenAnimationType::PunchScale: return DOPunchScale(t, endValueV3, duration, vibrato, elasticity);
    case TweenAnimationType::Fade:
      // The group wins when the object has both components, and the Image's own colour is then
      // left alone.
      if (auto* group = GetComponent<CanvasGroup>()) return value(DOFade(*group, endValueFloat, duration));
      if (auto* image = GetComponent<Image>()) return value(DOFade(*image, endValueFloat, duration));
      return missing("CanvasGroup or Image");
    case TweenAnimationType::Color:
      if (auto* graphic = GetComponent<Graphic>()) return value(DOColor(*graphic, endValueColor, duration));
      return missing("graphic");
    case TweenAnimationType::FillAmount:
      if (auto* image = GetComponent<Image>()) return value(DOFillAmount(*image, endValueFloat, duration));
      return missing("Image");
    case TweenAnimationType::AnchorPos:
      if (auto* rect = GetComponent<RectTransform>()) return value(DOAnchorPos(*rect, endValueV2, duration));
      return missing("RectTransform");
  }
  return nullptr;
}

TweenHandle TweenAnimation::CreateTween() {
  // Killed without completing, so the object keeps the value it had reached and the new tween sets
  // out from there.
  if (tween) tween->Kill();
  tween = Make();
  if (!tween) return nullptr;
  // SetEase takes the curve by value, so the tween works on its own copy and later edits to
  // easeCurve wait for the next CreateTween.
  if (easeCurve.Length() > 0) tween->SetEase(easeCurve);
  else tween->SetEase(easeType);
  // Loops and delay are ignored once a tween has started, so they are set here, before a
  // TweenSystem pass can advance it.
  tween->SetLoops(loops, loopType).SetDelay(delay).SetUpdate(ignoreTimeScale).SetAutoKill(autoKill);
  // A paused tween is not advanced at all, so its delay does not run either: with a delay of 2,
  // the two seconds count from DOPlay.
  if (!autoPlay) tween->Pause();
  return tween;
}

void TweenAnimation::DOPlay() {
  if (!HasLiveTween()) CreateTween();
  // Needed after CreateTween too, which leaves the tween paused when autoPlay is off. A tween that
  // is complete but still alive stays at its end, since the system skips complete tweens;
  // DORestart is the way to replay it.
  if (tween) tween->Play();
}

void TweenAnimation::DOPause() {
  if (tween) tween->Pause();
}

void TweenAnimation::DOTogglePause() {
  if (tween) tween->TogglePause();
}

void TweenAnimation::DORestart(bool includeDelay) {
  if (!HasLiveTween()) CreateTween();
  if (tween) tween->Restart(includeDelay);
}

void TweenAnimation::DORewind() {
  if (!HasLiveTween()) return;
  tween->Restart();
  // Has to follow Restart, which sets the tween playing. The delay is reset as well, so it runs
  // again after the next DOPlay.
  tween->Pause();
}

void TweenAnimation::DOComplete() {
  // Does nothing for endless loops. With autoKill the tween is killed here, and the handle stays
  // but reads as inactive.
  if (tween) tween->Complete();
}

void TweenAnimation::DOKill() {
  if (tween) tween->Kill();
  tween = nullptr;
}

}  // namespace Engine
