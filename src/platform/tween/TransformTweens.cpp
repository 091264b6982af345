/*
 * Builds the tweens that move, turn, scale, shake and punch a Transform. Moves and scales are
 * getter and setter pairs handed to Tween::To by way of Targeted, with AxisTween for a single
 * component. Rotations and vibrations have their own Tween classes: the DO functions fill in their
 * options and then launch them, Startup reads the transform and prepares the path, and Render
 * computes each value from that stored start, so errors do not build up from frame to frame. They
 * hold bare Transform pointers, so each tween is given its target before it is used.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/math/Random.h"

namespace Engine {
namespace {

// The getter and setter capture a bare pointer, so the target set here is what ties the tween's
// life to the transform.
template <class T>
std::shared_ptr<Tweener<T>> Targeted(Transform& transform, std::function<T()> getter, std::function<void(T)> setter,
                                     T end, float duration) {
  auto tween = Tween::To<T>(std::move(getter), std::move(setter), end, duration);
  tween->SetTarget(transform);
  return tween;
}

// One axis of a vector property.
template <class Get, class Set>
std::shared_ptr<Tweener<float>> AxisTween(Transform& transform, int axis, float end, float duration, Get get, Set set) {
  Transform* t = &transform;
  return Targeted<float>(
      transform, [t, axis, get] { return (t->*get)()[axis]; },
      [t, axis, get, set](float v) {
        // The whole vector is read again on each write and one component replaced, so tweens on
        // different axes can run together. If another tween has moved y to 3, writing x = 5 over
        // (4, 3, 0) gives (5, 3, 0).
        glm::vec3 value = (t->*get)();
        value[axis] = v;
        (t->*set)(value);
      },
      end, duration);
}

// ---------------------------------------------------------------------------------------------

class RotationTweener final : public Tween {
 public:
  // What the end is given as. Startup combines it with `relative` and `mode` into a Style, and
  // Render looks at the Style alone.
  enum class Kind { Euler, Quaternion, LookAt };

  RotationTweener(Transform& transform, bool local, Kind kind, float duration)
      : Tween(duration, kDefaultEase), transform(&transform), local(local), kind(kind) {}

  // Options to set before launch, as Startup reads them. Euler uses `mode` and `euler`, Quaternion
  // uses `quaternion`, and LookAt uses `point` and `up`.
  RotateMode mode = RotateMode::Fast;
  glm::vec3 euler{0.0f};
  glm::quat quaternion{1, 0, 0, 0};
  glm::vec3 point{0.0f};
  glm::vec3 up{0, 1, 0};

 private:
  // Angles blends Euler degrees, Slerp blends quaternions, and the two Add styles build a growing
  // turn and multiply it onto the start.
  enum class Style { Angles, Slerp, WorldAdd, LocalAdd };

  glm::quat Read() const { return local ? transform->LocalRotation() : transform->Rotation(); }
  void Write(glm::quat q) {
    if (local) transform->SetLocalRotation(q);
    else transform->SetRotation(q);
  }

  void Startup() override {
    start = Read();
    switch (kind) {
      case Kind::Euler:
        // `relative` is tested first, so it overrides the two axis modes as well as Fast.
        if (relative || mode == RotateMode::FastBeyond360) {
          style = Style::Angles;
          startAngles = Transform::QuatToEuler(start);
          // From a current y of 90, FastBeyond360 to 720 gives a change of 630, while a relative
          // 720 is used as it is.
          angles = relative ? euler : euler - startAngles;
        } else if (mode == RotateMode::Fast) {
          style = Style::Slerp;
          change = TweenValue<glm::quat>::Change(start, Transform::EulerToQuat(euler));
        } else {
          style = mode == RotateMode::WorldAxisAdd ? Style::WorldAdd : Style::LocalAdd;
          angles = euler;
        }
        break;
      case Kind::Quaternion:
        style = Style::Slerp;
        // A relative rotation is multiplied on the right, so it turns about the start rotation's
        // own axes.
        change = TweenValue<glm::quat>::Change(start, relative ? start * quaternion : quaternion);
        break;
      case Kind::LookAt: {
        style = Style::Slerp;
        // Position is read once, so later movement of the transform does not change the end
        // rotation.
        const glm::vec3 dir = point - transform->Position();
        // Below a distance of about 1e-6 there is no usable direction and normalize could divide
        // by zero, so the end is the start. The left-handed look rotation points +Z along dir.
        const glm::quat end = glm::dot(dir, dir) < 1e-12f ? start : glm::quatLookAtLH(glm::normalize(dir), up);
        change = TweenValue<glm::quat>::Change(start, end);
        break;
      }
    }
  }

  void Render(float eased, int increments) override {
    // Increments add whole changes for incremental loops: with angles of 90, increments 2 and
    // eased 0.5 give s = 2.5, a turn of 225 degrees.
    const float s = eased + static_cast<float>(increments);
    switch (style) {
      case Style::Angles:
        // The angles are blended before the conversion, because a quaternion cannot hold more than
        // a full turn.
        Write(Transform::EulerToQuat(startAngles + angles * s));
        break;
      case Style::Slerp:
        Write(TweenValue<glm::quat>::At(start, change, s));
        break;
      case Style::WorldAdd:
        // The added turn stands on the left, so its axes are the parent's or the world's; LocalAdd
        // puts it on the right to use the transform's own.
        Write(glm::normalize(Transform::EulerToQuat(angles * s) * start));
        break;
      case Style::LocalAdd:
        Write(glm::normalize(start * Transform::EulerToQuat(angles * s)));
        break;
    }
  }

  Transform* transform;  // read only while the target lives (the tween is killed before)
  bool local;
  Kind kind;
  Style style = Style::Slerp;
  glm::quat start{1, 0, 0, 0};
  glm::quat change{1, 0, 0, 0};
  glm::vec3 startAngles{0.0f};
  glm::vec3 angles{0.0f};
};

// Does not launch the tween, so the caller can still fill in the options for its kind.
std::shared_ptr<RotationTweener> MakeRotation(Transform& transform, bool local, RotationTweener::Kind kind,
                                              float duration) {
  auto tween = std::make_shared<RotationTweener>(transform, local, kind, duration);
  tween->SetTarget(transform);
  return tween;
}

// ---------------------------------------------------------------------------------------------

// Shakes and punches: a path of offsets from the start value, one segment per swing.
class VibrationTweener final : public Tween {
 public:
  enum class Property { Position, Rotation, Scale };

  VibrationTweener(Transform& transform, Property property, float duration)
      : Tween(duration, Ease::Linear), transform(&transform), property(property) {}

  // Options to set before launch. Elasticity matters to punches alone, randomness and fadeOut to
  // shakes alone, and snapping to positions alone.
  bool punch = false;
  glm::vec3 strength{0.0f};
  int vibrato = 10;
  float randomness = 90.0f;
  float elasticity = 1.0f;
  bool snapping = false;
  bool fadeOut = true;

 private:
  void Startup() override {
    switch (property) {
      case Property::Position: basePosition = transform->LocalPosition(); break;
      case Property::Rotation: baseRotation = transform->LocalRotation(); break;
      case Property::Scale: basePosition = transform->LocalScale(); break;
    }
    // A vibrato of 10 over 0.5 seconds gives 5 swings. The minimum of 2 leaves one swing out and
    // one back, however short the tween.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // The builders stop one short of the end, so the last offset keeps this zero and the tween
    // finishes on its base value.
    offsets.assign(static_cast<size_t>(swings), glm::vec3(0.0f));
    if (punch) BuildPunch(swings);
    else BuildShake(swings);
  }

  // Odd swings go backwards, scaled by elasticity. With 5 swings, strength 1 and elasticity 0.5
  // the offsets are 1, -0.4, 0.6, -0.2 and 0.
  void BuildPunch(int swings) {
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    for (int i = 0; i + 1 < swings; ++i) {
      const float size = static_cast<float>(swings - i) / static_cast<float>(swings);
      offsets[static_cast<size_t>(i)] = strength * size * (i % 2 == 1 ? -back : 1.0f);
    }
  }

  // `dir` keeps unit length from swing to swing, and strength is applied per axis on storing, so
  // an axis of strength 0 stays still. With fadeOut, 5 swings have sizes 1, 0.8, 0.6, 0.4 and 0;
  // without it, they stay full until the last.
  void BuildShake(int swings) {
    glm::vec3 dir = Random::OnUnitSphere();
    for (int i = 0; i + 1 < swings; ++i) {
      if (i > 0) dir = TurnAway(-dir);
      const float size = fadeOut ? static_cast<float>(swings - i) / static_cast<float>(swings) : 1.0f;
      offsets[static_cast<size_t>(i)] = dir * strength * size;
    }
  }

  // `dir` turned by up to `randomness` degrees about a random axis across it.
  glm::vec3 TurnAway(glm::vec3 dir) const {
    // Returns before drawing random numbers, so a shake on one line uses only the first direction.
    if (randomness <= 0.0f) return dir;
    // The cross product is at right angles to dir, which makes the turn equal the drawn angle. It
    // is drawn again when the random vector is nearly parallel, as so short an axis cannot be
    // normalised.
    glm::vec3 axis(0.0f);
    while (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(dir, Random::OnUnitSphere());
    const float angle = glm::radians(Random::Range(-randomness, randomness));
    return glm::angleAxis(angle, glm::normalize(axis)) * dir;
  }

  // Finds the current swing and blends from the previous offset to its own. With 5 offsets, eased
  // 0.5 gives x = 2.5, which is segment 2 at its middle. Startup must have filled the offsets,
  // since the index arithmetic needs at least one.
  void Render(float eased, int) override {
    const float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets.size());
    // At eased 1, x equals the count; the limit keeps the last segment, with f = 1.
    const size_t segment = std::min(static_cast<size_t>(x), offsets.size() - 1);
    const float f = x - static_cast<float>(segment);
    // Smoothstep has zero slope at both ends, so the motion slows into each turning point instead
    // of jerking.
    const float smooth = f * f * (3.0f - 2.0f * f);
    const glm::vec3 from = segment == 0 ? glm::vec3(0.0f) : offsets[segment - 1];
    glm::vec3 offset = glm::mix(from, offsets[segment], smooth);
    switch (property) {
      case Property::Position:
        // Rounds the offset, not the sum, so a fractional base position keeps its fraction.
        if (snapping) offset = glm::round(offset);
        transform->SetLocalPosition(basePosition + offset);
        break;
      case Property::Rotation:
        // The offset is read as Euler degrees and applied about the base rotation's own axes.
        transform->SetLocalRotation(glm::normalize(baseRotation * Transform::EulerToQuat(offset)));
        break;
      case Property::Scale:
        // The offset is added to the scale, not multiplied: a base of 2 with an offset of 0.5
        // gives 2.5.
        transform->SetLocalScale(basePosition + offset);
        break;
    }
  }

  // Once the path is emptied, Render has no segment to read and must not run again.
  void Release() override {
    Tween::Release();
    offsets = {};
  }

  Transform* transform;  // read only while the target lives
  Property property;
  glm::vec3 basePosition{0.0f};  // position or scale
  glm::quat baseRotation{1, 0, 0, 0};
  std::vector<glm::vec3> offsets;  // the end of each swing; the last is 0
};

// Common path of the shakes and punches. Launch comes last, when the options and target are in
// place.
TweenHandle Vibration(Transform& transform, VibrationTweener::Property property, float duration, bool punch,
                      glm::vec3 strength, int vibrato, float randomness, float elasticity, bool snapping,
                      bool fadeOut) {
  auto tween = std::make_shared<VibrationTweener>(transform, property, duration);
  tween->punch = punch;
  tween->strength = strength;
  tween->vibrato = vibrato;
  tween->randomness = randomness;
  tween->elasticity = elasticity;
  tween->snapping = snapping;
  tween->fadeOut = fadeOut;
  tween->SetTarget(transform);
  Tween::Launch(tween);
  return tween;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Moves

std::shared_ptr<Tweener<glm::vec3>> DOMove(Transform& transform, glm::vec3 end, float duration) {
  Transform* t = &transform;
  return Targeted<glm::vec3>(
      transform, [t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, end, duration);
}
std::shared_ptr<Tweener<float>> DOMoveX(Transform& transform, float end, float duration) {
  // Axes 0, 1 and 2 are x, y and z. Getter and setter must use the same space, because the other
  // two components are written back as read.
  return AxisTween(transform, 0, end, duration, &Transform::Position, &Transform::SetPosition);
}
std::shared_ptr<Tweener<float>> DOMoveY(Transform& transform, float end, float duration) {
  return AxisTween(transform, 1, end, duration, &Transform::Position, &Transform::SetPosition);
}
std::shared_ptr<Tweener<float>> DOMoveZ(Transform& transform, float end, float duration) {
  return AxisTween(transform, 2, end, duration, &Transform::Position, &Transform::SetPosition);
}

std::shared_ptr<Tweener<glm::vec3>> DOLocalMove(Transform& transform, glm::vec3 end, float duration) {
  Transform* t = &transform;
  return Targeted<glm::vec3>(
      transform, [t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, end, duration);
}
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& transform, float end, float duration) {
  return AxisTween(transform, 0, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& transform, float end, float duration) {
  return AxisTween(transform, 1, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
std::shared_ptr<Tweener<float>> DOLocalMoveZ(Transform& transform, float end, float duration) {
  return AxisTween(transform, 2, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

// ---------------------------------------------------------------------------------------------
// Rotations

TweenHandle DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  auto tween = MakeRotation(transform, false, RotationTweener::Kind::Euler, duration);
  tween->euler = eulerDegrees;
  tween->mode = mode;
  Tween::Launch(tween);
  return tween;
}

TweenHandle DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  // With `local` true the rotation is read and written relative to the parent, so WorldAxisAdd
  // turns about the parent's axes here.
  auto tween = MakeRotation(transform, true, RotationTweener::Kind::Euler, duration);
  tween->euler = eulerDegrees;
  tween->mode = mode;
  Tween::Launch(tween);
  return tween;
}

TweenHandle DORotateQuaternion(Transform& transform, glm::quat end, float duration) {
  auto tween = MakeRotation(transform, false, RotationTweener::Kind::Quaternion, duration);
  tween->quaternion = end;
  Tween::Launch(tween);
  return tween;
}

TweenHandle DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration) {
  auto tween = MakeRotation(transform, true, RotationTweener::Kind::Quaternion, duration);
  tween->quaternion = end;
  Tween::Launch(tween);
  return tween;
}

TweenHandle DOLookAt(Transform& transform, glm::vec3 worldPoint, float duration, glm::vec3 up) {
  // Must work on the world rotation, as the end is computed from world positions.
  auto tween = MakeRotation(transform, false, RotationTweener::Kind::LookAt, duration);
  tween->point = worldPoint;
  tween->up = up;
  Tween::Launch(tween);
  return tween;
}

// ---------------------------------------------------------------------------------------------
// Scales

std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& transform, glm::vec3 end, float duration) {
  Transform* t = &transform;
  return Targeted<glm::vec3>(
      transform, [t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, end, duration);
}
std::shared_ptr<Tweener<glm::vec3>> DOScale(Transform& transform, float end, float duration) {
  // Each axis goes from its own start to the shared end, so (1, 2, 1) scaled to 3 becomes uniform
  // only at the end.
  return DOScale(transform, glm::vec3(end), duration);
}
std::shared_ptr<Tweener<float>> DOScaleX(Transform& transform, float end, float duration) {
  return AxisTween(transform, 0, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}
std::shared_ptr<Tweener<float>> DOScaleY(Transform& transform, float end, float duration) {
  return AxisTween(transform, 1, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}
std::shared_ptr<Tweener<float>> DOScaleZ(Transform& transform, float end, float duration) {
  return AxisTween(transform, 2, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

// ---------------------------------------------------------------------------------------------
// Shakes and punches

using Property = VibrationTweener::Property;

TweenHandle DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  // The elasticity of 1 is a filler that BuildShake does not read.
  return Vibration(transform, Property::Position, duration, false, strength, vibrato, randomness, 1.0f, snapping,
                   fadeOut);
}
TweenHandle DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
  return DOShakePosition(transform, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
TweenHandle DOShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  return Vibration(transform, Property::Rotation, duration, false, strength, vibrato, randomness, 1.0f, false,
                   fadeOut);
}
TweenHandle DOShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
  return Vibration(transform, Property::Scale, duration, false, strength, vibrato, randomness, 1.0f, false, fadeOut);
}

TweenHandle DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity,
                            bool snapping) {
  // BuildPunch ignores the randomness of 0 and the fadeOut flag; its swings shrink in any case.
  return Vibration(transform, Property::Position, duration, true, punch, vibrato, 0.0f, elasticity, snapping, true);
}
TweenHandle DOPunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Vibration(transform, Property::Rotation, duration, true, punch, vibrato, 0.0f, elasticity, false, true);
}
TweenHandle DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Vibration(transform, Property::Scale, duration, true, punch, vibrato, 0.0f, elasticity, false, true);
}

}  // namespace Engine
