#pragma once

namespace Orvalis::Game::Data {

// A value chosen by the current difficulty mode.
template <class T>
class IByDifficultyDataProvider {
 public:
  virtual ~IByDifficultyDataProvider() = default;
  virtual T GetData() const = 0;
};

}  // namespace Orvalis::Game::Data
