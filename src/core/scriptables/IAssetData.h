#pragma once
// The common contract of item and puzzle assets: what the hint record and the asset-typed
// checkable events key on.
#include <string>

namespace Orvalis::Scriptables {

class IAssetData {
 public:
  virtual ~IAssetData() = default;
  // The element's identifying name.
  virtual const std::string& Name() const = 0;
  virtual const std::string& Description() const = 0;
  // Name of the element's icon sprite.
  virtual const std::string& Icon() const = 0;
  virtual bool HasCheats() const = 0;
  virtual bool HasRequirements() const = 0;
  virtual void SetHasRequirements(bool value) = 0;
};

}  // namespace Orvalis::Scriptables
