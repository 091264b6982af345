#pragma once
// A tween of one value read through a getter and written through a setter: floats, glm vectors,
// glm::quat and Color. Incremental loops add the whole change once per loop.
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/Color.h"
#include "platform/tween/Tween.h"

namespace Engine {

// The arithmetic a tweener needs of its value type.
template <class T>
struct TweenValue {
  static T Change(const T& from, const T& to) { return to - from; }
  static T Offset(const T& value, const T& change) { return value + change; }
  static T At(const T& start, const T& change, float s) { return start + change * s; }
};

template <>
struct TweenValue<Color> {
  static Color Change(const Color& from, const Color& to) { return Color(to.ToVec4() - from.ToVec4()); }
  static Color Offset(const Color& value, const Color& change) { return Color(value.ToVec4() + change.ToVec4()); }
  static Color At(const Color& start, const Color& change, float s) {
    return Color(start.ToVec4() + change.ToVec4() * s);
  }
};

// Rotations compose: the change is the rotation from the start to the end, in the start's frame,
// taken the short way.
template <>
struct TweenValue<glm::quat> {
  static glm::quat Change(const glm::quat& from, const glm::quat& to) {
    glm::quat c = glm::normalize(glm::inverse(from) * to);
    return c.w < 0.0f ? -c : c;
  }
  static glm::quat Offset(const glm::quat& value, const glm::quat& change) { return glm::normalize(value * change); }
  static glm::quat At(const glm::quat& start, const glm::quat& change, float s) {
    return glm::normalize(start * glm::slerp(glm::quat(1, 0, 0, 0), change, s));
  }
};

template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Tweener(Getter getter, Setter setter, T end, float duration)
      : Tween(duration, kDefaultEase), setter(std::move(setter)), getter(std::move(getter)), end(end) {}

  // Plays from the given end value to the current one; the value jumps to the start at once.
  // With relative, the start is the current value plus the given end value.
  Tweener& From(bool isRelative = false) {
    if (HasStarted() || !Alive()) return *this;
    const T current = getter();
    SetFrom(isRelative ? TweenValue<T>::Offset(current, end) : end, current);
    return *this;
  }
  // Plays from `from` (or the current value plus `from`) to the end value.
  Tweener& From(T from, bool isRelative = false) {
    if (HasStarted() || !Alive()) return *this;
    const T current = getter();
    const T to = relative ? TweenValue<T>::Offset(current, end) : end;
    SetFrom(isRelative ? TweenValue<T>::Offset(current, from) : from, to);
    return *this;
  }

  const T& StartValue() const { return start; }
  const T& EndValue() const { return end; }

 private:
  void SetFrom(T from, T to) {
    start = from;
    end = to;
    fromSet = true;
    relative = false;
    setter(start);
  }

  void Startup() override {
    if (!fromSet) {
      start = getter();
      if (relative) end = TweenValue<T>::Offset(start, end);
    }
    change = TweenValue<T>::Change(start, end);
  }
  void Render(float eased, int increments) override {
    setter(TweenValue<T>::At(start, change, eased + static_cast<float>(increments)));
  }
  void Release() override {
    Tween::Release();
    getter = nullptr;
    setter = nullptr;
  }

  T start{};
  T change{};
  Setter setter;
  Getter getter;
  T end;
  bool fromSet = false;
};

template <class T>
std::shared_ptr<Tweener<T>> Tween::To(std::type_identity_t<std::function<T()>> getter,
                                      std::type_identity_t<std::function<void(T)>> setter, T end,
                                      float duration) {
  auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
  Launch(tween);
  return tween;
}

template <class T>
std::shared_ptr<Tweener<T>> Tween::To(Object& target, std::type_identity_t<std::function<T()>> getter,
                                      std::type_identity_t<std::function<void(T)>> setter, T end,
                                      float duration) {
  auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
  tween->SetTarget(target);
  Launch(tween);
  return tween;
}

}  // namespace Engine
