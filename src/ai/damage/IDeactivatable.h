#pragma once
// Something an enemy can switch off for a while (the temporary disabler, a plain hit).
class IDeactivatable {
 public:
  virtual ~IDeactivatable() = default;
  virtual bool Disabled() const = 0;
  virtual void SetDisabled(bool value) = 0;
};
