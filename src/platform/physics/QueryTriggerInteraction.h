#pragma once
// Whether a query hits trigger colliders: as the world's queriesHitTriggers says (UseGlobal), never
// (Ignore) or always (Collide).
namespace Engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace Engine
