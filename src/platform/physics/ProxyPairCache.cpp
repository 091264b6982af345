/*
 * Keeps two maps in step with Bullet's pair array: `partners` lists the proxies each proxy is
 * paired with, and `slots` records where a pair sits in both lists, so it can be taken out without
 * a search. Adds and removals compare the pair count around the base call, and only a real change
 * reaches Link or Unlink. Work on one proxy turns its partner list into sorted array indices. A
 * proxy must keep its uid while it has pairs, since keys and the low/high order come from it.
 */
#include "platform/physics/ProxyPairCache.h"

#include <algorithm>

namespace Engine::PhysicsInternal {

// The lower uid goes in the upper half, so 7 and 3 give the same key as 3 and 7.
uint64_t ProxyPairCache::KeyOf(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
  auto low = static_cast<uint32_t>(a->getUid()), high = static_cast<uint32_t>(b->getUid());
  if (low > high) std::swap(low, high);
  return (static_cast<uint64_t>(low) << 32) | high;
}

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  // The broadphase offers pairs it already holds at every step; only a grown array is a new pair.
  const int before = getNumOverlappingPairs();
  // At the limit, a filtered pair or one already held is no refusal: both fall through to the base
  // call, which handles them as usual.
  if (static_cast<size_t>(before) >= pairLimit && needsBroadphaseCollision(proxy0, proxy1) &&
      !findPair(proxy0, proxy1)) {
    if (!refused) {
      refused = true;
      if (onFirstRefused) onFirstRefused(proxy0, proxy1);
    }
    return nullptr;
  }
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (pair && getNumOverlappingPairs() > before) Link(pair->m_pProxy0, pair->m_pProxy1);
  return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher) {
  // The returned data can be null for a removed pair too, so only the count tells whether one
  // went.
  const int before = getNumOverlappingPairs();
  void* data = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (getNumOverlappingPairs() < before) Unlink(proxy0, proxy1);
  return data;
}

// Bullet walks the array upwards and removes a matching pair by moving the last pair into its
// place, then looks at that place again: each removal takes the proxy's pair with the lowest
// index, and a pair of the proxy that was last takes the place just freed.
void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  PairIndicesOf(proxy);
  size_t front = 0, back = indices.size();
  while (front < back) {
    const int index = indices[front];
    const int last = getNumOverlappingPairs() - 1;
    btBroadphasePair& pair = getOverlappingPairArray()[index];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
    // With indices {2, 5, 9} of 10 pairs, removing 2 moves pair 9 into place 2. `back` drops the 9
    // and `front` stays, so place 2 is removed again before 5.
    if (back - 1 > front && indices[back - 1] == last) --back;
    else ++front;
  }
  indices.clear();
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  PairIndicesOf(proxy);
  for (int index : indices) cleanOverlappingPair(getOverlappingPairArray()[index], dispatcher);
  indices.clear();
}

void ProxyPairCache::PairIndicesOf(btBroadphaseProxy* proxy) {
  indices.clear();
  auto it = partners.find(proxy);
  if (it == partners.end()) return;
  const btBroadphasePair* first = &getOverlappingPairArray()[0];
  for (btBroadphaseProxy* other : it->second)
    if (const btBroadphasePair* pair = findPair(proxy, other)) indices.push_back(static_cast<int>(pair - first));
  // Detach shuffles partner lists, so their order says nothing about array order.
  std::sort(indices.begin(), indices.end());
}

std::span<btBroadphaseProxy* const> ProxyPairCache::PartnersOf(const btBroadphaseProxy* proxy) const {
  auto it = partners.find(proxy);
  if (it == partners.end()) return {};
  return it->second;
}

void ProxyPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  if (a->getUid() > b->getUid()) std::swap(a, b);
  auto& low = partners[a];
  auto& high = partners[b];
  // The sizes are read before the pushes, so they are the places the new entries will take.
  slots[KeyOf(a, b)] = {static_cast<uint32_t>(low.size()), static_cast<uint32_t>(high.size())};
  low.push_back(b);
  high.push_back(a);
}

void ProxyPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  if (a->getUid() > b->getUid()) std::swap(a, b);
  auto it = slots.find(KeyOf(a, b));
  if (it == slots.end()) return;
  const Slots s = it->second;
  slots.erase(it);
  Detach(a, s.inLow);
  Detach(b, s.inHigh);
}

// Takes the entry at `slot` out of the owner's list; the list's last entry fills the hole.
void ProxyPairCache::Detach(btBroadphaseProxy* owner, uint32_t slot) {
  auto it = partners.find(owner);
  if (it == partners.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  if (slot + 1 < list.size()) {
    btBroadphaseProxy* moved = list.back();
    list[slot] = moved;
    // The moved partner's pair must learn its new place, or its own removal would later take out
    // the wrong entry.
    Slots& ms = slots.at(KeyOf(owner, moved));
    (owner->getUid() < moved->getUid() ? ms.inLow : ms.inHigh) = slot;
  }
  list.pop_back();
  if (list.empty()) partners.erase(it);
}

bool ProxyPairCache::IndexMatchesPairs() const {
  const btBroadphasePairArray& pairs = getOverlappingPairArray();
  if (slots.size() != static_cast<size_t>(pairs.size())) return false;
  size_t entries = 0;
  for (const auto& [owner, list] : partners) {
    if (list.empty()) return false;
    entries += list.size();
  }
  // Each pair is listed twice, so 3 pairs need 6 entries. With the counts equal, finding every
  // array pair below also rules out extra ones.
  if (entries != 2 * slots.size()) return false;
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphaseProxy* low = pairs[i].m_pProxy0;
    btBroadphaseProxy* high = pairs[i].m_pProxy1;
    if (low->getUid() > high->getUid()) std::swap(low, high);
    auto s = slots.find(KeyOf(low, high));
    auto lowList = partners.find(low), highList = partners.find(high);
    if (s == slots.end() || lowList == partners.end() || highList == partners.end()) return false;
    if (s->second.inLow >= lowList->second.size() || lowList->second[s->second.inLow] != high) return false;
    if (s->second.inHigh >= highList->second.size() || highList->second[s->second.inHigh] != low) return false;
  }
  return true;
}

}  // namespace Engine::PhysicsInternal
