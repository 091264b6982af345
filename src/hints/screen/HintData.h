#pragma once
// A base for hint records that keep their own list of events that must not be achieved for the
// solve-it help to open; the other lists and the character are the deriving record's.
#include <string>
#include <vector>

#include "core/data/hints/IHintData.h"

namespace Orvalis::Views::Hints {

class HintData : public Data::Hints::IHintData {
 public:
  const std::vector<std::string>& EventsNotAchievedToUnlockCheat() const override {
    return eventsNotAchievedToUnlockCheat;
  }

 protected:
  std::vector<std::string> eventsNotAchievedToUnlockCheat;
};

}  // namespace Orvalis::Views::Hints
