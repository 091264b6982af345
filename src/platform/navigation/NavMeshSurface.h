#pragma once
// Carries the bake settings of a scene's navigation mesh. The navigation system bakes it when its
// scene loads; a scene built in code calls BuildNavMesh(). The geometry is that of every object
// marked by a NavMeshModifier in the loaded scenes (collectObjects All) or below this object
// (Children). One mesh is live at a time: the last one built.
#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class CollectObjects { All, Children };

class NavMeshSurface final : public Component {
 public:
  static void Reflect(TypeBuilder<NavMeshSurface>& t);

  // Bakes now; false (with the reason logged) when there is no navigation system or nothing to bake.
  bool BuildNavMesh();
  // Takes this surface's mesh out of the scene.
  void RemoveData();

  // The settings as authored, unusable values replaced (and reported).
  NavMeshBuildSettings BuildSettings() const;
  void SetBuildSettings(const NavMeshBuildSettings& settings);
  CollectObjects Collect() const { return collectObjects; }
  void SetCollect(CollectObjects value) { collectObjects = value; }

 protected:
  // Its mesh goes with it.
  void OnDestroy() override;

 private:
  // Authored fields: names and defaults as the level data sees them.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 1.0f / 6.0f;
  float cellHeight = 0.1f;
  int tileSize = 64;
  CollectObjects collectObjects = CollectObjects::All;
};

}  // namespace Engine
