/*
 * Writes the empty-list warning for PickRandom, keeping fmt and the debug log out of the header.
 */
#include "ai/reactions/RandomPick.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Orvalis::Game::IA {

void WarnEmptyList(const Engine::Component& owner, std::string_view field) {
  Engine::Debug::LogWarning(fmt::format("{}: '{}' is empty; nothing to pick", owner.Name(), field));
}

}  // namespace Orvalis::Game::IA
