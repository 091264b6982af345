/*
 * Turns an authored state machine into one that can be followed by index. The Reflect functions
 * bind the authored fields by name, and OnLoaded then maps parameter and state names to their
 * positions and has Check resolve every transition against those maps. Mistakes in the data are
 * logged and the transition concerned is switched off, so loading carries on. The Find functions
 * read the same maps, so they answer -1 for every parameter and state until OnLoaded has run.
 * animationClips works for any kind of controller, as it goes through the virtual StateMachine and
 * Resolve.
 */
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

// These strings are the spellings used in level data, so renaming one breaks the assets that
// contain it.
BRASK_REGISTER_ENUM(AnimatorControllerParameterType, {{"Float", AnimatorControllerParameterType::Float},
                                                      {"Int", AnimatorControllerParameterType::Int},
                                                      {"Bool", AnimatorControllerParameterType::Bool},
                                                      {"Trigger", AnimatorControllerParameterType::Trigger}});
BRASK_REGISTER_ENUM(AnimatorConditionMode, {{"If", AnimatorConditionMode::If},
                                            {"IfNot", AnimatorConditionMode::IfNot},
                                            {"Greater", AnimatorConditionMode::Greater},
                                            {"Less", AnimatorConditionMode::Less},
                                            {"Equals", AnimatorConditionMode::Equals},
                                            {"NotEqual", AnimatorConditionMode::NotEqual}});

void AnimatorControllerParameter::Reflect(TypeBuilder<AnimatorControllerParameter>& t) {
  t.Field("name", &AnimatorControllerParameter::name)
      .Field("type", &AnimatorControllerParameter::type)
      .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
      .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
      .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
  t.Field("mode", &AnimatorCondition::mode)
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("threshold", &AnimatorCondition::threshold);
}

// destinationIndex and usable are left unbound because Check derives them from the authored fields
// on each load.
void AnimatorStateTransition::Reflect(TypeBuilder<AnimatorStateTransition>& t) {
  t.Field("destinationState", &AnimatorStateTransition::destinationState)
      .Field("conditions", &AnimatorStateTransition::conditions)
      .Field("duration", &AnimatorStateTransition::duration)
      .Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
      .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
      .Field("exitTime", &AnimatorStateTransition::exitTime)
      .Field("offset", &AnimatorStateTransition::offset)
      .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name)
      .Field("motion", &AnimatorState::motion)
      .Field("speed", &AnimatorState::speed)
      .Field("transitions", &AnimatorState::transitions);
}

void AnimatorControllerLayer::Reflect(TypeBuilder<AnimatorControllerLayer>& t) {
  t.Field("name", &AnimatorControllerLayer::name)
      .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
      .Field("defaultState", &AnimatorControllerLayer::defaultState)
      .Field("states", &AnimatorControllerLayer::states)
      .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("parameters", &AnimatorController::parameterList).Field("layers", &AnimatorController::layerList);
}
BRASK_REGISTER_ASSET(AnimatorController);

// Builds a controller in code instead of from data. OnLoaded has to come after both lists are
// moved in, since it builds the name maps and checks the transitions from them.
std::shared_ptr<AnimatorController> AnimatorController::Make(std::vector<AnimatorControllerParameter> parameters,
                                                             std::vector<AnimatorControllerLayer> layers) {
  auto controller = std::make_shared<AnimatorController>();
  ObjectAccess::SetSelf(*controller, controller);
  controller->parameterList = std::move(parameters);
  controller->layerList = std::move(layers);
  controller->OnLoaded();
  return controller;
}

// The map's transparent comparator lets the string_view be looked up without building a
// std::string.
int AnimatorController::FindParameter(std::string_view name) const {
  auto it = parameterIndex.find(name);
  return it == parameterIndex.end() ? -1 : it->second;
}

int AnimatorController::FindState(int layer, std::string_view stateName) const {
  // The bound is the size of stateIndex, not of layerList, so a negative, too large or not yet
  // indexed layer gives -1 instead of an out-of-range access.
  if (layer < 0 || layer >= static_cast<int>(stateIndex.size())) return -1;
  const auto& states = stateIndex[static_cast<size_t>(layer)];
  auto it = states.find(stateName);
  return it == states.end() ? -1 : it->second;
}

// Layers have no name map. The list is scanned in order, and the first of two layers with the same
// name wins.
int AnimatorController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layerList.size(); ++i)
    if (layerList[i].name == layerName) return static_cast<int>(i);
  return -1;
}

namespace {
// Tells whether a condition mode can be tested on a parameter type. Equality is for Int alone, and
// a Trigger takes only If, so IfNot on a trigger is refused.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
  using M = AnimatorConditionMode;
  using P = AnimatorControllerParameterType;
  switch (type) {
    case P::Float: return mode == M::Greater || mode == M::Less;
    case P::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    case P::Bool: return mode == M::If || mode == M::IfNot;
    case P::Trigger: return mode == M::If;
  }
  return false;
}
}  // namespace

