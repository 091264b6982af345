#pragma once
// Plays a controller's state machine on its object: parameters, one current state per layer,
// transitions and cross-fades, and the animation events of the clips played, delivered to the
// object's components (AnimationEvents, IAnimationEventReceiver) once per crossing of their time,
// in time order, on every loop. The AnimatorSystem advances it each frame by the game-time delta
// (or the real one with updateMode UnscaledTime, or in fixed steps with AnimatePhysics).
//
// Play and CrossFade take effect at once, so the state info reads the new state straight away.
// Unknown parameter, state and layer names, and parameters of another type, are reported on the
// developer log (once per name) and ignored; getters then answer the type's default. Setting the
// controller, Rebind, and disabling (unless keepAnimatorStateOnDisable) return every layer to its
// default state and every parameter to its default.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/RuntimeAnimatorController.h"
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AnimationClip;
class AnimatorController;
class AnimatorSystem;
struct AnimatorStateTransition;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator final : public Component {
 public:
  static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

  ~Animator() override;

  const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller; }
  void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> value);
  bool isInitialized() const { return machine != nullptr; }

  float speed() const { return speedValue; }
  void SetSpeed(float value) { speedValue = value; }
  AnimatorUpdateMode updateMode() const { return mode; }
  void SetUpdateMode(AnimatorUpdateMode value) { mode = value; }
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable; }
  void SetKeepAnimatorStateOnDisable(bool value) { keepStateOnDisable = value; }

  // Parameters.
  void SetFloat(std::string_view name, float value);
  // Moves the parameter toward `value` as a critically damped spring reaching it in about dampTime.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Whether the trigger is set and not yet consumed (for tools and tests).
  bool IsTriggerSet(std::string_view name) const;
  bool IsParameterControlledByCurve(std::string_view) const { return false; }
  int parameterCount() const { return static_cast<int>(values.size()); }

  // States. layer -1: the first layer that has the state.
  // Playing the current state with KeepTime keeps its time; otherwise it starts at normalizedTime (0).
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
  void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = KeepTime);
  // Blends from the current state into the named one over a fraction of the current state's length.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = KeepTime);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state being blended into; an invalid info when the layer is not in transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // 0 to 1 while in transition.
  float GetTransitionProgress(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;

  int layerCount() const { return static_cast<int>(layers.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Back to the default states and parameter values.
  void Rebind();
  // Advances by deltaTime seconds (the system calls it; tests and scripted playback may too).
  void Update(float deltaTime);

  static void Reflect(TypeBuilder<Animator>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimatorSystem;

  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Layer {
    int state = -1;
    double time = 0.0;  // clip seconds since the state was entered, not wrapped
    const AnimationClip* clip = nullptr;
    int next = -1;
    double nextTime = 0.0;
    const AnimationClip* nextClip = nullptr;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float weight = 1.0f;
  };

  int Parameter(std::string_view name, int type, const char* operation) const;
  void Report(std::string_view key, const std::string& message) const;
  int StateLayer(std::string_view stateName, int layer, const char* operation) const;
  bool ValidLayer(int layer, const char* operation) const;
  const AnimationClip* ClipOf(int layer, int state) const;
  float Span(const AnimationClip* clip) const;
  float StateSpeed(int layer, int state) const;
  double Normalized(const Layer& l, bool next) const;
  AnimatorStateInfo Info(int layer, bool next) const;
  void RefreshClips();
  void StartCrossFade(int layer, int state, float seconds, double startTime);
  bool AdvanceClip(const AnimationClip* clip, double& time, double delta, unsigned generationAtStart);
  bool Holds(const AnimatorStateTransition& transition) const;
  bool ExitReached(const AnimatorStateTransition& transition, double before, double after, bool loop) const;
  void Take(int layer, const AnimatorStateTransition& transition);
  void UpdateLayer(int index, float delta, unsigned generationAtStart);

  // Authored fields.
  std::shared_ptr<RuntimeAnimatorController> controller;
  float speedValue = 1.0f;
  AnimatorUpdateMode mode = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable = false;

  std::shared_ptr<RuntimeAnimatorController> bound;  // what the layers were built from
  const AnimatorController* machine = nullptr;
  unsigned clipsVersion = 0;
  std::vector<Value> values;
  std::vector<float> dampVelocity;
  std::vector<Layer> layers;
  std::vector<std::vector<const AnimationClip*>> clips;  // per layer and state, after overrides
  unsigned generation = 0;  // bumped by every jump, so an event handler's jump ends the pass
  mutable std::vector<std::string> reported;
  AnimatorSystem* system = nullptr;
  int systemIndex = -1;
};

}  // namespace Engine
