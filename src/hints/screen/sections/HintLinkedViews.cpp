/*
 * Binds lists of items and puzzles to slot holders whose buttons play a sound and raise an event
 * carrying the bound element. The two single-kind views match list index to holder index. The
 * combined view instead hands out holders through their busy flags, and its SetData resets those
 * flags, places items before puzzles and hides what is left.
 */
#include "hints/screen/sections/HintLinkedViews.h"

#include "core/scriptables/IPuzleData.h"
#include "interaction/items/IItemData.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

using Scriptables::Items::IItemData;
using Scriptables::Puzles::IPuzleData;

namespace {
// A null element yields an empty icon name, so its slot is still filled and its button still
// bound.
template <class Element>
std::string IconOf(Element* element) {
  return element ? element->Icon() : std::string();
}
}  // namespace

void HintItemsView::SetItems(const std::vector<IItemData*>& items) {
  for (size_t i = 0; i < itemHolders.size(); ++i) {
    if (i >= items.size()) {
      HideSlot(itemHolders[i].content);
      continue;
    }
    IItemData* item = items[i];
    // The lambda copies the element pointer, so each button keeps its own element after the loop
    // ends; the element must outlive that binding.
    FillSlot(itemHolders[i], IconOf(item), [this, item] { OnClickItem(item); });
  }
}

void HintItemsView::OnClickItem(IItemData* item) {
  PlaySound(clickedItemSoundName);
  OnClickItemEvent.Raise(item);
}

void HintItemsView::Reflect(Engine::TypeBuilder<HintItemsView>& t) {
  t.Base<UnlockableHintContentView>()
      .Field("itemHolders", &HintItemsView::itemHolders)
      .Field("clickedItemSoundName", &HintItemsView::clickedItemSoundName).Names(Engine::NameKind::SoundGroup);
}

void HintPuzlesView::SetPuzles(const std::vector<IPuzleData*>& puzles) {
  // The loop runs over holders, not puzzles, so surplus puzzles are ignored and holders left from
  // a longer list are hidden.
  for (size_t i = 0; i < puzleHolders.size(); ++i) {
    if (i >= puzles.size()) {
      HideSlot(puzleHolders[i].content);
      continue;
    }
    IPuzleData* puzle = puzles[i];
    FillSlot(puzleHolders[i], IconOf(puzle), [this, puzle] { OnClickPuzle(puzle); });
  }
}

void HintPuzlesView::OnClickPuzle(IPuzleData* puzle) {
  PlaySound(clickedPuzleSoundName);
  OnClickPuzleEvent.Raise(puzle);
}

void HintPuzlesView::OnLockContent() {
  UnlockableHintContentView::OnLockContent();
  // Alpha is applied only to active slots, so holders hidden by SetPuzles are skipped.
  SetUsedSlotsAlpha(puzleHolders, 0.0f);
}

void HintPuzlesView::SetContentUnlocked() {
  UnlockableHintContentView::SetContentUnlocked();
  SetUsedSlotsAlpha(puzleHolders, 1.0f);
}

void HintPuzlesView::Reflect(Engine::TypeBuilder<HintPuzlesView>& t) {
  t.Base<UnlockableHintContentView>()
      .Field("puzleHolders", &HintPuzlesView::puzleHolders)
      .Field("clickedPuzleSoundName", &HintPuzlesView::clickedPuzleSoundName).Names(Engine::NameKind::SoundGroup);
}

// Returns the first holder not marked busy, or null when the row is full; the caller must set the
// flag itself, or the next call returns the same holder.
ItemDataHolder* HintItemsAndPuzlesView::FreeHolder() {
  for (ItemDataHolder& holder : itemHolders)
    if (!holder.busy) return &holder;
  return nullptr;
}

void HintItemsAndPuzlesView::SetData(const std::vector<IItemData*>& items, const std::vector<IPuzleData*>& puzles) {
  // Without this release, holders taken by the previous call would stay busy and the new elements
  // would find no room.
  for (ItemDataHolder& holder : itemHolders) holder.busy = false;
  SetItems(items);
  SetPuzles(puzles);
  // Runs after both lists are placed: five holders with two items and two puzzles leave only the
  // fifth to hide.
  for (ItemDataHolder& holder : itemHolders)
    if (!holder.busy) HideSlot(holder.content);
}

// Called directly, this adds to the holders already taken; it neither frees busy ones nor hides
// unused ones.
void HintItemsAndPuzlesView::SetItems(const std::vector<IItemData*>& items) {
  for (IItemData* item : items) {
    ItemDataHolder* holder = FreeHolder();
    // A full row drops the remaining items, and SetPuzles then finds no holder either.
    if (!holder) return;
    holder->busy = true;
    FillSlot(*holder, IconOf(item), [this, item] {
      PlaySound(clickedItemSoundName);
      OnClickItemEvent.Raise(item);
    });
  }
}

void HintItemsAndPuzlesView::SetPuzles(const std::vector<IPuzleData*>& puzles) {
  for (IPuzleData* puzle : puzles) {
    ItemDataHolder* holder = FreeHolder();
    if (!holder) return;
    holder->busy = true;
    FillSlot(*holder, IconOf(puzle), [this, puzle] {
      // Puzzles share the item click sound here, as the row has a single sound field.
      PlaySound(clickedItemSoundName);
      OnClickPuzleEvent.Raise(puzle);
    });
  }
}

void HintItemsAndPuzlesView::Reflect(Engine::TypeBuilder<HintItemsAndPuzlesView>& t) {
  t.Base<UnlockableHintContentView>()
      .Field("itemHolders", &HintItemsAndPuzlesView::itemHolders)
      .Field("clickedItemSoundName", &HintItemsAndPuzlesView::clickedItemSoundName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(HintItemsView);
BRASK_REGISTER_COMPONENT(HintPuzlesView);
BRASK_REGISTER_COMPONENT(HintItemsAndPuzlesView);

}  // namespace Orvalis::Views::Hints
