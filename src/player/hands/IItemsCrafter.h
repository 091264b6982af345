#pragma once
// Combines the carried item with the selected one by the level's recipes: it consumes the
// ingredients and answers a free scene object of the result for the craft button to grab.
namespace Orvalis::Game::Interaction {
class IGrabbable;
}

namespace Orvalis::Game::Player {

class IItemsCrafter {
 public:
  virtual ~IItemsCrafter() = default;
  // Either order of the pair finds the recipe. A pair without a result throws before anything is
  // consumed; an ingredient that is the result itself is not consumed.
  virtual Orvalis::Game::Interaction::IGrabbable* OnCraft(Orvalis::Game::Interaction::IGrabbable* grabbed,
                                                          Orvalis::Game::Interaction::IGrabbable* selected) = 0;
};

}  // namespace Orvalis::Game::Player
