/*
 * Reads a code once, in Start, and uses its number as an index into the sprites. The code is
 * checked as text before it is converted, and the index is checked before the renderer is touched.
 * Inject has to run before Start, which uses the provider unchecked.
 */
#include "world/puzzles/setup/UpdateSpriteFromPassword.h"

#include <fmt/format.h>

#include "interaction/codes/IPasswordsProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/SpriteRenderer.h"

namespace Orvalis::Game::Puzzles {

void UpdateSpriteFromPassword::Inject(Engine::Resolver& resolver) {
  passwordProvider = &resolver.Resolve<Interaction::IPasswordsProvider>();
}

void UpdateSpriteFromPassword::Start() {
  Engine::SpriteRenderer* renderer = spriteRenderer.Get();
  if (!renderer) return;
  const std::optional<std::string> code = passwordProvider->GetPassword(passwordID);
  // Digits only, and few enough that the value cannot overflow before it is compared.
  const bool number = code && !code->empty() && code->size() <= 9 &&
                      code->find_first_not_of("0123456789") == std::string::npos;
  // The conversion runs only on checked text, since std::stoul throws when it finds no number. It
  // reads base ten, so "007" gives 7.
  const std::size_t index = number ? std::stoul(*code) : 0;
  // `number` is tested again because a refused code leaves index 0, which would otherwise pass as
  // the first sprite. With 12 sprites, "11" picks the last and "12" is refused.
  if (!number || index >= sprites.size()) {
    Engine::Debug::LogError(fmt::format("{}: the code '{}' of '{}' names no sprite of the {} in 'sprites'", Name(),
                                        code.value_or(""), passwordID, sprites.size()));
    return;
  }
  renderer->SetSprite(sprites[index]);
}

void UpdateSpriteFromPassword::Reflect(Engine::TypeBuilder<UpdateSpriteFromPassword>& t) {
  t.Field("sprites", &UpdateSpriteFromPassword::sprites)
      .Field("passwordID", &UpdateSpriteFromPassword::passwordID)
      .Field("spriteRenderer", &UpdateSpriteFromPassword::spriteRenderer);
}

BRASK_REGISTER_COMPONENT(UpdateSpriteFromPassword);

}  // namespace Orvalis::Game::Puzzles
