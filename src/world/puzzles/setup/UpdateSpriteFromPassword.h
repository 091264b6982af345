#pragma once
// Shows a drawn code as a picture when its object starts: the code of `passwordID`, read as a
// decimal number, picks the sprite `spriteRenderer` gets from `sprites` (code 0 the first). A code
// that is missing, not all digits or past the end of `sprites` is a level-data error: it is
// reported and the renderer keeps its sprite.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Interaction {
class IPasswordsProvider;
}

namespace Orvalis::Game::Puzzles {

class UpdateSpriteFromPassword final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<UpdateSpriteFromPassword>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  // Authored fields.
  std::vector<Engine::Sprite> sprites;
  std::string passwordID;
  Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

  Interaction::IPasswordsProvider* passwordProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
