/*
 * Builds clips and keeps their data in order. Make, AddEvent and the inline reader all finish in
 * OnLoaded, which corrects the length and then clamps and sorts the events. The codec accepts a
 * clip field either as an asset reference or as an inline object, and writes it back in the
 * matching form.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void AnimationEvent::Reflect(TypeBuilder<AnimationEvent>& t) {
  t.Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
}

void AnimationClipCurve::Reflect(TypeBuilder<AnimationClipCurve>& t) {
  t.Field("path", &AnimationClipCurve::path)
      .Field("type", &AnimationClipCurve::type)
      .Field("property", &AnimationClipCurve::property)
      .Field("curve", &AnimationClipCurve::curve);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("events", &AnimationClip::events)
      .Field("curves", &AnimationClip::curves);
}
BRASK_REGISTER_ASSET(AnimationClip);

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string name, float length, bool loop,
                                                   std::vector<AnimationEvent> events) {
  auto clip = std::make_shared<AnimationClip>();
  ObjectAccess::SetSelf(*clip, clip);
  clip->SetName(std::move(name));
  clip->length = length;
  clip->loop = loop;
  clip->events = std::move(events);
  clip->OnLoaded();
  return clip;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  events.push_back(std::move(event));
  // The new event may lie anywhere, so the clamp and sort run again: one at 1.5 s in a 1.2 s clip
  // moves to 1.2 s.
  OnLoaded();
}

void AnimationClip::OnLoaded() {
  // Must come before the clamp below, since std::clamp is undefined when its upper bound is under
  // its lower one.
  if (length < 0.0f) {
    Debug::LogWarning(fmt::format("AnimationClip '{}': 'length' is negative; using 0", Name()));
    length = 0.0f;
  }
  for (auto& event : events) event.time = std::clamp(event.time, 0.0f, length);
  // Stable, so events at the same time keep the order they were given in.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

bool FieldCodec<std::shared_ptr<AnimationClip>>::Read(const nlohmann::json& json, std::shared_ptr<AnimationClip>& value,
                                                     ReadContext& context) {
  // Anything but an object goes down the asset route. A null asset is a successful read of no
  // clip, while an asset of another type warns and leaves `value` untouched.
  if (!json.is_object()) {
    std::shared_ptr<DataAsset> asset;
    if (!detail::ReadAsset(json, asset, context)) return false;
    if (!asset) {
      value = nullptr;
      return true;
    }
    auto clip = std::dynamic_pointer_cast<AnimationClip>(asset);
    if (!clip) {
      context.Warn(detail::WrongAssetType(*asset, "AnimationClip"));
      return false;
    }
    value = std::move(clip);
    return true;
  }
  if (context.TooDeep()) return false;
  auto clip = AnimationClip::Make("", 0.0f);
  const TypeInfo* info = TypeRegistry::Instance().Find(typeid(AnimationClip));
  // The name is not among the reflected fields, so it is passed here as an extra key and read by
  // hand below.
  detail::ReadFields(info->fields, clip.get(), json, context, {"name"});
  if (auto name = json.find("name"); name != json.end() && name->is_string()) clip->SetName(name->get<std::string>());
  // Make already ran this on an empty clip; the fields read since then need it again.
  clip->OnLoaded();
  value = std::move(clip);
  return true;
}

nlohmann::json FieldCodec<std::shared_ptr<AnimationClip>>::Write(const std::shared_ptr<AnimationClip>& value,
                                                                WriteContext& context) {
  if (!value) return nullptr;
  // A clip with a path is written as a reference to its asset; one without was inline and is
  // written out whole, its name added by hand.
  if (!value->Path().empty()) return detail::WriteAsset(value, context);
  const TypeInfo* info = TypeRegistry::Instance().Find(typeid(AnimationClip));
  nlohmann::json json = detail::WriteFields(info->fields, value.get(), context);
  json["name"] = value->Name();
  return json;
}

}  // namespace Engine
