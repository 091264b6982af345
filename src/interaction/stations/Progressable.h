#pragma once
// Progressable chains of stations. The station source draws, at start, the stations of the chain
// for the difficulty mode (a fixed first one when set, then at random, at least one and never
// more than it has); the chain enables only its current station and moves on when that station
// hands out its item, telling its listeners the item and the new index; after the last station it
// achieves its event. Earlier stations stay enabled.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class DataAsset;
class Mesh;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Data {
class ByDifficultyIntProvider;
}

namespace Orvalis::Game::Interaction {

class Interactable;
class AppearItemAssetSource;

// One station: the interactables it enables, reporting once when it hands out its value.
template <class T>
class IInteractableProgressable {
 public:
  IInteractableProgressable() = default;
  // Stations are level-data records: a copy takes the authored data, never the listeners.
  IInteractableProgressable(const IInteractableProgressable&) {}
  IInteractableProgressable& operator=(const IInteractableProgressable&) { return *this; }
  virtual ~IInteractableProgressable() = default;
  virtual const std::vector<Engine::Ref<Interactable>>& Interactables() const = 0;
  virtual void Initialize() = 0;
  Engine::Event<T> OnProgressEvent;
};

template <class T>
class IInteractablesProgressableSource {
 public:
  virtual ~IInteractablesProgressableSource() = default;
  virtual std::vector<IInteractableProgressable<T>*> ProgressableInteractables() const = 0;
  // Null (with a warning) for an id outside the chosen stations.
  virtual IInteractableProgressable<T>* GetInteractableFromSelectedGroupByID(int id) const = 0;
  virtual void Initialize() = 0;
  virtual void DisableAll() = 0;
  virtual void DisableByID(int id) = 0;
  virtual void EnableByID(int id) = 0;
  virtual bool AreInteractablesAvailable(int id) const = 0;
};

template <class T>
class IInteractablesProgressable {
 public:
  virtual ~IInteractablesProgressable() = default;
  Engine::Event<> OnInitialize;
  virtual void OnProgress(T value) = 0;
  virtual int ProgressValue() const = 0;
  virtual IInteractablesProgressableSource<T>* Source() const = 0;
};

using ItemObject = Engine::GameObject*;

struct InteractableProgressableBase : IInteractableProgressable<ItemObject> {
  static void Reflect(Engine::TypeBuilder<InteractableProgressableBase>& t);
  const std::vector<Engine::Ref<Interactable>>& Interactables() const override { return interactables; }
  void Initialize() override {}

  std::vector<Engine::Ref<Interactable>> interactables;  // authored
};

// The game's station: reports the first item its appear-item source hands out after Initialize.
struct InteractableProgressableOnAppearItem final : InteractableProgressableBase {
  static void Reflect(Engine::TypeBuilder<InteractableProgressableOnAppearItem>& t);
  InteractableProgressableOnAppearItem() = default;
  InteractableProgressableOnAppearItem(const InteractableProgressableOnAppearItem& other);
  InteractableProgressableOnAppearItem& operator=(const InteractableProgressableOnAppearItem& other);
  void Initialize() override;
  const std::shared_ptr<Engine::Mesh>& GetMesh() const { return mesh; }
  void SetItemAsset(std::shared_ptr<Engine::DataAsset> item);
  AppearItemAssetSource* Source() const { return source.Get(); }

  // Authored fields.
  Engine::Ref<AppearItemAssetSource> source;
  std::shared_ptr<Engine::Mesh> mesh;

 private:
  Engine::Subscription onSpawnItem;
};

class InteractablesProgressableSource : public Engine::Component,
                                        public IInteractablesProgressableSource<ItemObject> {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableSource>& t);
  IInteractableProgressable<ItemObject>* GetInteractableFromSelectedGroupByID(int id) const override;
  void Initialize() override;
  void DisableAll() override;
  void DisableByID(int id) override;
  void EnableByID(int id) override;
  bool AreInteractablesAvailable(int id) const override;
  int SelectedCount() const { return static_cast<int>(selectedProgressableInteractables.size()); }

 protected:
  // Authored fields.
  int useFirstInteractableOfAvailableItems = -1;
  int selectAmount = 4;
  Engine::Ref<Data::ByDifficultyIntProvider> interactableAmountByDifficultyMode;

  std::vector<IInteractableProgressable<ItemObject>*> progressableInteractables;
  std::vector<IInteractableProgressable<ItemObject>*> selectedProgressableInteractables;

 private:
  void SetEnabled(int id, bool enabled);
};

class InteractablesProgressableSourceOnSpawnItem final : public InteractablesProgressableSource {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableSourceOnSpawnItem>& t);
  std::vector<IInteractableProgressable<ItemObject>*> ProgressableInteractables() const override {
    return progressableInteractables;
  }
  void Initialize() override;
  InteractableProgressableOnAppearItem* Station(int index);

 private:
  std::vector<InteractableProgressableOnAppearItem> interactableProgressableOnAppearItems;  // authored
};

class InteractablesProgressableBase : public Engine::Component, public IInteractablesProgressable<ItemObject> {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableBase>& t);
  void Inject(Engine::Resolver& resolver) override;
  int ProgressValue() const override { return progressValue; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> Begin(Engine::CancellationToken token);
  void Progress(ItemObject value);
  void Follow(int index);

  // Authored fields.
  float initializeDelay = 1.0f;
  std::string achieveEventOnComplete;

  Utils::ITimeAdapter* timeAdapter = nullptr;                                   // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  int progressValue = 0;
  Engine::Subscription onProgress;
};

class InteractablesProgressableOnSpawnItem final : public InteractablesProgressableBase {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableOnSpawnItem>& t);
  InteractablesProgressableSourceOnSpawnItem* Source() const override { return source.Get(); }
  void OnProgress(ItemObject item) override { OnSpawnItem.Raise(item, ProgressValue()); }
  // The handed-out item and the index of the station now current.
  Engine::Event<ItemObject, int> OnSpawnItem;

 private:
  Engine::Ref<InteractablesProgressableSourceOnSpawnItem> source;  // authored
};

// Gives the handed-out item the mesh of the station now current.
class InteractablesProgressableEventChangeMeshOnSpawnItem final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableEventChangeMeshOnSpawnItem>& t);

 protected:
  void Awake() override;

 private:
  void OnSpawnItem(ItemObject item, int index);
  Engine::Ref<InteractablesProgressableOnSpawnItem> progressable;  // authored
  Engine::Subscription subscription;
};

// Sets which hidden item the station now current will give: the asset at the same index.
class InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem>& t);

 protected:
  void Awake() override;

 private:
  void OnSpawnItem(ItemObject item, int index);
  Engine::Ref<InteractablesProgressableOnSpawnItem> progressable;  // authored
  std::vector<std::shared_ptr<Engine::DataAsset>> hiddenItems;   // authored
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
