#pragma once
// A layer's state as an Animator reports it. normalizedTime counts whole loops in its integer part
// and keeps growing past 1 once a clip that does not loop has ended.
#include <string>
#include <string_view>

namespace Engine {

struct AnimatorStateInfo {
  // The state's name, or "Layer.State".
  bool IsName(std::string_view name) const {
    if (name.empty() || stateName.empty()) return false;
    if (name == stateName) return true;
    return name.size() == layerName.size() + 1 + stateName.size() && name.substr(0, layerName.size()) == layerName &&
           name[layerName.size()] == '.' && name.substr(layerName.size() + 1) == stateName;
  }
  bool valid() const { return !stateName.empty(); }

  std::string_view stateName;  // empty when the layer plays nothing
  std::string_view layerName;
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of one pass at the state's speed
  float speed = 1.0f;
  bool loop = false;
};

}  // namespace Engine
