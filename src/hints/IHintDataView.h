#pragma once
// An entry of the hints screen's lists as the list loader and the screen build and find it: an
// item entry or a puzzle entry, each holding its kind of record.
namespace Orvalis::Data::Hints {
class IHintData;
class IHintItemData;
class IHintPuzleData;
}  // namespace Orvalis::Data::Hints

namespace Orvalis::Views {

class ISelectableHintView;

class IHintDataView {
 public:
  virtual ~IHintDataView() = default;
  // A record of the other kind is an error (std::invalid_argument).
  virtual void Initialize(Orvalis::Data::Hints::IHintData* data) = 0;
  virtual ISelectableHintView* Selectable() = 0;
};

class IHintItemView : public virtual IHintDataView {
 public:
  virtual Orvalis::Data::Hints::IHintItemData* ItemData() const = 0;
};

class IHintPuzleView : public virtual IHintDataView {
 public:
  virtual Orvalis::Data::Hints::IHintPuzleData* PuzleData() const = 0;
};

}  // namespace Orvalis::Views
