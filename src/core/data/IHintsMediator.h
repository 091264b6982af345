#pragma once
// The one shared way to the hint catalogue and the hint progress record, for the contextual hint
// buttons, the hints screen and its sections.
namespace Orvalis::Scriptables::Hints {
class IHintsData;
}

namespace Orvalis::Data {

class IHintDataSaveLoad;

class IHintsMediator {
 public:
  virtual ~IHintsMediator() = default;
  virtual IHintDataSaveLoad* SaveLoad() const = 0;
  // Null when the level sets no catalogue.
  virtual Orvalis::Scriptables::Hints::IHintsData* Source() const = 0;
};

}  // namespace Orvalis::Data
