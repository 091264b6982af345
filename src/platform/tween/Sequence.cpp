/*
 * Plays child tweens and callbacks from one list of items, each with a start time on a shared
 * timeline. The building calls check a tween with CanAdd, then Place turns its delay into a start
 * time and stretches the duration. While playing, Render turns the eased value into a timeline
 * time and compares it with the last one shown: Forward walks the list in the order of adding,
 * Backward in reverse. A callback or child may end the sequence in the middle of a step, so Alive
 * is asked again after they run.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace Engine {

std::shared_ptr<Sequence> Sequence::Create() {
  auto sequence = std::make_shared<Sequence>();
  Launch(sequence);
  return sequence;
}

Sequence::Sequence() : Tween(0.0f, Ease::Linear) {}

// ---------------------------------------------------------------------------------------------
// Building

bool Sequence::CanAdd(const TweenHandle& tween) const {
  const char* problem = nullptr;
  if (HasStarted() || !Alive()) problem = "the sequence has already started or ended";
  else if (!tween) problem = "the tween is empty";
  else if (!tween->alive || tween->started) problem = "the tween has already started or ended";
  else if (tween->parent) problem = "the tween is already in a sequence";
  // Walks up from this sequence through its parents. If A holds B, adding A to B finds A as B's
  // parent and is refused, since the two would otherwise drive each other without end.
  for (const Tween* t = this; !problem && t; t = t->parent)
    if (t == tween.get()) problem = "a sequence cannot contain itself";
  if (problem) Debug::LogWarning(std::string("Sequence: tween not added: ") + problem);
  return problem == nullptr;
}

// With a duration of 2, appending a tween of length 1 and delay 0.5 gives a start of 2.5 and a
// duration of 3.5. lastInsertTime includes the delay, so a joined tween also starts at 2.5, plus
// its own delay.
void Sequence::Place(float at, const TweenHandle& tween) {
  at = std::max(0.0f, at) + tween->delay;
  tween->delay = 0.0f;
  tween->delayElapsed = 0.0f;
  if (tween->loops < 0) tween->loops = 1;
  tween->parent = this;
  items.push_back(Item{tween, {}, at, false});
  lastInsertTime = at;
  duration = std::max(duration, at + static_cast<float>(tween->FullDuration()));
}

void Sequence::Shift(float seconds) {
  for (Item& item : items) item.start += seconds;
  duration += seconds;
  lastInsertTime += seconds;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (CanAdd(tween)) Place(duration, tween);
  return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
  if (!CanAdd(tween)) return *this;
  // Makes room before placing. Place has not yet turned endless loops into one, so a single pass
  // is measured here.
  Shift(tween->delay + static_cast<float>(tween->loops < 0 ? tween->duration : tween->FullDuration()));
  Place(0.0f, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (CanAdd(tween)) Place(lastInsertTime, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
  if (CanAdd(tween)) Place(atTime, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!HasStarted()) duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!HasStarted()) Shift(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration, std::move(callback));
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  return InsertCallback(0.0f, std::move(callback));
}

// lastInsertTime stays as it is, so a Join after a callback still lines up with the last tween.
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (HasStarted() || !Alive() || !callback) return *this;
  atTime = std::max(0.0f, atTime);
  items.push_back(Item{nullptr, std::move(callback), atTime, false});
  duration = std::max(duration, atTime);
  return *this;
}

// ---------------------------------------------------------------------------------------------
// Playing

void Sequence::Render(float eased, int) {
  const float to = std::clamp(eased, 0.0f, 1.0f) * duration;
  // shown begins at -1, so a first render at time 0 goes forward and fires callbacks placed at 0.
  if (to >= shown) Forward(to);
  else Backward(to);
  if (Alive()) shown = to;
}

void Sequence::Forward(float to) {
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (item.callback) {
      if (item.fired || to < item.start) continue;
      item.fired = true;
      item.callback();
      if (!Alive()) return;
      continue;
    }
    Tween& child = *item.tween;
    if (!child.alive || child.complete) continue;
    double local = static_cast<double>(to) - item.start;
    if (local < 0.0) continue;
    local = std::min(local, child.FullDuration());
    // A child already at or past this time is left alone. Zero-length children are exempt, as
    // their local time of 0 never exceeds Elapsed and they could not replay after a rewind.
    if (child.started && child.duration > 0.0f && local <= child.Elapsed()) continue;
    if (child.HasDeadTarget()) {
      child.KillNow();
      continue;
    }
    child.GoForward(local);
    if (!Alive()) return;
  }
}

// Reverse order lets the tween added first write last, so a property moved by several tweens
// returns to its earliest start.
void Sequence::Backward(float to) {
  for (size_t i = items.size(); i-- > 0;) {
    Item& item = items[i];
    if (item.callback) {
      // The second test rearms callbacks at time 0, which are never later than `to`.
      if (to < item.start || to <= 0.0f) item.fired = false;
      continue;
    }
    Tween& child = *item.tween;
    if (!child.alive || !child.started) continue;
    if (child.HasDeadTarget()) {
      child.KillNow();
      continue;
    }
    const double local = static_cast<double>(to) - item.start;
    if (local <= 0.0) {
      if (child.complete || child.Elapsed() > 0.0f) child.Seek(0.0);
      continue;
    }
    const double full = child.FullDuration();
    if (child.complete ? local < full : local < child.Elapsed()) child.Seek(local);
  }
}

// Yoyo stays at the end to play back from there; the other loop types rewind the children and
// rearm the callbacks for the next pass.
void Sequence::FinishLoop(int loop) {
  Apply(loop, 1.0f);
  if (!Alive() || GetLoopType() == LoopType::Yoyo) return;
  Backward(0.0f);
  shown = 0.0f;
}

void Sequence::KillChildren() {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].tween) items[i].tween->KillNow();
}

void Sequence::Release() {
  Tween::Release();
  for (Item& item : items)
    if (item.tween) item.tween->Release();
  // Also drops whatever the callbacks captured, including a handle to this sequence.
  items.clear();
}

int Sequence::KillNestedOf(const Object& target, bool completeFirst) {
  int killed = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Tween* child = items[i].tween.get();
    if (!child || !child->alive) continue;
    // A matching nested sequence is killed whole and counts as one; otherwise its children are
    // searched.
    if (child->HasTarget(target)) {
      if (completeFirst && !child->complete && !child->HasDeadTarget()) child->GoForward(child->FullDuration());
      child->KillNow();
      ++killed;
    } else if (auto* nested = dynamic_cast<Sequence*>(child)) {
      killed += nested->KillNestedOf(target, completeFirst);
    }
  }
  return killed;
}

bool Sequence::HasNestedOf(const Object& target) const {
  for (const Item& item : items) {
    const Tween* child = item.tween.get();
    if (!child || !child->alive) continue;
    if (child->HasTarget(target)) return true;
    if (auto* nested = dynamic_cast<const Sequence*>(child); nested && nested->HasNestedOf(target)) return true;
  }
  return false;
}

}  // namespace Engine
