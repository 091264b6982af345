#pragma once
// The reset components: each one restores one part of its object when the object's Resetable
// resets it. Values are recorded once, when the component's object is created.
#include <memory>

#include <glm/glm.hpp>

#include "interaction/resetables/IOnReset.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class MeshRenderer;
class Material;
}  // namespace Engine

namespace Orvalis::Game::Interaction::Resetables {

class OnReset : public Engine::Component, public IOnReset {
 public:
  static void Reflect(Engine::TypeBuilder<OnReset>&) {}
};

// Kills the tweens moving the object (its own when unset), then puts back the recorded position
// and rotation: local values by default, world values otherwise.
class SetPositionAndRotationOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<SetPositionAndRotationOnReset>& t);
  void DOReset() override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::GameObject> objectToResetTransform;  // authored
  bool localTransform = true;                              // authored
  glm::vec3 initialPosition{0.0f};
  glm::vec3 initialRotation{0.0f};
};

// Gives the renderer (its own mesh renderer when unset) back the shared material it had when
// created; nothing without a renderer or a material.
class SetDefaultMaterialOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<SetDefaultMaterialOnReset>& t);
  void DOReset() override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::MeshRenderer> meshRenderer;  // authored
  std::shared_ptr<Engine::Material> defaultMaterial;
};

// Writes the object's interactable's Enabled (false by default).
class EnableInteractableOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnReset>& t);
  void DOReset() override;

 private:
  bool enabledInteractableOnReset = false;  // authored
};

// Switches the object's first collider on.
class EnableColliderOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<EnableColliderOnReset>&) {}
  void DOReset() override;
};

// Sets an object active or inactive (inactive by default).
class EnableOrDisableObjectOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<EnableOrDisableObjectOnReset>& t);
  void DOReset() override;

 private:
  Engine::Ref<Engine::GameObject> objectToEnableOrDisable;  // authored
  bool enableObject = false;                                // authored
};

// Lets the object's once-only noise triggers act again.
class DoneSettableOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<DoneSettableOnReset>&) {}
  void DOReset() override;
};

// Puts the object's hold progress display back at its start.
class ProgressOnHoldTimeInteractionOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<ProgressOnHoldTimeInteractionOnReset>&) {}
  void DOReset() override;
};

// Puts the object's timed interaction back at its start.
class InteractWithTimeOnReset final : public OnReset {
 public:
  static void Reflect(Engine::TypeBuilder<InteractWithTimeOnReset>&) {}
  void DOReset() override;
};

}  // namespace Orvalis::Game::Interaction::Resetables
