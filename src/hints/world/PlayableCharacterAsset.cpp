/*
 * Lists the two authored fields of a playable character for reflection and registers the asset
 * type, with no other behaviour of its own.
 */
#include "hints/world/PlayableCharacterAsset.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Scriptables::Hints {

void PlayableCharacterAsset::Reflect(Engine::TypeBuilder<PlayableCharacterAsset>& t) {
  t.Field("playingWithcharacterEvent", &PlayableCharacterAsset::playingWithcharacterEvent)
      .Field("characterSprite", &PlayableCharacterAsset::characterSprite);
}

BRASK_REGISTER_ASSET(PlayableCharacterAsset);

}  // namespace Orvalis::Scriptables::Hints
