#pragma once
// The linked-element sections, each unlocked on the first press: linked items, linked puzzles
// (transparent used slots while locked) and, for puzzles, items then sub-puzzles in one row of
// holders. A holder's button selects its element, after a click sound; elements beyond the
// holders are not shown and unused holders hide.
#include <string>
#include <vector>

#include "hints/screen/sections/HintSlots.h"
#include "hints/screen/sections/UnlockableHintContentView.h"

namespace Orvalis::Views::Hints {

class HintItemsView final : public UnlockableHintContentView, public IHintItemsView {
 public:
  void SetItems(const std::vector<Scriptables::Items::IItemData*>& items) override;
  static void Reflect(Engine::TypeBuilder<HintItemsView>& t);

 protected:
  bool CanUnlock() override { return true; }

 private:
  void OnClickItem(Scriptables::Items::IItemData* item);

  std::vector<ItemDataHolder> itemHolders;
  std::string clickedItemSoundName;
};

class HintPuzlesView final : public UnlockableHintContentView, public IHintPuzlesView {
 public:
  void SetPuzles(const std::vector<Scriptables::Puzles::IPuzleData*>& puzles) override;
  static void Reflect(Engine::TypeBuilder<HintPuzlesView>& t);

 protected:
  bool CanUnlock() override { return true; }
  void OnLockContent() override;
  void SetContentUnlocked() override;

 private:
  void OnClickPuzle(Scriptables::Puzles::IPuzleData* puzle);

  std::vector<PuzleDataHolder> puzleHolders;
  std::string clickedPuzleSoundName;
};

class HintItemsAndPuzlesView final : public UnlockableHintContentView, public IHintItemsView, public IHintPuzlesView {
 public:
  // Items first, then sub-puzzles, each taking the next free holder.
  void SetData(const std::vector<Scriptables::Items::IItemData*>& items,
               const std::vector<Scriptables::Puzles::IPuzleData*>& puzles);
  void SetItems(const std::vector<Scriptables::Items::IItemData*>& items) override;
  void SetPuzles(const std::vector<Scriptables::Puzles::IPuzleData*>& puzles) override;
  static void Reflect(Engine::TypeBuilder<HintItemsAndPuzlesView>& t);

 protected:
  bool CanUnlock() override { return true; }

 private:
  ItemDataHolder* FreeHolder();

  std::vector<ItemDataHolder> itemHolders;
  std::string clickedItemSoundName;
};

}  // namespace Orvalis::Views::Hints
