#include "core/data/hints/HintItemData.h"

#include "hints/IPlayableCharacterDataAsset.h"
#include "interaction/items/IItemData.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Hints {

Orvalis::Scriptables::Items::IItemData* HintItemData::ItemData() const {
  return dynamic_cast<Orvalis::Scriptables::Items::IItemData*>(itemData.get());
}

Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* HintItemData::Character() const {
  return dynamic_cast<Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset*>(playableCharacter.get());
}

void HintItemData::Reflect(Engine::TypeBuilder<HintItemData>& t) {
  t.Field("itemData", &HintItemData::itemData)
      .Field("eventsToUnlockCheat", &HintItemData::eventsToUnlockCheat)
      .Field("eventsNotAchievedToUnlockCheat", &HintItemData::eventsNotAchievedToUnlockCheat)
      .Field("eventsToUnlockRadar", &HintItemData::eventsToUnlockRadar)
      .Field("playableCharacter", &HintItemData::playableCharacter);
}

}  // namespace Orvalis::Data::Hints
