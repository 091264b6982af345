#pragma once
// What the renderers may draw this frame, kept as components enable and disable, so a frame
// gathers from these lists instead of searching the scene: mesh renderers, lights and particle
// systems register in OnEnable and leave in OnDisable (a destroyed one has been disabled first).
// One per runtime.
// Leaving takes constant time: the last entry moves into the gap, so the order is the order of
// enabling, changed only by such moves, the same in every run.
#include <cstddef>
#include <vector>

namespace Engine {

class Light;
class MeshRenderer;
class ParticleSystem;

class RenderRegistry {
 public:
  RenderRegistry() = default;
  ~RenderRegistry();
  RenderRegistry(const RenderRegistry&) = delete;
  RenderRegistry& operator=(const RenderRegistry&) = delete;

  // The running runtime's registry.
  static RenderRegistry& Current();

  const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
  const std::vector<Light*>& Lights() const { return lights; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }

  // A member of a list remembers its registry and its place there, so both leave together.
  struct Entry {
    RenderRegistry* registry = nullptr;
    std::size_t index = 0;
  };

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T& item);

  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;
};

}  // namespace Engine
