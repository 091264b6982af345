#pragma once
// The legacy animation component: plays one of its clips by name on game time, writing the clip's
// curves into the fields of the components they name (below this object) every frame. A clip that
// loops plays until stopped; one that does not stops at its end, its last values written. It
// plays `clip` when its object first becomes active with `playAutomatically`. Playing a name it
// does not hold is reported and answers false. Clip events are for the animator, not played here.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Animation final : public Component {
 public:
  // The default clip, from its start.
  bool Play();
  bool Play(std::string_view clipName);
  void Stop();

  bool IsPlaying() const { return current != nullptr; }
  bool IsPlaying(std::string_view clipName) const;
  // The clip playing, or null.
  const AnimationClip* CurrentClip() const { return current.get(); }
  // Seconds into the playing clip.
  float Time() const { return time; }
  const AnimationClip* GetClip(std::string_view clipName) const;
  // The clip Play() starts; null when none is set.
  const AnimationClip* DefaultClip() const { return clip.get(); }
  void AddClip(std::shared_ptr<AnimationClip> added) { clips.push_back(std::move(added)); }

  static void Reflect(TypeBuilder<Animation>& t);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Sample();

  std::shared_ptr<AnimationClip> clip;
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;

  std::shared_ptr<AnimationClip> current;
  float time = 0.0f;
  bool awoken = false;
  bool reported = false;  // a curve's missing target, once per play
};

}  // namespace Engine
