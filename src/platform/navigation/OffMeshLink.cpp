/*
 * Holds a link's settings and passes changes on to the navigation system it is registered with.
 * Area, activation and cost go out through LinkStateChanged, ends and direction through the
 * costlier LinkShapeChanged. While `system` is null the setters only store the value, for a later
 * registration to use. Awake replaces a bad area or cost with a default, whereas their setters
 * refuse it and keep the old one.
 */
#include "platform/navigation/OffMeshLink.h"

#include "platform/core/Transform.h"
#include "platform/navigation/FieldChecks.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

// The system keeps raw pointers to links (waitingLinks), so a link destroyed while still
// registered has to take itself out first.
OffMeshLink::~OffMeshLink() {
  if (system) system->Unregister(*this);
}

void OffMeshLink::Awake() {
  if (!NavMeshAreas::IsValid(area)) {
    Debug::LogWarning(fmt::format("{}: 'area' {} is not an area number (0..31); using 0", Name(), area));
    area = 0;
  }
  if (!std::isfinite(costOverride)) {
    Debug::LogWarning(fmt::format("{}: 'costOverride' must be a finite number; using -1", Name()));
    costOverride = -1.0f;
  }
}

void OffMeshLink::OnEnable() {
  if (NavigationSystem* current = NavigationSystem::Current()) current->Register(*this);
}

void OffMeshLink::OnDisable() {
  if (system) system->Unregister(*this);
}

void OffMeshLink::SetStartTransform(Transform* value) {
  startTransform = value;
  // The change goes out even when the same Transform is set again, as it may have moved since its
  // position was last read.
  UpdatePositions();
}

void OffMeshLink::SetEndTransform(Transform* value) {
  endTransform = value;
  UpdatePositions();
}

void OffMeshLink::SetArea(int value) {
  if (!NavMeshAreas::IsValid(value)) {
    Debug::LogWarning(fmt::format("{}: 'area' {} is not an area number (0..31); keeping {}", Name(), value, area));
    return;
  }
  area = value;
  if (system) system->LinkStateChanged(*this);
}

void OffMeshLink::SetBiDirectional(bool value) {
  // An unchanged value stops here, since passing it on would build the link's tiles again for
  // nothing.
  if (value == biDirectional) return;
  biDirectional = value;
  if (system) system->LinkShapeChanged(*this);
}

void OffMeshLink::SetActivated(bool value) {
  if (value == activated) return;
  activated = value;
  if (system) system->LinkStateChanged(*this);
}

void OffMeshLink::SetCostOverride(float value) {
  if (!std::isfinite(value)) {
    Debug::LogWarning(fmt::format("{}: 'costOverride' must be a finite number; keeping {}", Name(), costOverride));
    return;
  }
  costOverride = value;
  if (system) system->LinkStateChanged(*this);
}

void OffMeshLink::UpdatePositions() {
  if (system) system->LinkShapeChanged(*this);
}

bool OffMeshLink::Occupied() const { return system && system->LinkOccupied(*this); }


void OffMeshLink::Reflect(TypeBuilder<OffMeshLink>& t) {
  t.Field("startTransform", &OffMeshLink::startTransform)
      .Field("endTransform", &OffMeshLink::endTransform)
      .Field("area", &OffMeshLink::area)
      .Field("biDirectional", &OffMeshLink::biDirectional)
      .Field("activated", &OffMeshLink::activated)
      .Field("costOverride", &OffMeshLink::costOverride)
      .Field("autoUpdatePositions", &OffMeshLink::autoUpdatePositions);
}

BRASK_REGISTER_COMPONENT(OffMeshLink);

}  // namespace Engine
