#pragma once
// Marks an object whose text the localization package translates.

namespace Orvalis::Game {

class ILocalizeObject {
 public:
  virtual ~ILocalizeObject() = default;
};

}  // namespace Orvalis::Game
