#pragma once
// Engine-internal: Bullet's hashed pair cache that also knows, for each proxy, the proxies it
// shares a pair with. Bullet's own cache walks every pair of the world to drop or clean the pairs
// of one proxy, so colliders leaving a crowded trigger cost the square of the crowd; here a proxy
// costs its own pairs. Every path that adds or removes a pair goes through the two virtual calls
// overridden below (the broadphase's adds and its removal of pairs that stopped overlapping, the
// walks of processAllOverlappingPairs, the re-sort), so the index stays exact.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace Engine::PhysicsInternal {

class ProxyPairCache final : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  // Both visit the proxy's pairs in the order Bullet's walk of the pair array meets them, so the
  // array (and with it the order of contact solving) ends as it would with Bullet's own cache.
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // Every kept pair holds contact memory, so the cache keeps at most `limit` pairs: a new pair
  // past it is refused until the broadphase offers it again (when one of its proxies moves, or
  // in its own periodic passes).
  // `onFirstRefused` hears the first refusal only.
  static constexpr size_t kDefaultPairLimit = 8192;
  void SetPairLimit(size_t limit) { pairLimit = limit; }
  size_t PairLimit() const { return pairLimit; }
  std::function<void(btBroadphaseProxy*, btBroadphaseProxy*)> onFirstRefused;

  // The proxies that share a pair with `proxy`; valid until the next change of the cache.
  std::span<btBroadphaseProxy* const> PartnersOf(const btBroadphaseProxy* proxy) const;
  size_t IndexedPairCount() const { return slots.size(); }
  // Whether the index holds exactly the pairs of the array (a full walk, for tests).
  bool IndexMatchesPairs() const;

 private:
  // Where each side of a pair sits in the other side's partner list.
  struct Slots {
    uint32_t inLow;   // the higher-id proxy's place in the lower-id proxy's list
    uint32_t inHigh;  // and the other way round
  };
  static uint64_t KeyOf(const btBroadphaseProxy* a, const btBroadphaseProxy* b);
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Detach(btBroadphaseProxy* owner, uint32_t slot);
  // Indices in the pair array of the proxy's pairs, ascending, into `indices`.
  void PairIndicesOf(btBroadphaseProxy* proxy);

  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners;
  std::unordered_map<uint64_t, Slots> slots;
  std::vector<int> indices;
  size_t pairLimit = kDefaultPairLimit;
  bool refused = false;
};

}  // namespace Engine::PhysicsInternal
