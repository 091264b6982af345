#include "core/data/hints/HintPuzleData.h"

#include "core/scriptables/IPuzleData.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Hints {

Orvalis::Scriptables::Puzles::IPuzleData* HintPuzleData::PuzleData() const {
  return dynamic_cast<Orvalis::Scriptables::Puzles::IPuzleData*>(puzleData.get());
}

Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* HintPuzleData::Character() const {
  return dynamic_cast<Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset*>(playableCharacter.get());
}

void HintPuzleData::Reflect(Engine::TypeBuilder<HintPuzleData>& t) {
  t.Field("puzleData", &HintPuzleData::puzleData)
      .Field("eventsToUnlockCheat", &HintPuzleData::eventsToUnlockCheat)
      .Field("eventsNotAchievedToUnlockCheat", &HintPuzleData::eventsNotAchievedToUnlockCheat)
      .Field("eventsToUnlockRadar", &HintPuzleData::eventsToUnlockRadar)
      .Field("playableCharacter", &HintPuzleData::playableCharacter);
}

}  // namespace Orvalis::Data::Hints
