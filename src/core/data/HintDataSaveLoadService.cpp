/*
 * Holds one progress record and writes it whole, as JSON, to the preference store. Init remembers
 * the catalogue and builds a first record when nothing is stored; Load replaces the record with
 * the stored one and falls back to Init when the text cannot be used. The other methods find
 * entries by asset name, change or read their flags, and save after an unlock or a game start.
 * Init must come before Load, because that fallback uses the remembered catalogue.
 */
#include "core/data/HintDataSaveLoadService.h"

#include <fmt/format.h>

#include "core/data/ISaveLoadService.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "core/scriptables/IPuzleData.h"
#include "core/services/IGameRestarter.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "hints/IHintsData.h"
#include "interaction/items/IItemData.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data {

using Orvalis::Scriptables::Items::IItemData;
using Orvalis::Scriptables::Puzles::IPuzleData;

void HintDataSaveLoadService::Inject(Engine::Resolver& resolver) {
  // The store is required, since the methods below use it without a null check; the restarter is
  // optional and Start tests for it.
  saveLoadService = &resolver.Resolve<ISaveLoadService>();
  gameRestarter = resolver.TryResolve<Game::IGameRestarter>();
}

void HintDataSaveLoadService::Start() {
  if (!gameRestarter) {
    Engine::Debug::LogError("Game restarter is NULL");
    return;
  }
  onStartGame = gameRestarter->OnStartGame.Add([this] { OnStartGame(); });
}

void HintDataSaveLoadService::Save() {
  // Without a record in memory there is nothing to write, and writing an empty one would erase
  // the stored progress.
  if (!currentData) return;
  saveLoadService->SaveService()->SaveStringProperty(HintsDataKey, currentData->ToJson());
}

void HintDataSaveLoadService::Load() {
  std::optional<HintSaveData> parsed =
      HintSaveData::FromJson(saveLoadService->LoadService()->LoadStringProperty(HintsDataKey));
  if (parsed) {
    currentData = std::make_unique<HintSaveData>(std::move(*parsed));
    return;
  }
  currentData.reset();
  // The key must be deleted before Init, which returns early while it exists and would leave no
  // record in memory. With a null source there is still no record afterwards, and later saves do
  // nothing.
  saveLoadService->LoadService()->DeleteKey(HintsDataKey);
  Init(source);
}

void HintDataSaveLoadService::Init(Scriptables::Hints::IHintsData* catalogue) {
  source = catalogue;
  // When a record is already stored, this only remembers the catalogue and leaves currentData as
  // it was, for Load to fill.
  if (!source || saveLoadService->LoadService()->HasKey(HintsDataKey)) return;

  auto record = std::make_unique<HintSaveData>();
  for (Hints::IHintData* entry : source->Items()) {
    auto* hint = dynamic_cast<Hints::IHintItemData*>(entry);
    // An entry of another kind, or one without an asset, is skipped, so each saved element has a
    // name to be matched by.
    if (IItemData* item = hint ? hint->ItemData() : nullptr) {
      auto saved = std::make_shared<HintSaveItemData>();
      saved->itemName = item->Name();
      record->Items.push_back(std::move(saved));
    }
  }
  for (Hints::IHintData* entry : source->Puzles()) {
    auto* hint = dynamic_cast<Hints::IHintPuzleData*>(entry);
    if (IPuzleData* puzle = hint ? hint->PuzleData() : nullptr) {
      auto saved = std::make_shared<HintSavePuzleData>();
      saved->puzleName = puzle->Name();
      record->Puzles.push_back(std::move(saved));
    }
  }
  // The record has to be in place first, because Save writes currentData and does nothing while it
  // is null.
  currentData = std::move(record);
  Save();
}

// Matching is by name alone, so two assets with the same name share one entry. The raw pointer
// survives later appends because the list holds shared pointers to separately allocated entries.
IHintSaveBaseData* HintDataSaveLoadService::GetItem(IItemData* item) {
  if (!item || !currentData) return nullptr;
  for (const auto& saved : currentData->Items)
    if (saved->itemName == item->Name()) return saved.get();
  auto added = std::make_shared<HintSaveItemData>();
  added->itemName = item->Name();
  currentData->Items.push_back(added);
  return added.get();
}

