#pragma once
// Copies a template (a prefab file or a live object) into the scene and wakes the copy. Each call
// opens its own construction scope: inside an outer one (a scene build, an injecting factory) the
// copy wakes when the outer scope ends. The copy goes under `parent` (in its scene), or at the
// root of the active scene, and is named like the original with "(Clone)" appended.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class GameObject;
class ObjectTemplate;
class Transform;

// The copy keeps the template's local pose.
GameObject& Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
// The copy is placed at a world position and rotation.
GameObject& Instantiate(const ObjectTemplate& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);
// A copy of a live object: without a parent at the original's world pose, under one at its local pose.
GameObject& Instantiate(GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

}  // namespace Engine
