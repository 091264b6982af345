#pragma once
// A character the player can play, named by hint records: its portrait, and the checkable event
// achieved while it is played.
#include <string>

#include "hints/IPlayableCharacterDataAsset.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Scriptables::Hints {

class PlayableCharacterAsset final : public Engine::DataAsset, public IPlayableCharacterDataAsset {
 public:
  const std::string& PlayingWithCharacterEvent() const override { return playingWithcharacterEvent; }
  const std::string& CharacterSprite() const override { return characterSprite; }
  static void Reflect(Engine::TypeBuilder<PlayableCharacterAsset>& t);

  // Authored fields.
  std::string playingWithcharacterEvent;
  std::string characterSprite;
};

}  // namespace Orvalis::Scriptables::Hints
