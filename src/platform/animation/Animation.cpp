/*
 * Moves one clip along at a time. Play picks the clip and rewinds it, Update adds the game delta,
 * and Sample evaluates the curves at that time and writes the results through reflection into
 * component fields. The pointer to the current clip is also the playing flag, so clearing it ends
 * playback and leaves the fields at their last values.
 */
#include "platform/animation/Animation.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/Reflection.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {

namespace {

// Writes `value` into the named float field of the first component of that type on `target`;
// answers false when there is none.
bool WriteField(GameObject& target, const AnimationClipCurve& curve, float value) {
  const TypeInfo* info = TypeRegistry::Instance().Find(curve.type);
  if (!info) return false;
  const FieldInfo* field = info->FindField(curve.property);
  if (!field) return false;
  // The first matching component decides the answer: if its field refuses the value, a second
  // component of the same type is not tried.
  for (const auto& c : target.Components()) {
    if (!info->isInstance(*c)) continue;
    ReadContext context;
    context.object = target.Name();
    context.component = curve.type;
    return field->read(info->FieldsOf(*c), nlohmann::json(value), context);
  }
  return false;
}

}  // namespace

bool Animation::Play() {
  if (!clip) {
    Debug::LogWarning(fmt::format("{}: Animation has no default clip to play", Name()));
    return false;
  }
  current = clip;
  time = 0.0f;
  reported = false;
  // Writes the values at time 0 at once, so the object does not show its old ones until the next
  // Update.
  Sample();
  return true;
}

bool Animation::Play(std::string_view clipName) {
  for (const auto& c : clips) {
    if (!c || c->Name() != clipName) continue;
    current = c;
    time = 0.0f;
    reported = false;
    Sample();
    return true;
  }
  if (clip && clip->Name() == clipName) return Play();
  Debug::LogWarning(fmt::format("{}: Animation has no clip '{}'", Name(), clipName));
  return false;
}

void Animation::Stop() { current = nullptr; }

bool Animation::IsPlaying(std::string_view clipName) const { return current && current->Name() == clipName; }

const AnimationClip* Animation::GetClip(std::string_view clipName) const {
  for (const auto& c : clips)
    if (c && c->Name() == clipName) return c.get();
  if (clip && clip->Name() == clipName) return clip.get();
  return nullptr;
}

void Animation::OnEnable() {
  // Only the first enabling can start the default clip; later ones leave playback as it was.
  if (awoken) return;
  awoken = true;
  if (playAutomatically && clip) Play();
}

void Animation::Update() {
  if (!current) return;
  time += Engine::Time::DeltaTime();
  const float length = current->Length();
  if (current->IsLooping()) {
    // Keeps the remainder so no time is lost at the wrap: 2.3 s in a 2 s clip becomes 0.3 s. A
    // zero length is skipped because fmod would give NaN.
    if (length > 0.0f) time = std::fmod(time, length);
    Sample();
    return;
  }
  if (time >= length) {
    // Clamped before the last Sample, so the final values are those at the exact end whatever the
    // frame's overshoot.
    time = length;
    Sample();
    current = nullptr;
    return;
  }
  Sample();
}

void Animation::Sample() {
  for (const AnimationClipCurve& curve : current->Curves()) {
    Transform* target = curve.path.empty() ? &transform() : transform().Find(curve.path);
    if (target && WriteField(target->gameObject(), curve, curve.curve.Evaluate(time))) continue;
    if (!reported)
      Debug::LogWarning(fmt::format("{}: clip '{}' animates {}.{} at '{}', which it cannot find", Name(),
                                    current->Name(), curve.type, curve.property, curve.path));
    reported = true;  // once per play, not every frame
  }
}

void Animation::Reflect(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip).Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically);
}
BRASK_REGISTER_COMPONENT(Animation);

}  // namespace Engine
