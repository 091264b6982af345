#pragma once
// Area numbers, their traversal costs and the Detour poly flags that stand for them.
//
// Areas 0..31 are authored (0 Walkable, 1 Not Walkable, 2 Jump; the rest are the game's). Detour
// filters by 16 poly flags, not by area, so each area gets a flag bit the first time a polygon of
// it appears; the top bit marks off-mesh links so the crowd's own planner can be kept off them.
// Costs 32..63 are private slots for links that override their area's cost.
#include <array>
#include <cstddef>
#include <cstdint>

class dtQueryFilter;

namespace Engine {

class NavMeshAreas {
 public:
  static constexpr int Count = 32;
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr int Jump = 2;
  static constexpr uint16_t LinkFlag = 0x8000;
  static constexpr int FirstCostSlot = 32;
  static constexpr int LastCostSlot = 63;

  NavMeshAreas();

  static bool IsValid(int area) { return area >= 0 && area < Count; }

  // Costs by Detour area (0..63); costs below 1 would make the search heuristic overestimate.
  float Cost(int detourArea) const { return costs[static_cast<size_t>(detourArea)]; }
  void SetCost(int detourArea, float cost);

  // The flag of an authored area, assigned on first use; 0 for Not Walkable.
  uint16_t FlagOf(int area);
  // Flags of every area in the mask that has one.
  uint16_t IncludeFlags(uint32_t areaMask) const;

  // A private cost slot for a link, or -1 when all are taken.
  int AllocateCostSlot();
  void FreeCostSlot(int slot);

  // Changes whenever a cost or a flag assignment changes: cached filters compare it.
  uint32_t Generation() const { return generation; }

  // Costs and flags for a query over `areaMask`; without links, off-mesh links are excluded.
  void Fill(dtQueryFilter& filter, uint32_t areaMask, bool withLinks) const;

 private:
  std::array<float, 64> costs{};
  std::array<uint16_t, Count> flags{};
  std::array<bool, 64> slotUsed{};
  int nextBit = 0;
  uint32_t generation = 1;
};

}  // namespace Engine
