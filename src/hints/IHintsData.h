#pragma once
// The level's hint catalogue: one record per item and per puzzle that the hints screen lists, in
// the order of its lists.
#include <vector>

namespace Orvalis::Data::Hints {
class IHintData;
}

namespace Orvalis::Scriptables::Hints {

class IHintsData {
 public:
  virtual ~IHintsData() = default;
  // Item records (IHintItemData) and puzzle records (IHintPuzleData); empty until Initialize, and
  // valid until the next Initialize.
  virtual const std::vector<Orvalis::Data::Hints::IHintData*>& Items() const = 0;
  virtual const std::vector<Orvalis::Data::Hints::IHintData*>& Puzles() const = 0;
  // Builds both lists, initializes every puzzle asset and sets the assets' HasRequirements; it may
  // be called again.
  virtual void Initialize() = 0;
};

}  // namespace Orvalis::Scriptables::Hints