// Resolves the names in one transition to indices and decides whether it can ever be taken. It
// needs parameterIndex and this layer's stateIndex filled first. It doesn't stop at the first
// problem, so one load reports every bad name in the transition. `from` is used only in the
// messages.
void AnimatorController::Check(AnimatorStateTransition& transition, const AnimatorControllerLayer& layer,
                               int layerIndex, std::string_view from) {
  transition.destinationIndex = FindState(layerIndex, transition.destinationState);
  // Starts from true on each call, so a repeated OnLoaded doesn't inherit the earlier verdict; the
  // steps below can only clear it.
  transition.usable = true;
  if (transition.destinationIndex < 0) {
    Debug::LogWarning(fmt::format("AnimatorController '{}': the transition from '{}' goes to '{}', which layer '{}' "
                                  "lacks; it is never taken",
                                  Name(), from, transition.destinationState, layer.name));
    transition.usable = false;
  }
  for (auto& condition : transition.conditions) {
    condition.parameterIndex = FindParameter(condition.parameter);
    if (condition.parameterIndex < 0) {
      Debug::LogWarning(fmt::format("AnimatorController '{}': a condition of the transition from '{}' names "
                                    "parameter '{}', which does not exist; it never holds",
                                    Name(), from, condition.parameter));
      // One condition that can't hold disables the whole transition, even when its other
      // conditions are fine.
      transition.usable = false;
    } else if (!ModeFits(condition.mode, parameterList[static_cast<size_t>(condition.parameterIndex)].type)) {
      Debug::LogWarning(fmt::format("AnimatorController '{}': a condition of the transition from '{}' does not fit "
                                    "the type of parameter '{}'; it never holds",
                                    Name(), from, condition.parameter));
      // The parameter exists, but its index is dropped so that a misfit condition looks the same
      // as one with an unknown parameter. For example, Equals on a Float ends with -1.
      condition.parameterIndex = -1;
      transition.usable = false;
    }
  }
  // A transition that neither waits for an exit time nor has a condition is never taken.
  if (transition.conditions.empty() && !transition.hasExitTime) transition.usable = false;
  if (transition.duration < 0.0f) transition.duration = 0.0f;
}

// Rebuilds everything derived from the authored lists, and may run again because both maps are
// reset first. The maps are filled before the second loop, since Check and the default state
// lookup search them.
void AnimatorController::OnLoaded() {
  parameterIndex.clear();
  for (size_t i = 0; i < parameterList.size(); ++i) {
    // emplace keeps the existing entry on a duplicate. With "speed", "Take", "speed" the map holds
    // speed 0 and Take 1; the third stays in parameterList, so later positions don't shift, but
    // can't be found by name.
    if (!parameterIndex.emplace(parameterList[i].name, static_cast<int>(i)).second)
      Debug::LogWarning(fmt::format("AnimatorController '{}': parameter '{}' is declared twice; the first is used",
                                    Name(), parameterList[i].name));
  }
  stateIndex.assign(layerList.size(), {});
  for (size_t l = 0; l < layerList.size(); ++l) {
    auto& layer = layerList[l];
    // Of two states with the same name in a layer, the first is the one found by name.
    for (size_t s = 0; s < layer.states.size(); ++s) stateIndex[l].emplace(layer.states[s].name, static_cast<int>(s));
  }
  for (size_t l = 0; l < layerList.size(); ++l) {
    auto& layer = layerList[l];
    const int li = static_cast<int>(l);
    for (auto& state : layer.states)
      for (auto& transition : state.transitions) Check(transition, layer, li, state.name);
    for (auto& transition : layer.anyStateTransitions) Check(transition, layer, li, "Any State");
    // The first state is the fallback, and -1 marks a layer without states. With states Idle and
    // Walk, a defaultState of "Walk" gives 1, while an empty or unknown one leaves 0.
    layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
      const int found = FindState(li, layer.defaultState);
      if (found >= 0) layer.defaultStateIndex = found;
      else
        Debug::LogWarning(fmt::format("AnimatorController '{}': layer '{}' has no default state '{}'; using its first",
                                      Name(), layer.name, layer.defaultState));
    }
  }
}

// Lists the clips the states really play, in order of first use. Without a state machine the list
// is empty.
std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  const AnimatorController* machine = StateMachine();
  if (!machine) return clips;
  for (const auto& layer : machine->layers()) {
    for (const auto& state : layer.states) {
      // Resolving comes before the duplicate test, so two motions replaced by the same clip are
      // listed once. States that resolve to no clip are skipped.
      const AnimationClip* clip = Resolve(state.motion.get());
      if (!clip) continue;
      bool seen = false;
      for (const auto& c : clips) seen = seen || c.get() == clip;
      if (!seen)
        clips.push_back(std::static_pointer_cast<AnimationClip>(
            const_cast<AnimationClip*>(clip)->shared_from_this()));
    }
  }
  return clips;
}

}  // namespace Engine
