#pragma once
// Marker of one element's entry in the hint progress record: a HintSaveItemData or a
// HintSavePuzleData.
namespace Orvalis::Data {

class IHintSaveBaseData {
 public:
  virtual ~IHintSaveBaseData() = default;
};

}  // namespace Orvalis::Data
