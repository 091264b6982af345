/*
 * Keeps three lists of components, with each component storing its own registry and index. Joining
 * and leaving go through two shared templates that update list and stored entry together; the
 * index must match the place in the list.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/core/RuntimeContext.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Engine {

template <class T>
void RenderRegistry::AddTo(std::vector<T*>& list, T& item) {
  Entry& entry = item.registration;
  // Adding twice changes nothing, and an item held by another registry leaves that one first.
  if (entry.registry == this) return;
  if (entry.registry) entry.registry->Remove(item);
  entry.registry = this;
  entry.index = list.size();
  list.push_back(&item);
}

template <class T>
void RenderRegistry::RemoveFrom(std::vector<T*>& list, T& item) {
  Entry& entry = item.registration;
  if (entry.registry != this) return;
  // Removing A from [A, B, C] gives [C, B] with C's index now 0. The entry is reset last, as the
  // item may itself be the last one.
  T* last = list.back();
  list[entry.index] = last;
  last->registration.index = entry.index;
  list.pop_back();
  entry = {};
}

// Components that outlive the registry must not call back into it.
RenderRegistry::~RenderRegistry() {
  for (MeshRenderer* r : renderers) r->registration = {};
  for (Light* l : lights) l->registration = {};
  for (ParticleSystem* p : particleSystems) p->registration = {};
}

RenderRegistry& RenderRegistry::Current() { return RuntimeContext::Current().Get<RenderRegistry>(); }

void RenderRegistry::Add(MeshRenderer& renderer) { AddTo(renderers, renderer); }
void RenderRegistry::Remove(MeshRenderer& renderer) { RemoveFrom(renderers, renderer); }
void RenderRegistry::Add(Light& light) { AddTo(lights, light); }
void RenderRegistry::Remove(Light& light) { RemoveFrom(lights, light); }
void RenderRegistry::Add(ParticleSystem& system) { AddTo(particleSystems, system); }
void RenderRegistry::Remove(ParticleSystem& system) { RemoveFrom(particleSystems, system); }

}  // namespace Engine
