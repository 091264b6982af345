#pragma once
// One enemy's tuning for one difficulty mode (or one level of a level provider): speeds, sight,
// hearing and durations. A record is shared: a value written here is what every enemy using it sees.
namespace Orvalis::Game::IA {

class IEnemyStats {
 public:
  virtual ~IEnemyStats() = default;

  // Units per second.
  virtual float Speed() const = 0;
  virtual void SetSpeed(float value) = 0;
  virtual float RunSpeed() const = 0;
  virtual void SetRunSpeed(float value) = 0;
  virtual float CrouchSlowSpeed() const = 0;
  virtual void SetCrouchSlowSpeed(float value) = 0;
  virtual float CrouchFastSpeed() const = 0;
  virtual void SetCrouchFastSpeed(float value) = 0;
  // Degrees.
  virtual float SeeAngle() const = 0;
  virtual void SetSeeAngle(float value) = 0;
  // Metres.
  virtual float HearNoiseDistance() const = 0;
  virtual void SetHearNoiseDistance(float value) = 0;
  // Seconds, as are the two durations below.
  virtual float ChangeLocationDuration() const = 0;
  virtual void SetChangeLocationDuration(float value) = 0;
  virtual bool CanCrouch() const = 0;
  virtual void SetCanCrouch(bool value) = 0;
  virtual float DizzyDuration() const = 0;
  virtual void SetDizzyDuration(float value) = 0;
  virtual float DeadDuration() const = 0;
  virtual void SetDeadDuration(float value) = 0;
};

}  // namespace Orvalis::Game::IA
