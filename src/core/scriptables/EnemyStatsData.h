#pragma once
// One enemy's tuning for one difficulty mode, as a shared asset. In level data a stats record is
// named by asset path, so several enemy assets can share one, or written inline as an object of
// its fields, which makes a record of its own.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/scriptables/EnemyStatsByGameMode.h"
#include "core/scriptables/IEnemyStats.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyStatsData final : public Engine::DataAsset, public IEnemyStats {
 public:
  static std::shared_ptr<EnemyStatsData> Create();

  float Speed() const override { return speed; }
  void SetSpeed(float value) override { speed = value; }
  float RunSpeed() const override { return runSpeed; }
  void SetRunSpeed(float value) override { runSpeed = value; }
  float CrouchSlowSpeed() const override { return crouchSlowSpeed; }
  void SetCrouchSlowSpeed(float value) override { crouchSlowSpeed = value; }
  float CrouchFastSpeed() const override { return crouchFastSpeed; }
  void SetCrouchFastSpeed(float value) override { crouchFastSpeed = value; }
  float SeeAngle() const override { return seeAngle; }
  void SetSeeAngle(float value) override { seeAngle = value; }
  float HearNoiseDistance() const override { return hearNoiseDistance; }
  void SetHearNoiseDistance(float value) override { hearNoiseDistance = value; }
  float ChangeLocationDuration() const override { return changeLocationDuration; }
  void SetChangeLocationDuration(float value) override { changeLocationDuration = value; }
  bool CanCrouch() const override { return canCrouch; }
  void SetCanCrouch(bool value) override { canCrouch = value; }
  float DizzyDuration() const override { return dizzyDuration; }
  void SetDizzyDuration(float value) override { dizzyDuration = value; }
  float DeadDuration() const override { return deadDuration; }
  void SetDeadDuration(float value) override { deadDuration = value; }

  static void Reflect(Engine::TypeBuilder<EnemyStatsData>& t);

 private:
  float speed = 0.0f;
  float runSpeed = 0.0f;
  float crouchSlowSpeed = 0.0f;
  float crouchFastSpeed = 0.0f;
  float hearNoiseDistance = 0.0f;
  float changeLocationDuration = 0.0f;
  bool canCrouch = false;
  float dizzyDuration = 0.0f;
  float deadDuration = 0.0f;
  float seeAngle = 0.0f;
};

}  // namespace Orvalis::Game::IA

namespace Engine {

class ReadContext;
class WriteContext;
template <class T, class Enable>
struct FieldCodec;

// An asset path (of any asset that is enemy stats), an inline object of EnemyStatsData fields, or null.
template <>
struct FieldCodec<std::shared_ptr<Orvalis::Game::IA::IEnemyStats>, void> {
  static bool Read(const nlohmann::json& json, std::shared_ptr<Orvalis::Game::IA::IEnemyStats>& value,
                   ReadContext& context);
  static nlohmann::json Write(const std::shared_ptr<Orvalis::Game::IA::IEnemyStats>& value, WriteContext& context);
};

// {"difficultyMode": "Hard", "stats": <stats>}; a key left out keeps its default.
template <>
struct FieldCodec<Orvalis::Game::IA::EnemyStatsByGameMode, void> {
  static bool Read(const nlohmann::json& json, Orvalis::Game::IA::EnemyStatsByGameMode& value, ReadContext& context);
  static nlohmann::json Write(const Orvalis::Game::IA::EnemyStatsByGameMode& value, WriteContext& context);
};

}  // namespace Engine
