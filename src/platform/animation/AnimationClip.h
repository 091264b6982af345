#pragma once
// A clip as the headless animator sees it: a name, a length, whether it loops, and its events.
// Level data gives a clip as an asset file {"type": "AnimationClip", "length": 1.2, "loop": true,
// "events": [{"time": 0.3, "functionName": "OnStep"}]} or inline where a clip is expected, with a
// "name". A negative length is reported and read as 0; events are kept sorted by time.
// A clip may also carry "curves" that a legacy Animation component plays: each writes its value
// at the clip's time into a float field of a component, {"path": "Bulb" (below the animated
// object; "" for itself), "type": "Light", "property": "intensity", "curve": [[0, 1], [0.1, 0.2]]}.
#include <memory>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

struct AnimationClipCurve {
  std::string path;
  std::string type;
  std::string property;
  AnimationCurve curve;

  static void Reflect(TypeBuilder<AnimationClipCurve>& t);
};

class AnimationClip final : public DataAsset {
 public:
  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop = false,
                                             std::vector<AnimationEvent> events = {});

  float Length() const { return length; }
  bool IsLooping() const { return loop; }
  const std::vector<AnimationEvent>& Events() const { return events; }
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationClipCurve>& Curves() const { return curves; }
  void AddCurve(AnimationClipCurve curve) { curves.push_back(std::move(curve)); }

  void OnLoaded() override;
  static void Reflect(TypeBuilder<AnimationClip>& t);

 private:
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<AnimationClipCurve> curves;
};

// A clip field takes an asset path or an inline clip object.
template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> {
  static bool Read(const nlohmann::json& json, std::shared_ptr<AnimationClip>& value, ReadContext& context);
  static nlohmann::json Write(const std::shared_ptr<AnimationClip>& value, WriteContext& context);
};

}  // namespace Engine
