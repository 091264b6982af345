#pragma once
// Keeps the location an enemy roams in and moves it on: to the player's location by preference,
// to a forced one after a noise, or to another drawn at random.
#include "core/services/Location.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class ILocationChanger {
 public:
  virtual ~ILocationChanger() = default;
  Engine::Event<IA::Location> OnStartInNewLocation;
  virtual IA::Location Location() const = 0;
  virtual void SetLocation(IA::Location value) = 0;
  virtual Engine::Task<> LeaveLocation(Engine::CancellationToken token) = 0;
  virtual void SetLocationToInitial() = 0;
  virtual void ChangeLocation(IA::Location location) = 0;
  virtual void ForceNextLocation(IA::Location location) = 0;
};

}  // namespace Orvalis::Game::IA
