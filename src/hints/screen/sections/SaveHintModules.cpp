/*
 * Looks up the flags that belong to one hint record and hands them to the OnSave and Unlocked
 * methods of the two module templates. The path is the same for items and puzzles: check the kind
 * of record, ask the mediator for the save store, fetch the entry by the record's own data, and
 * return the address of its info. The address leads into the stored entry, so a flag set through
 * it changes that entry itself. Inject has to run first, because the lookup uses the mediator
 * without a null test.
 */
#include "hints/screen/sections/SaveHintModules.h"

#include <stdexcept>

#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/data/hints/IHintItemData.h"
#include "core/data/hints/IHintPuzleData.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

template <bool Data::HintSaveItemInfo::*Flag>
void SaveHintItemModule<Flag>::Inject(Engine::Resolver& resolver) {
  hintsMediator = &resolver.Resolve<Data::IHintsMediator>();
}

template <bool Data::HintSaveItemInfo::*Flag>
Data::HintSaveItemInfo* SaveHintItemModule<Flag>::Info(Data::Hints::IHintData* data) {
  // A null data pointer also casts to null, so it ends in the same exception as a puzzle record.
  auto* record = dynamic_cast<Data::Hints::IHintItemData*>(data);
  if (!record) throw std::invalid_argument(Name() + ": an item section needs an item record");
  // The store is asked for on each call and not kept, so a store that appears or changes later is
  // picked up.
  Data::IHintDataSaveLoad* records = hintsMediator->SaveLoad();
  // No store, no entry and an entry of another type all end as null here, and the callers treat
  // the three alike.
  auto* entry = records ? dynamic_cast<Data::HintSaveItemData*>(records->GetItem(record->ItemData())) : nullptr;
  return entry ? &entry->info : nullptr;
}

template <bool Data::HintSavePuzleInfo::*Flag>
void SaveHintPuzleModule<Flag>::Inject(Engine::Resolver& resolver) {
  hintsMediator = &resolver.Resolve<Data::IHintsMediator>();
}

template <bool Data::HintSavePuzleInfo::*Flag>
Data::HintSavePuzleInfo* SaveHintPuzleModule<Flag>::Info(Data::Hints::IHintData* data) {
  // This check comes before the store is asked for, so a record of the wrong kind throws even when
  // no save is in memory.
  auto* record = dynamic_cast<Data::Hints::IHintPuzleData*>(data);
  if (!record) throw std::invalid_argument(Name() + ": a puzzle section needs a puzzle record");
  Data::IHintDataSaveLoad* records = hintsMediator->SaveLoad();
  auto* entry = records ? dynamic_cast<Data::HintSavePuzleData*>(records->GetPuzle(record->PuzleData())) : nullptr;
  return entry ? &entry->info : nullptr;
}

// Inject and Info are defined in this source file and not in the header, so these lines emit them
// for other sources that include it. A module for a further flag needs its own line here.
template class SaveHintItemModule<&Data::HintSaveItemInfo::dscUnlocked>;
template class SaveHintItemModule<&Data::HintSaveItemInfo::locUnlocked>;
template class SaveHintItemModule<&Data::HintSaveItemInfo::pzlsUnlocked>;
template class SaveHintItemModule<&Data::HintSaveItemInfo::cheaterUnlocked>;
template class SaveHintItemModule<&Data::HintSaveItemInfo::radar1Unlocked>;
template class SaveHintItemModule<&Data::HintSaveItemInfo::radar2Unlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::dscUnlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::locUnlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::itemsUnlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::cheaterUnlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::radar1Unlocked>;
template class SaveHintPuzleModule<&Data::HintSavePuzleInfo::radar2Unlocked>;

// The concrete classes and their plain base are registered, not the template instantiations
// between them.
BRASK_REGISTER_COMPONENT(SaveHintModuleBase);
BRASK_REGISTER_COMPONENT(SaveHintItemModuleDescription);
BRASK_REGISTER_COMPONENT(SaveHintItemModuleLocations);
BRASK_REGISTER_COMPONENT(SaveHintItemModulePuzles);
BRASK_REGISTER_COMPONENT(SaveHintItemModuleCheater);
BRASK_REGISTER_COMPONENT(SaveHintItemModuleRadar1);
BRASK_REGISTER_COMPONENT(SaveHintItemModuleRadar2);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleDescription);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleLocations);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleItems);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleCheater);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleRadar1);
BRASK_REGISTER_COMPONENT(SaveHintPuzleModuleRadar2);

}  // namespace Orvalis::Views::Hints