IHintSaveBaseData* HintDataSaveLoadService::GetPuzle(IPuzleData* puzle) {
  if (!puzle || !currentData) return nullptr;
  for (const auto& saved : currentData->Puzles)
    if (saved->puzleName == puzle->Name()) return saved.get();
  auto added = std::make_shared<HintSavePuzleData>();
  added->puzleName = puzle->Name();
  currentData->Puzles.push_back(added);
  return added.get();
}

void HintDataSaveLoadService::UnlockItemDescription(IItemData* item) {
  // The static cast holds because GetItem returns either null or a HintSaveItemData.
  auto* saved = static_cast<HintSaveItemData*>(GetItem(item));
  if (!saved) return;
  saved->info.dscUnlocked = true;
  Save();
}

void HintDataSaveLoadService::UnlockPuzleDescription(IPuzleData* puzle) {
  auto* saved = static_cast<HintSavePuzleData*>(GetPuzle(puzle));
  if (!saved) return;
  saved->info.dscUnlocked = true;
  Save();
}

// Asking can change the record: GetItem and GetPuzle append an entry with all flags false for an
// unknown element, which then counts as not completed. Nothing is saved here.
bool HintDataSaveLoadService::IsCompleted(Views::ISelectableHintView* entry) {
  if (!entry) return false;
  if (auto* itemView = dynamic_cast<Views::HintItemView*>(entry)) {
    auto* hint = dynamic_cast<Hints::IHintItemData*>(itemView->Data());
    if (!hint) {
      Engine::Debug::LogError(fmt::format("{}: an item entry without an item hint record", itemView->Name()));
      return false;
    }
    IItemData* item = hint->ItemData();
    auto* saved = static_cast<HintSaveItemData*>(GetItem(item));
    // A null item also ends here, since GetItem then returns null; the next line can therefore use
    // item without its own check.
    if (!saved || !saved->info.dscUnlocked || !saved->info.locUnlocked) return false;
    // With description and locations unlocked but pzlsUnlocked false, an item without requirements
    // is completed and one with requirements is not.
    return saved->info.pzlsUnlocked || !item->HasRequirements();
  }
  if (auto* puzleView = dynamic_cast<Views::HintPuzleView*>(entry)) {
    auto* hint = dynamic_cast<Hints::IHintPuzleData*>(puzleView->Data());
    if (!hint) {
      Engine::Debug::LogError(fmt::format("{}: a puzzle entry without a puzzle hint record", puzleView->Name()));
      return false;
    }
    IPuzleData* puzle = hint->PuzleData();
    auto* saved = static_cast<HintSavePuzleData*>(GetPuzle(puzle));
    if (!saved || !saved->info.dscUnlocked || !saved->info.locUnlocked) return false;
    // Same rule as for items, with itemsUnlocked as the flag that matters only when the puzzle has
    // requirements.
    return saved->info.itemsUnlocked || !puzle->HasRequirements();
  }
  return false;
}

void HintDataSaveLoadService::OnStartGame() {
  if (!currentData) return;
  for (const auto& item : currentData->Items) {
    item->info.cheaterUnlocked = false;
    item->info.radar1Unlocked = false;
    item->info.radar2Unlocked = false;
  }
  for (const auto& puzle : currentData->Puzles) {
    puzle->info.cheaterUnlocked = false;
    puzle->info.radar1Unlocked = false;
    puzle->info.radar2Unlocked = false;
  }
  // One write after both loops stores all the relocked flags together.
  Save();
}

void HintDataSaveLoadService::Reflect(Engine::TypeBuilder<HintDataSaveLoadService>&) {}

BRASK_REGISTER_COMPONENT(HintDataSaveLoadService);

}  // namespace Orvalis::Data
