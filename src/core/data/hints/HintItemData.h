#pragma once
// One item record of the hint catalogue, authored inside the catalogue asset: the item asset, the
// checkable events that open its solve-it help and its radar, and its character. An asset of the
// wrong kind reads as none.
#include <memory>
#include <string>
#include <vector>

#include "core/data/hints/IHintItemData.h"

namespace Engine {
class DataAsset;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Data::Hints {

struct HintItemData final : IHintItemData {
  // Authored fields.
  std::shared_ptr<Engine::DataAsset> itemData;
  std::vector<std::string> eventsToUnlockCheat;
  std::vector<std::string> eventsNotAchievedToUnlockCheat;
  std::vector<std::string> eventsToUnlockRadar;
  std::shared_ptr<Engine::DataAsset> playableCharacter;

  Orvalis::Scriptables::Items::IItemData* ItemData() const override;
  const std::vector<std::string>& EventsAchievedToUnlockCheat() const override { return eventsToUnlockCheat; }
  const std::vector<std::string>& EventsNotAchievedToUnlockCheat() const override {
    return eventsNotAchievedToUnlockCheat;
  }
  const std::vector<std::string>& EventsToUnlockRadar() const override { return eventsToUnlockRadar; }
  Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* Character() const override;

  static void Reflect(Engine::TypeBuilder<HintItemData>& t);
};

}  // namespace Orvalis::Data::Hints
