/*
 * Passes a surface's settings to the running navigation system and asks it to bake or drop the
 * mesh. The system owns the mesh; a surface may clear it just while Surface() points back at it,
 * so one whose mesh was replaced by a later bake leaves the live mesh alone.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void NavMeshSurface::OnDestroy() {
  if (NavigationSystem* system = NavigationSystem::Current(); system && system->Surface() == this) system->Clear();
}

bool NavMeshSurface::BuildNavMesh() {
  // The system may be gone already or not yet made, so the callers of Current() here test for
  // null.
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) {
    Debug::LogError(fmt::format("{}: BuildNavMesh needs a NavigationSystem; none is running", Name()));
    return false;
  }
  return system->Build(*this);
}

void NavMeshSurface::RemoveData() {
  NavigationSystem* system = NavigationSystem::Current();
  if (system && system->Surface() == this) system->Clear();
}

NavMeshBuildSettings NavMeshSurface::BuildSettings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.agentMaxClimb = agentMaxClimb;
  s.agentMaxSlope = agentMaxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.tileSize = tileSize;
  // Sanitizing works on the copy: the authored fields keep their values.
  return s.Sanitized(Name());
}

// Stores the values unchecked, as BuildSettings sanitizes them on the way out. A live mesh keeps
// its old settings until the next BuildNavMesh.
void NavMeshSurface::SetBuildSettings(const NavMeshBuildSettings& s) {
  agentRadius = s.agentRadius;
  agentHeight = s.agentHeight;
  agentMaxClimb = s.agentMaxClimb;
  agentMaxSlope = s.agentMaxSlope;
  cellSize = s.cellSize;
  cellHeight = s.cellHeight;
  tileSize = s.tileSize;
}


void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  t.Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentMaxClimb", &NavMeshSurface::agentMaxClimb)
      .Field("agentMaxSlope", &NavMeshSurface::agentMaxSlope)
      .Field("cellSize", &NavMeshSurface::cellSize)
      .Field("cellHeight", &NavMeshSurface::cellHeight)
      .Field("tileSize", &NavMeshSurface::tileSize)
      .Field("collectObjects", &NavMeshSurface::collectObjects);
}

BRASK_REGISTER_COMPONENT(NavMeshSurface);
BRASK_REGISTER_ENUM(CollectObjects, {{"All", CollectObjects::All}, {"Children", CollectObjects::Children}});

}  // namespace Engine
