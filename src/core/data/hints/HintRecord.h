#pragma once
// What the item and puzzle records of the hint catalogue share, authored inside the catalogue
// asset: the checkable events that open an element's solve-it help and its radar, and its
// character. A character asset of the wrong kind reads as none.
#include <memory>
#include <string>
#include <vector>

#include "hints/IPlayableCharacterDataAsset.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Hints {

template <class Contract>
struct HintRecord : Contract {
  // Authored fields.
  std::vector<std::string> eventsToUnlockCheat;
  std::vector<std::string> eventsNotAchievedToUnlockCheat;
  std::vector<std::string> eventsToUnlockRadar;
  std::shared_ptr<Engine::DataAsset> playableCharacter;

  const std::vector<std::string>& EventsAchievedToUnlockCheat() const override { return eventsToUnlockCheat; }
  const std::vector<std::string>& EventsNotAchievedToUnlockCheat() const override {
    return eventsNotAchievedToUnlockCheat;
  }
  const std::vector<std::string>& EventsToUnlockRadar() const override { return eventsToUnlockRadar; }
  Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* Character() const override {
    return dynamic_cast<Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset*>(playableCharacter.get());
  }

  static void Reflect(Engine::TypeBuilder<HintRecord>& t) {
    t.Field("eventsToUnlockCheat", &HintRecord::eventsToUnlockCheat)
        .Field("eventsNotAchievedToUnlockCheat", &HintRecord::eventsNotAchievedToUnlockCheat)
        .Field("eventsToUnlockRadar", &HintRecord::eventsToUnlockRadar)
        .Field("playableCharacter", &HintRecord::playableCharacter);
  }
};

}  // namespace Orvalis::Data::Hints
