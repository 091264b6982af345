#pragma once
// A tween authored in level data on the object it animates: what it animates (a transform move,
// rotation, scale, shake or punch, a canvas group's or image's fade, a graphic's colour, an
// image's fill or a rectangle's anchored position), to what end value, for how long, with which
// ease, delay, loops and clock. It makes its tween when its object starts, playing with autoPlay
// and paused otherwise, and kills it when destroyed. The tween is kept after it completes unless
// autoKill, so DORestart replays it from the start values it read first; after a kill the next
// DOPlay or DORestart makes a new one from the object's state then. An animation whose object
// lacks the component it animates writes a warning and makes no tween.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/math/AnimationCurve.h"
#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class TweenAnimationType {
  None,
  Move, LocalMove, Rotate, LocalRotate, Scale,
  ShakePosition, ShakeRotation, ShakeScale, PunchPosition, PunchRotation, PunchScale,
  Fade,        // the object's CanvasGroup, else its Image: to endValueFloat
  Color,       // the object's graphic (an Image): to endValueColor
  FillAmount,  // the object's Image: to endValueFloat
  AnchorPos,   // the object's RectTransform: to endValueV2
};

class TweenAnimation final : public Component {
 public:
  // Makes the tween anew (killing the previous one); null when there is nothing to animate.
  TweenHandle CreateTween();
  const TweenHandle& GetTween() const { return tween; }

  void DOPlay();
  void DOPause();
  void DOTogglePause();
  // From the start again (making the tween first if there is none), playing.
  void DORestart(bool includeDelay = true);
  // Back to the start values, paused.
  void DORewind();
  void DOComplete();
  void DOKill();

  static void Reflect(TypeBuilder<TweenAnimation>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  TweenHandle Make();
  bool HasLiveTween() const { return tween && tween->IsActive(); }

  // Authored fields.
  TweenAnimationType animationType = TweenAnimationType::Move;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease easeType = kDefaultEase;
  AnimationCurve easeCurve;  // used instead of easeType when it has keys
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool isRelative = false;
  bool isFrom = false;  // from the end value to the current one (value tweens, not rotations or shakes)
  bool autoPlay = true;
  bool autoKill = false;
  bool ignoreTimeScale = false;
  float endValueFloat = 0.0f;
  glm::vec2 endValueV2{0.0f};
  glm::vec3 endValueV3{0.0f};  // positions, Euler angles, scales, shake strengths, punches
  Engine::Color endValueColor = Engine::Color::White();
  RotateMode rotateMode = RotateMode::Fast;
  int vibrato = 10;
  float randomness = 90.0f;
  float elasticity = 1.0f;
  bool fadeOut = true;

  TweenHandle tween;
};

}  // namespace Engine
