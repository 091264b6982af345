#pragma once
// The off-mesh link an agent stands on: its two ends in the direction of travel, its area and
// the link component it comes from. `valid` is false when the agent is on no link.
#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace Engine {

class OffMeshLink;

enum class OffMeshLinkType { LinkTypeManual, LinkTypeDropDown, LinkTypeJumpAcross };

struct OffMeshLinkData {
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  int area = 0;
  Ref<OffMeshLink> offMeshLink;
  OffMeshLinkType linkType = OffMeshLinkType::LinkTypeManual;
  bool activated = false;
  bool valid = false;
};

}  // namespace Engine
