/*
 * Keeps one code per id in a map, where registering an id again replaces its code, so checks and
 * lookups see the latest one.
 */
#pragma once
// The codes registry as a plain object: the last code of every id, never removed.
#include <map>
#include <optional>
#include <string>

#include "interaction/codes/IPasswordsProvider.h"

namespace Orvalis::Game::Interaction {

class PasswordsProvider final : public IPasswordsProvider {
 public:
  // An id that was never registered fails the check, even against an empty value.
  bool CheckPassword(const std::string& passwordID, const std::string& passwordValue) const override {
    auto it = passwords.find(passwordID);
    return it != passwords.end() && it->second == passwordValue;
  }
  void RegisterPassword(const std::string& passwordID, const std::string& passwordValue) override {
    passwords[passwordID] = passwordValue;
  }
  // An empty optional means the id is unknown, which differs from a registered empty code.
  std::optional<std::string> GetPassword(const std::string& passwordID) const override {
    auto it = passwords.find(passwordID);
    if (it == passwords.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> passwords;
};

}  // namespace Orvalis::Game::Interaction
