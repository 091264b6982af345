#pragma once
// The registry of the code locks' codes, drawn at every start of play and kept in memory only.
#include <optional>
#include <string>

namespace Orvalis::Game::Interaction {

class IPasswordsProvider {
 public:
  virtual ~IPasswordsProvider() = default;
  // Exact, case-sensitive comparison; an id without a code matches nothing.
  virtual bool CheckPassword(const std::string& passwordID, const std::string& passwordValue) const = 0;
  // Replaces any code stored under the id.
  virtual void RegisterPassword(const std::string& passwordID, const std::string& passwordValue) = 0;
  virtual std::optional<std::string> GetPassword(const std::string& passwordID) const = 0;
};

}  // namespace Orvalis::Game::Interaction
