/*
 * Keeps the cost table and the area-to-flag table, and copies both into Detour filters. Assigning
 * a flag or setting a cost raises the generation, which tells holders of a cached filter to fill
 * it again.
 */
#include "platform/navigation/NavMeshAreas.h"

#include <DetourNavMeshQuery.h>

namespace Engine {

namespace {
// Bit 15 is the link flag; areas beyond the 15th distinct one share bit 14.
constexpr int AreaBits = 15;
}  // namespace

NavMeshAreas::NavMeshAreas() {
  costs.fill(1.0f);
  costs[Jump] = 2.0f;
}

void NavMeshAreas::SetCost(int detourArea, float cost) {
  if (detourArea < 0 || detourArea > LastCostSlot) return;
  costs[static_cast<size_t>(detourArea)] = cost;
  ++generation;
}

uint16_t NavMeshAreas::FlagOf(int area) {
  if (!IsValid(area) || area == NotWalkable) return 0;
  uint16_t& flag = flags[static_cast<size_t>(area)];
  if (!flag) {
    const int bit = nextBit < AreaBits ? nextBit++ : AreaBits - 1;
    flag = static_cast<uint16_t>(1u << bit);
    // A filter filled earlier lacks this new bit and would reject the area's polygons.
    ++generation;
  }
  return flag;
}

uint16_t NavMeshAreas::IncludeFlags(uint32_t areaMask) const {
  uint16_t include = 0;
  for (int area = 0; area < Count; ++area)
    if (areaMask & (1u << area)) include |= flags[static_cast<size_t>(area)];
  return include;
}

int NavMeshAreas::AllocateCostSlot() {
  for (int slot = FirstCostSlot; slot <= LastCostSlot; ++slot) {
    if (!slotUsed[static_cast<size_t>(slot)]) {
      slotUsed[static_cast<size_t>(slot)] = true;
      return slot;
    }
  }
  return -1;
}

void NavMeshAreas::FreeCostSlot(int slot) {
  if (slot < FirstCostSlot || slot > LastCostSlot) return;
  slotUsed[static_cast<size_t>(slot)] = false;
  // The next link to take the slot must not inherit the old cost.
  costs[static_cast<size_t>(slot)] = 1.0f;
}

void NavMeshAreas::Fill(dtQueryFilter& filter, uint32_t areaMask, bool withLinks) const {
  for (int i = 0; i < 64; ++i) filter.setAreaCost(i, costs[static_cast<size_t>(i)]);
  filter.setIncludeFlags(IncludeFlags(areaMask));
  // Detour rejects a polygon with any excluded flag, so LinkFlag outweighs a matching area bit.
  filter.setExcludeFlags(withLinks ? 0 : LinkFlag);
}

}  // namespace Engine
