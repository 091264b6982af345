#pragma once
// Builds the hints screen's two lists from the hint catalogue: one injected copy of the entry
// template per record, in catalogue order, placed under the list's parent at scale 1.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Engine {
class ObjectTemplate;
class ScrollRect;
class Transform;
}  // namespace Engine
namespace Orvalis::Data::Hints {
class IHintData;
}
namespace Orvalis::Scriptables::Hints {
class IHintsData;
}
namespace Orvalis::Utils {
class IOrvalisFactory;
}

namespace Orvalis::UI::Utilities {

struct HintsLoaderData {
  Engine::Ref<Engine::ScrollRect> scroll;
  std::shared_ptr<Engine::ObjectTemplate> prefab;
  Engine::Ref<Engine::Transform> parent;

  static void Reflect(Engine::TypeBuilder<HintsLoaderData>& t);
};

}  // namespace Orvalis::UI::Utilities

namespace Orvalis::Views {

class IHintItemView;
class IHintPuzleView;
class HintItemView;
class HintPuzleView;

class HintsUILoader final : public Engine::Component {
 public:
  using HintsLoaderData = UI::Utilities::HintsLoaderData;

  // A record that is not of its list's kind, or an entry template without its kind of entry, is
  // an error (std::invalid_argument).
  void BuildHintsViews(Scriptables::Hints::IHintsData& catalogue);
  void Initialize(Scriptables::Hints::IHintsData& catalogue) { BuildHintsViews(catalogue); }

  const std::vector<IHintItemView*>& ItemViews() const { return itemViews; }
  const std::vector<IHintPuzleView*>& PuzlesViews() const { return puzlesViews; }
  const HintsLoaderData& ItemsConfig() const { return itemsConfig; }
  const HintsLoaderData& PuzlesConfig() const { return puzlesConfig; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<HintsUILoader>& t);

 private:
  IHintItemView* BuildItemView(Data::Hints::IHintData* record);
  IHintPuzleView* BuildPuzleView(Data::Hints::IHintData* record);
  template <class Entry>
  Entry& Place(const HintsLoaderData& config);

  std::vector<IHintItemView*> itemViews;
  std::vector<IHintPuzleView*> puzlesViews;
  Utils::IOrvalisFactory* factory = nullptr;  // injected
  // Authored fields.
  HintsLoaderData itemsConfig;
  HintsLoaderData puzlesConfig;
};

}  // namespace Orvalis::Views
