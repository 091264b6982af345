#pragma once
// Keeps the hint progress record in memory and under "HintsData" in the preference store, rewritten
// on every change. At every start of a game it locks solve-it and both radars of every element
// again and saves; the other unlocks persist. It sits next to the hints mediator, which initializes
// and loads it.
#include <memory>

#include "core/data/IHintDataSaveLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Data {

class ISaveLoadService;

class HintDataSaveLoadService final : public Engine::Component, public IHintDataSaveLoad {
 public:
  static constexpr const char* HintsDataKey = "HintsData";

  void Save() override;
  void Load() override;
  void Init(Orvalis::Scriptables::Hints::IHintsData* catalogue) override;
  IHintSaveBaseData* GetPuzle(Orvalis::Scriptables::Puzles::IPuzleData* puzle) override;
  IHintSaveBaseData* GetItem(Orvalis::Scriptables::Items::IItemData* item) override;
  HintSaveData* CurrentData() const override { return currentData.get(); }
  // A HintItemView or HintPuzleView entry whose record is not of its kind is reported and answers false.
  bool IsCompleted(Orvalis::Views::ISelectableHintView* entry) override;
  void UnlockItemDescription(Orvalis::Scriptables::Items::IItemData* item) override;
  void UnlockPuzleDescription(Orvalis::Scriptables::Puzles::IPuzleData* puzle) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintDataSaveLoadService>& t);

 protected:
  // Subscribes to the restarter's start of a game; without a restarter says so and does not.
  void Start() override;

 private:
  void OnStartGame();

  ISaveLoadService* saveLoadService = nullptr;           // injected
  Orvalis::Game::IGameRestarter* gameRestarter = nullptr;  // injected when bound

  std::unique_ptr<HintSaveData> currentData;
  Orvalis::Scriptables::Hints::IHintsData* source = nullptr;
  Engine::Subscription onStartGame;
};

}  // namespace Orvalis::Data
