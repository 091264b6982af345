/*
 * Holds a modifier's bake choices and checks its area number both on waking and in the setter, so
 * that the bake reads a number NavMeshAreas accepts.
 */
#include "platform/navigation/NavMeshModifier.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void NavMeshModifier::Awake() {
  if (!NavMeshAreas::IsValid(area)) {
    // Reflection binds the field directly and bypasses SetArea, so a loaded value has its check
    // here.
    Debug::LogWarning(fmt::format("{}: 'area' {} is not an area number (0..31); using 0", Name(), area));
    area = 0;
  }
}

void NavMeshModifier::SetArea(int value) {
  if (!NavMeshAreas::IsValid(value)) {
    Debug::LogWarning(fmt::format("{}: 'area' {} is not an area number (0..31); keeping {}", Name(), value, area));
    return;
  }
  area = value;
}

// The authored area is kept beneath the flag, so clearing notWalkable brings it back.
int NavMeshModifier::EffectiveArea() const { return notWalkable ? NavMeshAreas::NotWalkable : area; }


void NavMeshModifier::Reflect(TypeBuilder<NavMeshModifier>& t) {
  t.Field("area", &NavMeshModifier::area)
      .Field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild)
      .Field("notWalkable", &NavMeshModifier::notWalkable)
      .Field("applyToChildren", &NavMeshModifier::applyToChildren);
}

BRASK_REGISTER_COMPONENT(NavMeshModifier);

}  // namespace Engine
