/*
 * Keeps the authored shape and carving fields of an obstacle within usable ranges and joins the
 * component to the navigation system while it is enabled. A setter that changes the outline or the
 * carving flag cuts nothing itself: it raises shapeDirty, and NavigationSystem::UpdateObstacles
 * cuts the hole later, so several edits in one frame cost one carve. The system's Register and
 * Unregister set and clear the system pointer; null means not registered.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/navigation/FieldChecks.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using NavChecks::Rule;

// Covers an obstacle destroyed while still registered, which would leave a dangling pointer in the
// system's list. After OnDisable the pointer is null and nothing happens.
NavMeshObstacle::~NavMeshObstacle() {
  if (system) system->Unregister(*this);
}

void NavMeshObstacle::Awake() {
  // A fresh instance supplies the fallbacks, so they cannot drift from the initialisers in the
  // header.
  const NavMeshObstacle defaults;
  for (int axis = 0; axis < 3; ++axis) {
    static const char* const names[] = {"size.x", "size.y", "size.z"};
    size[axis] = NavChecks::Checked(Name(), names[axis], size[axis], Rule::NonNegative, defaults.size[axis]);
    center[axis] = NavChecks::Checked(Name(), "center", center[axis], Rule::Finite, 0.0f);
  }
  radius = NavChecks::Checked(Name(), "radius", radius, Rule::NonNegative, defaults.radius);
  height = NavChecks::Checked(Name(), "height", height, Rule::NonNegative, defaults.height);
  carvingMoveThreshold = NavChecks::Checked(Name(), "carvingMoveThreshold", carvingMoveThreshold, Rule::NonNegative,
                                            defaults.carvingMoveThreshold);
  carvingTimeToStationary = NavChecks::Checked(Name(), "carvingTimeToStationary", carvingTimeToStationary,
                                               Rule::NonNegative, defaults.carvingTimeToStationary);
}

void NavMeshObstacle::OnEnable() {
  // With no system running this does nothing; the NavigationSystem constructor collects obstacles
  // that were enabled before it.
  if (NavigationSystem* current = NavigationSystem::Current()) current->Register(*this);
}

void NavMeshObstacle::OnDisable() {
  if (system) system->Unregister(*this);
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape value) {
  shape = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetCenter(glm::vec3 value) {
  // The vector is taken whole or not at all: one refused axis returns before the assignment.
  for (int axis = 0; axis < 3; ++axis)
    if (!NavChecks::Accept(Name(), "center", value[axis], Rule::Finite, center[axis])) return;
  center = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetSize(glm::vec3 value) {
  for (int axis = 0; axis < 3; ++axis)
    if (!NavChecks::Accept(Name(), "size", value[axis], Rule::NonNegative, size[axis])) return;
  size = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetRadius(float value) {
  if (!NavChecks::Accept(Name(), "radius", value, Rule::NonNegative, radius)) return;
  radius = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetHeight(float value) {
  if (!NavChecks::Accept(Name(), "height", value, Rule::NonNegative, height)) return;
  height = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetCarving(bool value) {
  // Setting the same value again must not raise shapeDirty, or the hole would be cut anew for
  // nothing.
  if (value == carving) return;
  carving = value;
  shapeDirty = true;
}

void NavMeshObstacle::SetCarvingMoveThreshold(float value) {
  // The outline stays the same, so shapeDirty is left alone; UpdateObstacles reads the threshold
  // afresh.
  if (NavChecks::Accept(Name(), "carvingMoveThreshold", value, Rule::NonNegative, carvingMoveThreshold))
    carvingMoveThreshold = value;
}

void NavMeshObstacle::SetCarvingTimeToStationary(float value) {
  if (NavChecks::Accept(Name(), "carvingTimeToStationary", value, Rule::NonNegative, carvingTimeToStationary))
    carvingTimeToStationary = value;
}


void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("carving", &NavMeshObstacle::carving)
      .Field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary)
      .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold)
      .Field("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary);
}

BRASK_REGISTER_COMPONENT(NavMeshObstacle);
BRASK_REGISTER_ENUM(NavMeshObstacleShape,
                    {{"Capsule", NavMeshObstacleShape::Capsule}, {"Box", NavMeshObstacleShape::Box}});

}  // namespace Engine
