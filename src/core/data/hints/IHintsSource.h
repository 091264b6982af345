#pragma once
// Loads a hint catalogue asset from the level's own assets and initializes it.
#include <string_view>

namespace Orvalis::Scriptables::Hints {
class IHintsData;
}

namespace Orvalis::Data::Hints {

class IHintsSource {
 public:
  virtual ~IHintsSource() = default;
  // Null until a catalogue has been loaded.
  virtual Orvalis::Scriptables::Hints::IHintsData* Data() const = 0;
  // The catalogue at the default path.
  virtual void Initialize() = 0;
  virtual void Initialize(std::string_view path) = 0;
};

}  // namespace Orvalis::Data::Hints
