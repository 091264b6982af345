#pragma once
// Tween shortcuts of the user-interface model, written against the properties they animate so the
// tween layer does not depend on the toolkit: a canvas group's alpha, a graphic's colour (an
// image's fade animates the colour's alpha), an image's fill amount and a rectangle transform's
// anchored position. Each targets the component it was given.
#include <concepts>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweener.h"

namespace Engine {

template <class T>
concept AlphaProperty = std::derived_from<T, Object> && requires(T& t, float v) {
  { t.Alpha() } -> std::convertible_to<float>;
  t.SetAlpha(v);
};
template <class T>
concept ColorProperty = std::derived_from<T, Object> && requires(T& t, Color c) {
  { t.Color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept FillAmountProperty = std::derived_from<T, Object> && requires(T& t, float v) {
  { t.FillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(v);
};
template <class T>
concept AnchoredPositionProperty = std::derived_from<T, Object> && requires(T& t, glm::vec2 v) {
  { t.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
  t.SetAnchoredPosition(v);
};

namespace detail {
template <class V, class T, class Get, class Set>
std::shared_ptr<Tweener<V>> TargetedTween(T& target, Get get, Set set, V end, float duration) {
  auto tween = Tween::To<V>(
      [t = &target, get] { return get(*t); }, [t = &target, set](V v) { set(*t, v); }, end, duration);
  tween->SetTarget(target);
  return tween;
}
}  // namespace detail

// A canvas group's alpha.
template <AlphaProperty T>
std::shared_ptr<Tweener<float>> DOFade(T& group, float end, float duration) {
  return detail::TargetedTween<float>(
      group, [](T& g) { return static_cast<float>(g.Alpha()); }, [](T& g, float v) { g.SetAlpha(v); }, end, duration);
}

// The alpha of a graphic's colour; red, green and blue stay as they are at each step.
template <ColorProperty T>
std::shared_ptr<Tweener<float>> DOFade(T& graphic, float end, float duration) {
  return detail::TargetedTween<float>(
      graphic, [](T& g) { return static_cast<Color>(g.Color()).a; },
      [](T& g, float v) {
        Color c = g.Color();
        c.a = v;
        g.SetColor(c);
      },
      end, duration);
}

template <ColorProperty T>
std::shared_ptr<Tweener<Color>> DOColor(T& graphic, Color end, float duration) {
  return detail::TargetedTween<Color>(
      graphic, [](T& g) { return static_cast<Color>(g.Color()); }, [](T& g, Color v) { g.SetColor(v); }, end,
      duration);
}

template <FillAmountProperty T>
std::shared_ptr<Tweener<float>> DOFillAmount(T& image, float end, float duration) {
  return detail::TargetedTween<float>(
      image, [](T& i) { return static_cast<float>(i.FillAmount()); }, [](T& i, float v) { i.SetFillAmount(v); },
      end, duration);
}

template <AnchoredPositionProperty T>
std::shared_ptr<Tweener<glm::vec2>> DOAnchorPos(T& rect, glm::vec2 end, float duration) {
  return detail::TargetedTween<glm::vec2>(
      rect, [](T& r) { return static_cast<glm::vec2>(r.AnchoredPosition()); },
      [](T& r, glm::vec2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

template <AnchoredPositionProperty T>
std::shared_ptr<Tweener<float>> DOAnchorPosX(T& rect, float end, float duration) {
  return detail::TargetedTween<float>(
      rect, [](T& r) { return static_cast<glm::vec2>(r.AnchoredPosition()).x; },
      [](T& r, float v) {
        glm::vec2 p = r.AnchoredPosition();
        p.x = v;
        r.SetAnchoredPosition(p);
      },
      end, duration);
}

template <AnchoredPositionProperty T>
std::shared_ptr<Tweener<float>> DOAnchorPosY(T& rect, float end, float duration) {
  return detail::TargetedTween<float>(
      rect, [](T& r) { return static_cast<glm::vec2>(r.AnchoredPosition()).y; },
      [](T& r, float v) {
        glm::vec2 p = r.AnchoredPosition();
        p.y = v;
        r.SetAnchoredPosition(p);
      },
      end, duration);
}

}  // namespace Engine
