/*
 * Declares a family of small components that share one entry point, ShowConditionFeedback,
 * inherited from ConditionToInteractEffect. Their data comes from two sources: authored fields
 * named in Reflect, and service pointers that start as null and are filled by Inject. Scene
 * objects are held as Refs, which don't keep their targets alive and may be empty when the
 * feedback runs. Apart from the two text effects, which remember whether they are done, the
 * effects keep no record of earlier requests.
 */
#pragma once
// The feedback components played together when the condition beside them is unmet. All complete
// at once unless said: the interaction effect awaits a second request, the light waits 200 ms of
// game time before giving the normal material back, the shake and the move wait for their tweens,
// the texts wait for the message.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/services/NoiseIntensity.h"
#include "interaction/conditions/ConditionToInteractBasic.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace Engine {
// Declarations are enough here, since these types appear only behind pointers, Refs and
// shared_ptr. The source file includes the headers of those whose members it calls.
class Material;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
class INoiseManager;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class Interactable;

// Achieves one event by name; the event is looked up at each request, so nothing about it is
// cached here.
class ConditionToInteractAchieveEventEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractAchieveEventEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::string achieveEventName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// Takes back one event by name. With the achieving effect it can switch an event on and off from
// different conditions.
class ConditionToInteractFailEventEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractFailEventEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::string failEventName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// Has no Inject of its own, because its only dependency is the authored object.
class ConditionToInteractActiveObjectEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractActiveObjectEffect>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
};

// Makes another interactable usable as a consequence of the failed attempt, for example one that
// was authored as disabled.
class ConditionToInteractEnableInteractableEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractEnableInteractableEffect>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Interactable> interactable;
};

// Redirects the attempt to another interactable. The target should not lead back to this one
// through its own conditions, as each would then await the other.
class ConditionToInteractInteractionEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractInteractionEffect>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Interactable> interactable;
};

// Has no authored fields; it acts on the one player that is injected.
class ConditionToInteractDieEffect final : public ConditionToInteractEffect {
 public:
  // Left empty since there is nothing to author, but still declared like the Reflect of the other
  // effects.
  static void Reflect(Engine::TypeBuilder<ConditionToInteractDieEffect>&) {}
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Player::IPlayer* player = nullptr;  // injected
};

// Plays at this component's own transform, so the placement of its object decides where the sound
// and the noise arise.
class ConditionToInteractSoundEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractSoundEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::string audioName;
  // The default reports the lowest-key setting by name, so a louder noise has to be chosen in the
  // authored data.
  Audio::NoiseIntensity noiseIntensity = Audio::NoiseIntensity::Silence;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Audio::INoiseManager* noiseManager = nullptr;    // injected
};

// Swaps between two authored materials and doesn't touch a light source.
class ConditionToInteractLightEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractLightEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::MeshRenderer> lightObject;
  std::shared_ptr<Engine::Material> lightMaterial;
  // Should match the renderer's usual look, because this is what it wears once the flash is over.
  std::shared_ptr<Engine::Material> normalMaterial;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

// Shakes a chosen transform, which may belong to another object than this one.
class ConditionToInteractShakeEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractShakeEffect>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> transformToShake;
  // The default of zero gives no visible movement, so a strength has to be authored.
  glm::vec3 shakeStrengh{0.0f};
};

// Moves and turns a transform to a final pose. The tweens are given only the end values, so they
// start from wherever the transform is at that moment.
class ConditionToInteractMoveEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractMoveEffect>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

  // Tells callers which space the positions and rotations given to the setters are read in: the
  // parent's when true, the world's when false.
  bool LocalMovement() const { return localMovement; }
  Engine::Transform* ObjectToMoveTransform() const { return objectToMoveTransform.Get(); }
  void SetInitialPosition(glm::vec3 value) { initialPosition = value; }
  void SetInitialRotation(glm::vec3 value) { initialRotation = value; }
  // Takes effect at the next request, as the final values are read when the feedback builds its
  // tweens.
  void SetFinalPosition(glm::vec3 value) { finalPosition = value; }
  void SetFinalRotation(glm::vec3 value) { finalRotation = value; }

 private:
  Engine::Ref<Engine::Transform> objectToMoveTransform;
  glm::vec3 initialPosition{0.0f};
  glm::vec3 initialRotation{0.0f};
  glm::vec3 finalPosition{0.0f};
  glm::vec3 finalRotation{0.0f};
  // Optional: left unset, the body on this component's own object is used.
  Engine::Ref<Engine::Rigidbody> rb;
  // Shared by the rotation and the move, so both end together.
  float animDuration = 2.0f;
  bool localMovement = true;
  Engine::Ease rotateCurve = Engine::Ease::InOutSine;
  Engine::Ease movementCurve = Engine::Ease::InOutSine;
};

// Shows its text unless it is done; with doOnce it is done after the first time.
class ConditionToInteractTextEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractTextEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::string responseText;
  bool doOnce = false;
  // Stays false for good unless doOnce is set, in which case the first request turns it true.
  // Nothing here resets it.
  bool done = false;
  Views::ICanvasRoot* canvasRoot = nullptr;            // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

// One candidate message with the events it needs. Its place in the list matters, because the first
// match wins.
struct CheckableEventsConditionToText {
  // The names are joined by "and": a single event that isn't achieved rules the entry out.
  std::vector<std::string> achievedCheckableEvents;
  // A localization key and not the final text. Left empty, a match shows nothing.
  std::string message;
  static void Reflect(Engine::TypeBuilder<CheckableEventsConditionToText>& t);
};

// Shows the message of the first entry whose events are all achieved (none: nothing shows).
class ConditionToInteractByCheckableEventTextEffect final : public ConditionToInteractEffect {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractByCheckableEventTextEffect>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  // Checked from the front at each request, so the message can change as events are achieved or
  // failed.
  std::vector<CheckableEventsConditionToText> conditionsToText;
  bool doOnce = false;
  bool done = false;
  Views::ICanvasRoot* canvasRoot = nullptr;                                       // injected
  ILocalizationService* localizationService = nullptr;                             // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
