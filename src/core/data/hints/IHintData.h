#pragma once
// One hint-catalogue record of an item or puzzle: the checkable events that open its solve-it help
// and its radar, and the character it belongs to.
#include <string>
#include <vector>

namespace Orvalis::Scriptables::Hints {
class IPlayableCharacterDataAsset;
}

namespace Orvalis::Data::Hints {

class IHintData {
 public:
  virtual ~IHintData() = default;
  // Names of checkable events. Solve-it opens while all of the first list are achieved and none
  // of the second; the radar needs the third list achieved as well.
  virtual const std::vector<std::string>& EventsAchievedToUnlockCheat() const = 0;
  virtual const std::vector<std::string>& EventsNotAchievedToUnlockCheat() const = 0;
  virtual const std::vector<std::string>& EventsToUnlockRadar() const = 0;
  // Null when the element belongs to no character.
  virtual Orvalis::Scriptables::Hints::IPlayableCharacterDataAsset* Character() const = 0;
};

}  // namespace Orvalis::Data::Hints
