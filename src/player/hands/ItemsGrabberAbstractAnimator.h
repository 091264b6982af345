#pragma once
// The base of the arms animators the grabber takes from its level data.
#include "platform/core/Component.h"
#include "player/hands/IItemsGrabberAnimator.h"

namespace Orvalis::Game::Player {

class ItemsGrabberAbstractAnimator : public Engine::Component, public IItemsGrabberAnimator {};

}  // namespace Orvalis::Game::Player
