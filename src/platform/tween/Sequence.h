#pragma once
// A tween made of tweens and callbacks placed on one timeline. Tweens join a sequence before it
// starts and before they start themselves; from then on the sequence drives them (their own delay
// becomes part of their place, endless loops count as one, their update clock, time scale and
// controls are ignored, but Kill and KillTweensOf stop them within the sequence) and they
// read their start value when the sequence first reaches them, so an appended move starts where
// the previous one ended. A callback runs each time the timeline passes its time going forward.
// Loops replay the timeline (Incremental counts as Restart); Yoyo plays it backwards. The ease of
// a sequence (Linear by default) shapes its whole timeline.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Engine {

class Sequence final : public Tween {
 public:
  // An empty playing sequence of the current runtime's TweenSystem.
  static std::shared_ptr<Sequence> Create();
  Sequence();

  // At the end of the timeline.
  Sequence& Append(const TweenHandle& tween);
  // At the start; everything else moves later by its length.
  Sequence& Prepend(const TweenHandle& tween);
  // At the same time as the tween added last (0 when none).
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(float atTime, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

 private:
  friend class TweenSystem;

  struct Item {
    TweenHandle tween;               // or
    std::function<void()> callback;  // a callback at `start`
    float start = 0.0f;
    bool fired = false;
  };

  bool CanAdd(const TweenHandle& tween) const;
  void Place(float at, const TweenHandle& tween);
  void Shift(float seconds);
  void Forward(float to);
  void Backward(float to);
  // Kills the nested tweens of `target` (at their end first with complete). Answers the count.
  int KillNestedOf(const Object& target, bool complete);
  bool HasNestedOf(const Object& target) const;

  void Startup() override {}
  void Render(float eased, int increments) override;
  void FinishLoop(int loop) override;
  void Release() override;
  void KillChildren() override;

  std::vector<Item> items;
  float lastInsertTime = 0.0f;
  float shown = -1.0f;  // timeline time last rendered; -1 before the first
};

}  // namespace Engine
