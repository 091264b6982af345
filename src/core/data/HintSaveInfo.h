#pragma once
// Which help sections of one element the player has unlocked. Description, locations and linked
// elements last from game to game; solve-it and both radars for one game.
namespace Orvalis::Data {

struct HintSaveInfo {};

struct HintSaveItemInfo : HintSaveInfo {
  bool dscUnlocked = false;
  bool locUnlocked = false;
  bool pzlsUnlocked = false;  // linked puzzles
  bool cheaterUnlocked = false;
  bool radar1Unlocked = false;
  bool radar2Unlocked = false;
};

struct HintSavePuzleInfo : HintSaveInfo {
  bool dscUnlocked = false;
  bool locUnlocked = false;
  bool itemsUnlocked = false;  // linked items and sub-puzzles
  bool cheaterUnlocked = false;
  bool radar1Unlocked = false;
  bool radar2Unlocked = false;
};

}  // namespace Orvalis::Data
