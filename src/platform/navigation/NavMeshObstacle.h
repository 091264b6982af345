#pragma once
// An obstacle for agents: a box (center, size) or an upright capsule (center, radius, height) in
// its object's space. With carving on it cuts a hole in the navigation mesh, widened by the agent
// radius the mesh was baked for, so paths go around it or become partial. With
// carveOnlyStationary it carves only once it has stayed within carvingMoveThreshold of one spot
// for carvingTimeToStationary seconds (one never moved counts as resting) and stops carving as
// soon as it moves; without it the hole follows each move beyond the threshold. Disabling or
// removing it closes the hole on the next navigation update. While it cuts no hole (not carving,
// or moving) agents steer around it as around a disc as wide as its footprint.
#include <DetourTileCache.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class NavigationSystem;

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle final : public Component {
 public:
  static void Reflect(TypeBuilder<NavMeshObstacle>& t);

  ~NavMeshObstacle() override;

  NavMeshObstacleShape Shape() const { return shape; }
  void SetShape(NavMeshObstacleShape value);
  glm::vec3 Center() const { return center; }
  void SetCenter(glm::vec3 value);
  glm::vec3 Size() const { return size; }
  void SetSize(glm::vec3 value);
  float Radius() const { return radius; }
  void SetRadius(float value);
  float Height() const { return height; }
  void SetHeight(float value);
  bool Carving() const { return carving; }
  void SetCarving(bool value);
  bool CarveOnlyStationary() const { return carveOnlyStationary; }
  void SetCarveOnlyStationary(bool value) { carveOnlyStationary = value; }
  float CarvingMoveThreshold() const { return carvingMoveThreshold; }
  void SetCarvingMoveThreshold(float value);
  float CarvingTimeToStationary() const { return carvingTimeToStationary; }
  void SetCarvingTimeToStationary(float value);

  // True while a hole of this obstacle is in the mesh.
  bool IsCarved() const { return carveRef != 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  template <class>
  friend class RegistrationList;

  // Authored fields: names and defaults as the level data sees them.
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  bool carving = false;
  bool carveOnlyStationary = true;
  float carvingMoveThreshold = 0.1f;
  float carvingTimeToStationary = 0.5f;

  NavigationSystem* system = nullptr;
  int registrySlot = -1;  // in the system's list
  dtObstacleRef carveRef = 0;
  bool shapeDirty = true;       // a field changed: the hole must be cut again
  bool resting = true;          // within the threshold of `anchor` long enough
  float stillTime = 0.0f;
  glm::vec3 anchor{0.0f};       // where it settled (or was last carved)
  glm::quat anchorRotation{1.0f, 0.0f, 0.0f, 0.0f};
  int standIn = -1;  // the crowd member agents avoid while no hole is cut
  glm::vec3 lastCenter{0.0f};
  bool seen = false;
};

}  // namespace Engine
