#pragma once
// A state machine asset: parameters with defaults, and layers of states joined by transitions.
// Level data:
//   {"type": "AnimatorController",
//    "parameters": [{"name": "speed", "type": "Float", "defaultFloat": 0}, {"name": "Take", "type": "Trigger"}],
//    "layers": [{"name": "Base", "defaultWeight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "motion": "clips/Idle.json", "speed": 1,
//        "transitions": [{"destinationState": "Walk", "conditions": [{"mode": "Greater", "parameter": "speed",
//          "threshold": 0.1}], "duration": 0.25, "hasFixedDuration": true, "hasExitTime": false, "exitTime": 0.75,
//          "offset": 0}]}],
//      "anyStateTransitions": [...]}]}
// Condition modes: If / IfNot (bool, or a trigger with If), Greater / Less (float, int), Equals /
// NotEqual (int). A condition on an unknown parameter, or of a mode its parameter's type lacks,
// is reported and never holds; a transition to an unknown state is reported and never taken; an
// unknown default state is reported and the layer's first state is used.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/RuntimeAnimatorController.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  static void Reflect(TypeBuilder<AnimatorControllerParameter>& t);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  int parameterIndex = -1;  // -1: never holds

  static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;         // seconds, or a fraction of the source state's length
  bool hasFixedDuration = true;
  bool hasExitTime = false;
  float exitTime = 0.75f;         // normalised time of the source state
  float offset = 0.0f;            // normalised time the destination starts at
  bool canTransitionToSelf = true;  // any-state transitions only

  int destinationIndex = -1;  // -1: never taken
  bool usable = false;        // a destination, conditions that can hold, and a condition or exit time

  static void Reflect(TypeBuilder<AnimatorStateTransition>& t);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> motion;  // none: an empty state one second long
  float speed = 1.0f;
  std::vector<AnimatorStateTransition> transitions;

  static void Reflect(TypeBuilder<AnimatorState>& t);
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  int defaultStateIndex = -1;

  static void Reflect(TypeBuilder<AnimatorControllerLayer>& t);
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  static std::shared_ptr<AnimatorController> Make(std::vector<AnimatorControllerParameter> parameters,
                                                  std::vector<AnimatorControllerLayer> layers);

  const std::vector<AnimatorControllerParameter>& parameters() const { return parameterList; }
  const std::vector<AnimatorControllerLayer>& layers() const { return layerList; }
  int FindParameter(std::string_view name) const;
  int FindState(int layer, std::string_view stateName) const;
  // A layer by name; -1 when there is none.
  int FindLayer(std::string_view layerName) const;

  const AnimatorController* StateMachine() const override { return this; }
  const AnimationClip* Resolve(const AnimationClip* original) const override { return original; }
  unsigned Version() const override { return 0; }

  void OnLoaded() override;
  static void Reflect(TypeBuilder<AnimatorController>& t);

 private:
  void Check(AnimatorStateTransition& transition, const AnimatorControllerLayer& layer, int layerIndex,
             std::string_view from);

  std::vector<AnimatorControllerParameter> parameterList;
  std::vector<AnimatorControllerLayer> layerList;
  std::map<std::string, int, std::less<>> parameterIndex;
  std::vector<std::map<std::string, int, std::less<>>> stateIndex;  // per layer
};

}  // namespace Engine
