#pragma once
// The sound to play when something with `tag` is hit.
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

struct SoundNameByTag {
  std::string tag;
  std::string soundName;

  static void Reflect(Engine::TypeBuilder<SoundNameByTag>& t);
};

}  // namespace Orvalis::Game::Interaction
