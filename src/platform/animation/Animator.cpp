/*
 * Runs a controller's state machine: parameter values, and for each layer a current state, an
 * optional next state and their clocks. Rebind builds all this from the controller, the setters
 * and Play or CrossFade change it, and Update advances each layer, sends the clip events passed
 * and may start a transition. Event handlers run inside Update and may call back in, so jumps and
 * rebinds raise `generation`, which is compared after each event. The values follow the order of
 * the machine's parameters, and the cached clips that of its layers and states.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

BRASK_REGISTER_ENUM(AnimatorUpdateMode, {{"Normal", AnimatorUpdateMode::Normal},
                                         {"AnimatePhysics", AnimatorUpdateMode::AnimatePhysics},
                                         {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("runtimeAnimatorController", &Animator::controller)
      .Field("speed", &Animator::speedValue)
      .Field("updateMode", &Animator::mode)
      .Field("keepAnimatorStateOnDisable", &Animator::keepStateOnDisable);
}
BRASK_REGISTER_COMPONENT(Animator);

namespace {
using ParamType = AnimatorControllerParameterType;
// Indexed by the integer value of the parameter type, so the order here must match the enum.
constexpr const char* TypeNames[] = {"Float", "Int", "Bool", "Trigger"};
}  // namespace

Animator::~Animator() {
  if (system) system->Remove(*this);
}

void Animator::Awake() { Rebind(); }

void Animator::OnEnable() {
  if (auto* s = AnimatorSystem::Find()) s->Add(*this);
}

void Animator::OnDisable() {
  if (system) system->Remove(*this);
  // Unless state is kept, disabling puts parameters back to their defaults and layers back to
  // their default states, ready for the next enabling.
  if (!keepStateOnDisable) Rebind();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value) {
  controller = std::move(value);
  Rebind();
}

// Drops all runtime state and builds it again. Raising `generation` first makes an event pass that
// is under way stop before it uses layers that no longer exist. `bound` is the controller this
// state was built from, held apart from the assignable `controller`.
void Animator::Rebind() {
  ++generation;
  bound = controller;
  machine = bound ? bound->StateMachine() : nullptr;
  values.clear();
  dampVelocity.clear();
  layers.clear();
  clips.clear();
  if (!machine) return;
  for (const auto& p : machine->parameters()) {
    Value v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset whatever its authored default says.
    v.b = p.type == ParamType::Trigger ? false : p.defaultBool;
    values.push_back(v);
  }
  dampVelocity.assign(values.size(), 0.0f);
  layers.resize(machine->layers().size());
  clipsVersion = bound->Version() + 1;  // forces the first read
  RefreshClips();
  // RefreshClips ran before the default states were chosen, so each layer's clip is looked up
  // again here.
  for (size_t i = 0; i < layers.size(); ++i) {
    const auto& authored = machine->layers()[i];
    Layer& l = layers[i];
    l.weight = i == 0 ? 1.0f : authored.defaultWeight;
    l.state = authored.defaultStateIndex;
    l.clip = ClipOf(static_cast<int>(i), l.state);
  }
}

// Resolves the clip of every state again when the controller's version has changed, then repoints
// the layers. Clocks are kept in seconds, so 1 s into a 2 s clip is 0.5 of the way, but 0.25 once
// a 4 s clip takes its place.
void Animator::RefreshClips() {
  if (!machine || bound->Version() == clipsVersion) return;
  clipsVersion = bound->Version();
  clips.resize(machine->layers().size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const auto& states = machine->layers()[i].states;
    clips[i].resize(states.size());
    for (size_t s = 0; s < states.size(); ++s) clips[i][s] = bound->Resolve(states[s].motion.get());
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    layers[i].clip = ClipOf(static_cast<int>(i), layers[i].state);
    layers[i].nextClip = ClipOf(static_cast<int>(i), layers[i].next);
  }
}

// ---------------------------------------------------------------------------------------------
// Parameters

void Animator::Report(std::string_view key, const std::string& message) const {
  // One warning per key for this animator. Parameter problems use the bare name as key, so a
  // second operation misusing the same name stays silent.
  for (const auto& r : reported)
    if (r == key) return;
  reported.emplace_back(key);
  Debug::LogWarning(message);
}

// The gate for all parameter access: answers the index only when the name exists with exactly the
// asked type, otherwise reports and answers -1. Nothing is converted, so GetFloat on an Int
// parameter gives 0.
int Animator::Parameter(std::string_view name, int type, const char* operation) const {
  const int index = machine ? machine->FindParameter(name) : -1;
  if (index < 0) {
    Report(name, fmt::format("Animator on '{}': {}: parameter '{}' does not exist", Name(), operation, name));
    return -1;
  }
  const auto actual = static_cast<int>(machine->parameters()[static_cast<size_t>(index)].type);
  if (actual != type) {
    Report(name, fmt::format("Animator on '{}': {}: parameter '{}' is a {}, not a {}", Name(), operation, name,
                             TypeNames[actual], TypeNames[type]));
    return -1;
  }
  return index;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, static_cast<int>(ParamType::Float), "SetFloat");
  if (i < 0) return;
  values[static_cast<size_t>(i)].f = value;
  // Forgets the damping speed, so a later damped call starts from rest instead of carrying on an
  // old motion.
  dampVelocity[static_cast<size_t>(i)] = 0.0f;
}

void Animator::SetFloat(std::string_view name, float target, float dampTime, float deltaTime) {
  const int i = Parameter(name, static_cast<int>(ParamType::Float), "SetFloat");
  if (i < 0) return;
  float& current = values[static_cast<size_t>(i)].f;
  float& velocity = dampVelocity[static_cast<size_t>(i)];
  // No damping time means a jump to the target; a zero or negative step with damping leaves both
  // value and velocity alone.
  if (dampTime <= 0.0f || deltaTime <= 0.0f) {
    if (dampTime <= 0.0f) {
      current = target;
      velocity = 0.0f;
    }
    return;
  }
  // The critically damped spring of SmoothDamp, without a speed limit.
  const float omega = 2.0f / dampTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Landing on the target and dropping the velocity keeps the value from swinging around it.
  if ((target - current > 0.0f) == (output > target)) {  // overshot
    output = target;
    velocity = 0.0f;
  }
  current = output;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(ParamType::Float), "GetFloat");
  return i < 0 ? 0.0f : values[static_cast<size_t>(i)].f;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, static_cast<int>(ParamType::Bool), "SetBool");
  if (i >= 0) values[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(ParamType::Bool), "GetBool");
  return i >= 0 && values[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, static_cast<int>(ParamType::Int), "SetInteger");
  if (i >= 0) values[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(ParamType::Int), "GetInteger");
  return i < 0 ? 0 : values[static_cast<size_t>(i)].i;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "SetTrigger");
  // Triggers share the boolean slot and stay set until a transition that tests them is taken, or
  // until a reset or rebind.
  if (i >= 0) values[static_cast<size_t>(i)].b = true;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "IsTriggerSet");
  return i >= 0 && values[static_cast<size_t>(i)].b;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, static_cast<int>(ParamType::Trigger), "ResetTrigger");
  if (i >= 0) values[static_cast<size_t>(i)].b = false;
}

// ---------------------------------------------------------------------------------------------
// States

bool Animator::ValidLayer(int layer, const char* operation) const {
  if (layer >= 0 && layer < static_cast<int>(layers.size())) return true;
  Report(fmt::format("layer {}", layer),
         fmt::format("Animator on '{}': {}: invalid layer index {}", Name(), operation, layer));
  return false;
}

// Finds the layer that holds a state. A negative layer searches them all in order and the first
// match wins; an explicit one must hold the state itself. Answers -1 after a report, so callers
// can use the result as an index once it is not negative.
int Animator::StateLayer(std::string_view stateName, int layer, const char* operation) const {
  if (!machine) {
    Report("no controller", fmt::format("Animator on '{}': {}: there is no controller", Name(), operation));
    return -1;
  }
  if (layer < 0) {
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
      if (machine->FindState(i, stateName) >= 0) return i;
  } else if (ValidLayer(layer, operation) && machine->FindState(layer, stateName) >= 0) {
    return layer;
  } else if (layer >= static_cast<int>(layers.size())) {
    // ValidLayer has already reported this index, so the missing state is not reported as well.
    return -1;
  }
  Report(stateName, fmt::format("Animator on '{}': {}: state '{}' could not be found", Name(), operation, stateName));
  return -1;
}

const AnimationClip* Animator::ClipOf(int layer, int state) const {
  // A layer without a current or next state carries a negative index and gets null here, so
  // callers need no check of their own.
  if (layer < 0 || state < 0 || layer >= static_cast<int>(clips.size())) return nullptr;
  const auto& list = clips[static_cast<size_t>(layer)];
  return state < static_cast<int>(list.size()) ? list[static_cast<size_t>(state)] : nullptr;
}

// A state without a clip lasts one second.
float Animator::Span(const AnimationClip* clip) const { return clip ? clip->Length() : 1.0f; }

// Has no range check: callers must pass a layer and state known to exist.
float Animator::StateSpeed(int layer, int state) const {
  return machine->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].speed;
}

// Progress in clip lengths, not wrapped for loops: 3 s into a 1.2 s clip is 2.5, halfway through
// the third round. A clip of no length is at 0 until its clock moves forward and at 1 after that.
double Animator::Normalized(const Layer& l, bool next) const {
  const float span = Span(next ? l.nextClip : l.clip);
  const double time = next ? l.nextTime : l.time;
  if (span <= 0.0f) return time > 0.0 ? 1.0 : 0.0;
  return time / span;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int li = StateLayer(stateName, layer, "Play");
  if (li < 0) return;
  const int state = machine->FindState(li, stateName);
  Layer& l = layers[static_cast<size_t>(li)];
  // Asking for the state already playing, with no time given, changes nothing, so game code may
  // call this every frame without restarting it. During a blend it does restart the state and
  // drops the blend.
  if (normalizedTime == KeepTime && l.state == state && l.next < 0) return;
  ++generation;
  l.state = state;
  l.clip = ClipOf(li, state);
  // The clock is set directly, so events before the start point are not sent: 0.5 in a 2 s clip
  // starts at 1 s.
  l.time = (normalizedTime == KeepTime ? 0.0 : normalizedTime) * Span(l.clip);
  l.next = -1;
  l.nextClip = nullptr;
}

void Animator::PlayInFixedTime(std::string_view stateName, int layer, float fixedTime) {
  const int li = StateLayer(stateName, layer, "PlayInFixedTime");
  if (li < 0) return;
  const int state = machine->FindState(li, stateName);
  const float span = Span(ClipOf(li, state));
  // Passes the layer found, not the one asked for, so Play works on the same layer whose clip gave
  // the span.
  Play(stateName, li, fixedTime == KeepTime ? KeepTime : (span > 0.0f ? fixedTime / span : 0.0f));
}

void Animator::StartCrossFade(int li, int state, float seconds, double startTime) {
  ++generation;
  Layer& l = layers[static_cast<size_t>(li)];
  // Interrupting a blend continues from whichever side shows more.
  if (l.next >= 0 && l.duration > 0.0f && l.elapsed >= 0.5f * l.duration) {
    l.state = l.next;
    l.time = l.nextTime;
    l.clip = l.nextClip;
  }
  l.next = state;
  l.nextClip = ClipOf(li, state);
  l.nextTime = startTime;
  l.duration = std::max(0.0f, seconds);
  l.elapsed = 0.0f;
  // A blend of no length is finished on the spot, so the layer never shows as being in transition
  // for it.
  if (l.duration <= 0.0f) {
    l.state = l.next;
    l.time = l.nextTime;
    l.clip = l.nextClip;
    l.next = -1;
    l.nextClip = nullptr;
  }
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedOffset) {
  const int li = StateLayer(stateName, layer, "CrossFade");
  if (li < 0) return;
  const int state = machine->FindState(li, stateName);
  const Layer& l = layers[static_cast<size_t>(li)];
  // The duration is a fraction of the source clip and the offset a fraction of the destination
  // clip: 0.25 from a 2 s clip blends for 0.5 s. A layer with no source state gets no blend time
  // and switches at once.
  const float sourceSpan = l.state >= 0 ? Span(l.clip) : 0.0f;
  const float offset = normalizedOffset == KeepTime ? 0.0f : normalizedOffset;
  StartCrossFade(li, state, normalizedDuration * sourceSpan, offset * Span(ClipOf(li, state)));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float fixedOffset) {
  const int li = StateLayer(stateName, layer, "CrossFadeInFixedTime");
  if (li < 0) return;
  StartCrossFade(li, machine->FindState(li, stateName), seconds, fixedOffset == KeepTime ? 0.0 : fixedOffset);
}

AnimatorStateInfo Animator::Info(int layer, bool next) const {
  AnimatorStateInfo info;
  if (!ValidLayer(layer, next ? "GetNextAnimatorStateInfo" : "GetCurrentAnimatorStateInfo")) return info;
  const Layer& l = layers[static_cast<size_t>(layer)];
  const int state = next ? l.next : l.state;
  // No state on that side is an ordinary answer, given as default info without a warning.
  if (state < 0) return info;
  const auto& authored = machine->layers()[static_cast<size_t>(layer)];
  const AnimationClip* clip = next ? l.nextClip : l.clip;
  const float stateSpeed = authored.states[static_cast<size_t>(state)].speed;
  info.stateName = authored.states[static_cast<size_t>(state)].name;
  info.layerName = authored.name;
  info.normalizedTime = static_cast<float>(Normalized(l, next));
  info.speed = stateSpeed;
  // The length as played: a 2 s clip at speed 2 reports 1 s. The sign is dropped, and a speed of 0
  // reports the plain clip length rather than dividing by it.
  info.length = Span(clip) / (stateSpeed != 0.0f ? std::fabs(stateSpeed) : 1.0f);
  info.loop = clip && clip->IsLooping();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return Info(layer, false); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const { return Info(layer, true); }

bool Animator::IsInTransition(int layer) const {
  return ValidLayer(layer, "IsInTransition") && layers[static_cast<size_t>(layer)].next >= 0;
}

float Animator::GetTransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0.0f;
  const Layer& l = layers[static_cast<size_t>(layer)];
  return l.duration > 0.0f ? std::min(1.0f, l.elapsed / l.duration) : 1.0f;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  // A question, so unlike StateLayer it does not warn when the state is missing.
  return machine && machine->FindState(layer, stateName) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  if (!ValidLayer(layer, "GetLayerName")) return {};
  return machine->layers()[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const { return machine ? machine->FindLayer(layerName) : -1; }

float Animator::GetLayerWeight(int layer) const {
  return ValidLayer(layer, "GetLayerWeight") ? layers[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer, "SetLayerWeight")) return;
  // The base layer always weighs 1: it is what the other layers blend over.
  if (layer > 0) layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Playback

bool Animator::Holds(const AnimatorStateTransition& transition) const {
  using M = AnimatorConditionMode;
  // All conditions must hold. An empty list holds too, which leaves the exit time alone to decide.
  for (const auto& c : transition.conditions) {
    // A condition with no parameter index can never hold. Take relies on this, as it indexes the
    // same conditions without a check.
    if (c.parameterIndex < 0) return false;
    const Value& v = values[static_cast<size_t>(c.parameterIndex)];
    const bool isInt = machine->parameters()[static_cast<size_t>(c.parameterIndex)].type == ParamType::Int;
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case M::If: holds = v.b; break;
      case M::IfNot: holds = !v.b; break;
      case M::Greater: holds = number > c.threshold; break;
      case M::Less: holds = number < c.threshold; break;
      case M::Equals: holds = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case M::NotEqual: holds = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!holds) return false;
  }
  return true;
}

// Tells whether the step from `before` to `after`, in clip lengths, allows the transition to
// leave.
bool Animator::ExitReached(const AnimatorStateTransition& t, double before, double after, bool loop) const {
  if (!t.hasExitTime) return true;
  const double exit = t.exitTime;
  // With exit 0.75 and a step from 1.6 to 1.8, k is floor(0.85) + 1 = 1 and the exit at 1.75 is
  // reached. From 1.8 to 2.0, k is 2 and the next chance is 2.75. A condition that turns true just
  // after the exit thus waits for the next round.
  if (loop && exit < 1.0) {
    // Below 1 the exit time comes back on every loop: the first one after `before`.
    const double k = std::max(0.0, std::floor(before - exit) + 1.0);
    return k + exit <= after + 1e-9;
  }
  // Here only the end of the step counts, so once passed the exit stays open for conditions that
  // turn true later. The small margin absorbs rounding.
  return after + 1e-9 >= exit;
}

void Animator::Take(int li, const AnimatorStateTransition& t) {
  // Triggers are consumed by the transition that tests them.
  for (const auto& c : t.conditions)
    if (machine->parameters()[static_cast<size_t>(c.parameterIndex)].type == ParamType::Trigger)
      values[static_cast<size_t>(c.parameterIndex)].b = false;
  const Layer& l = layers[static_cast<size_t>(li)];
  // A duration that is not fixed is a fraction of the clip being left, while the offset below is a
  // fraction of the destination clip.
  const float seconds = t.hasFixedDuration ? t.duration : t.duration * Span(l.clip);
  StartCrossFade(li, t.destinationIndex, seconds, t.offset * Span(ClipOf(li, t.destinationIndex)));
}

// Moves a clock and sends the events it passes. Answers false when a handler jumped, rebound or
// destroyed the animator; the caller must then return without touching the layer.
bool Animator::AdvanceClip(const AnimationClip* clip, double& time, double delta, unsigned start) {
  const double before = time;
  // `time` refers into a layer that a handler may destroy, so it is written before the first event
  // goes out and only the local copies are used afterwards.
  time += delta;
  // A clock that stands still or runs backwards sends no events.
  if (!clip || delta <= 0.0 || clip->Events().empty()) return true;
  const double after = time;
  const double length = clip->Length();
  GameObject& object = gameObject();
  auto fire = [&](const AnimationEvent& event) {
    if (!AnimationEvents::Send(object, event))
      Report(event.functionName, fmt::format("'{}' AnimationEvent '{}' on animation '{}' has no receiver! Are you "
                                             "missing a component?",
                                             object.Name(), event.functionName, clip->Name()));
    return generation == start && !IsDestroyed();
  };
  // For a 1.2 s clip with an event at 0.3 s, a step from 1.1 to 1.6 starts in cycle 0, where 0.3
  // is already past, and sends it in cycle 1 at 1.5. A step longer than the clip sends the event
  // once for each round it covers.
  if (clip->IsLooping() && length > 0.0) {
    // Cycle by cycle, each event at its absolute time: [before, after).
    for (double cycle = std::floor(before / length); cycle * length < after; cycle += 1.0) {
      for (const auto& event : clip->Events()) {
        const double at = cycle * length + event.time;
        if (at >= before && at < after && event.time < length)
          if (!fire(event)) return false;
      }
    }
    return true;
  }
  for (const auto& event : clip->Events()) {
    const double at = event.time;
    // The end of a clip that does not loop is reached once and counts as crossed.
    const bool crossed = (at >= before && at < after) || (at >= length && before < length && after >= length);
    if (crossed && !fire(event)) return false;
  }
  return true;
}

void Animator::UpdateLayer(int li, float delta, unsigned start) {
  const bool blending = layers[static_cast<size_t>(li)].next >= 0;
  // An upper layer of no weight keeps its clocks running and still tests transitions, but sends no
  // events.
  const bool silent = li > 0 && layers[static_cast<size_t>(li)].weight <= 0.0f;
  {
    Layer& l = layers[static_cast<size_t>(li)];
    if (l.state < 0) return;
  }
  // Taken before the clock moves, because ExitReached needs both ends of the step.
  const double before = Normalized(layers[static_cast<size_t>(li)], false);
  {
    Layer& l = layers[static_cast<size_t>(li)];
    // Each side of a blend advances at its own state's speed: a delta of 0.1 at speed 2 moves the
    // clock by 0.2 s.
    const double step = static_cast<double>(delta) * StateSpeed(li, l.state);
    if (silent) l.time += step;
    else if (!AdvanceClip(l.clip, l.time, step, start)) return;
  }
  if (blending) {
    Layer& l = layers[static_cast<size_t>(li)];
    const double step = static_cast<double>(delta) * StateSpeed(li, l.next);
    if (silent) l.nextTime += step;
    else if (!AdvanceClip(l.nextClip, l.nextTime, step, start)) return;
    Layer& m = layers[static_cast<size_t>(li)];
    // Blend time ignores the state speeds and the sign of delta, so a blend also finishes when the
    // animator plays backwards.
    m.elapsed += std::fabs(delta);
    if (m.elapsed + 1e-6f >= m.duration) {
      m.state = m.next;
      m.time = m.nextTime;
      m.clip = m.nextClip;
      m.next = -1;
      m.nextClip = nullptr;
    }
    // Transitions are not tested during a blend, not even in the pass that ends it; only a call
    // such as Play or CrossFade can interrupt one.
    return;
  }
  const Layer& l = layers[static_cast<size_t>(li)];
  const double after = Normalized(l, false);
  const bool loop = l.clip && l.clip->IsLooping();
  const auto& authored = machine->layers()[static_cast<size_t>(li)];
  // Transitions from any state go before the state's own, in authored order. The first that passes
  // is taken, so a layer starts at most one per update.
  for (const auto& t : authored.anyStateTransitions) {
    if (!t.usable || (!t.canTransitionToSelf && t.destinationIndex == l.state)) continue;
    if (Holds(t) && ExitReached(t, before, after, loop)) return Take(li, t);
  }
  for (const auto& t : authored.states[static_cast<size_t>(l.state)].transitions) {
    if (t.usable && Holds(t) && ExitReached(t, before, after, loop)) return Take(li, t);
  }
}

void Animator::Update(float deltaTime) {
  if (!machine) return;
  // Held for the pass: a handler may swap the controller away.
  std::shared_ptr<RuntimeAnimatorController> keep = bound;
  // Done before any layer moves, so the whole pass uses the clips of the controller's present
  // version.
  RefreshClips();
  const float delta = deltaTime * speedValue;
  for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
    // A handler's jump ends its own layer's pass; a swap or a destroy ends them all.
    UpdateLayer(i, delta, generation);
    if (bound != keep || IsDestroyed()) return;
  }
}

}  // namespace Engine
