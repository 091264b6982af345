#pragma once
// The hint-catalogue record of a puzzle: the hints screen's puzzle entries and the puzzle detail
// pane read the puzzle asset through it.
#include "core/data/hints/IHintData.h"

namespace Orvalis::Scriptables::Puzles {
class IPuzleData;
}

namespace Orvalis::Data::Hints {

class IHintPuzleData : public IHintData {
 public:
  virtual Orvalis::Scriptables::Puzles::IPuzleData* PuzleData() const = 0;
};

}  // namespace Orvalis::Data::Hints
