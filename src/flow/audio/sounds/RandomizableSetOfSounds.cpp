/*
 * Picks a random line out of three weighted lists and plays it. Choose makes up to three draws:
 * whether to play, which list, and which line in it. Both PlayRandomSound overloads start from
 * Choose and differ in how the line is heard.
 */
#include "flow/audio/sounds/RandomizableSetOfSounds.h"

#include "core/services/IAudioProvider.h"
#include "platform/core/math/Random.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Audio {

void RandomizableSetOfSounds::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<IAudioProvider>();
}

// The result points into the member lists, so it holds only while they are unchanged.
const std::string* RandomizableSetOfSounds::Choose() const {
  // Value() may draw exactly 1, which a probability of 1 must still accept.
  const float draw = Engine::Random::Value();
  if (!(draw < probabilityToPlay) && probabilityToPlay < 1.0f) return nullptr;
  // A fresh draw is needed: with probabilityToPlay 0.4, reusing the first would leave only values
  // below 0.4 and never reach the prevalent list.
  const float v = Engine::Random::Value();
  // For example, 0.7 picks prevalent, 0.3 medium and 0.1 rare.
  const std::vector<std::string>& list = v >= 0.5f ? soundsPrevalent : v >= 0.2f ? soundsMedium : soundsRare;
  // Does not fall back to another list; without this check there would be no valid index to draw.
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void RandomizableSetOfSounds::PlayRandomSound(Engine::Transform* transform) {
  if (const std::string* name = Choose()) audioProvider->Play3DSoundFollowingTransform(*name, transform);
}

void RandomizableSetOfSounds::PlayRandomSound() {
  if (const std::string* name = Choose()) audioProvider->PlaySound(*name);
}

void RandomizableSetOfSounds::Reflect(Engine::TypeBuilder<RandomizableSetOfSounds>& t) {
  t.Field("soundsPrevalent", &RandomizableSetOfSounds::soundsPrevalent).Names(Engine::NameKind::SoundGroup)
      .Field("soundsMedium", &RandomizableSetOfSounds::soundsMedium).Names(Engine::NameKind::SoundGroup)
      .Field("soundsRare", &RandomizableSetOfSounds::soundsRare).Names(Engine::NameKind::SoundGroup)
      .Field("probabilityToPlay", &RandomizableSetOfSounds::probabilityToPlay);
}

BRASK_REGISTER_COMPONENT(RandomizableSetOfSounds);

}  // namespace Orvalis::Game::Audio
