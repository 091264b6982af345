#pragma once
// A numbered signal: Check raises OnCheck with `checkerID`, which a checker-driven code enterer
// takes as a digit.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "world/environment/IChecker.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment {

class Checker final : public Engine::Component, public IChecker {
 public:
  static void Reflect(Engine::TypeBuilder<Checker>& t);
  void Check() override { OnCheck.Raise(checkerID); }
  std::int32_t CheckerID() const { return checkerID; }

 private:
  std::int32_t checkerID = 0;  // authored
};

}  // namespace Orvalis::Game::Environment
