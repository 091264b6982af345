#pragma once
// A character the player can play: hint records name one, and its radar is offered only while the
// character's checkable event is achieved.
#include <string>

namespace Orvalis::Scriptables::Hints {

class IPlayableCharacterDataAsset {
 public:
  virtual ~IPlayableCharacterDataAsset() = default;
  // Name of the checkable event that is achieved while this character is played.
  virtual const std::string& PlayingWithCharacterEvent() const = 0;
  // Name of the portrait's sprite.
  virtual const std::string& CharacterSprite() const = 0;
};

}  // namespace Orvalis::Scriptables::Hints
