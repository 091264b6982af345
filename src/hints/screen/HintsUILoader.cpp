/*
 * Turns the records of a hint catalogue into list entries by copying a template for each one.
 * BuildHintsViews goes through the items and then the puzzles; for each record Place makes and
 * parents the copy, and the entry is then initialized with the record. Inject must have run first,
 * because the factory makes the copies. The two vectors hold plain pointers to components that
 * belong to the copied objects.
 */
#include "hints/screen/HintsUILoader.h"

#include <stdexcept>

#include "core/utils/IOrvalisFactory.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "hints/IHintsData.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace Orvalis::UI::Utilities {

void HintsLoaderData::Reflect(Engine::TypeBuilder<HintsLoaderData>& t) {
  t.Field("scroll", &HintsLoaderData::scroll).Field("prefab", &HintsLoaderData::prefab).Field("parent", &HintsLoaderData::parent);
}

}  // namespace Orvalis::UI::Utilities

namespace Orvalis::Views {

void HintsUILoader::Inject(Engine::Resolver& resolver) { factory = &resolver.Resolve<Utils::IOrvalisFactory>(); }

// Entries are appended as they are built, so an exception stops the work midway: if the third item
// record fails, itemViews holds two entries and puzlesViews still has its earlier content.
void HintsUILoader::BuildHintsViews(Scriptables::Hints::IHintsData& catalogue) {
  itemViews.clear();
  for (Data::Hints::IHintData* record : catalogue.Items()) itemViews.push_back(BuildItemView(record));
  puzlesViews.clear();
  for (Data::Hints::IHintData* record : catalogue.Puzles()) puzlesViews.push_back(BuildPuzleView(record));
}

template <class Entry>
Entry& HintsUILoader::Place(const HintsLoaderData& config) {
  if (!config.prefab) throw std::invalid_argument(Name() + ": a list has no entry template");
  Engine::GameObject& copy = factory->InstantiatePrefab(*config.prefab);
  Entry* entry = copy.GetComponent<Entry>();
  if (!entry) {
    Engine::Destroy(copy);
    throw std::invalid_argument(Name() + ": the entry template '" + copy.Name() + "' lacks its kind of entry");
  }
  copy.transform().SetParent(config.parent.Get(), true);
  // The scale is set after the parent, so the entry ends at 1 whatever local scale the reparenting
  // left it with.
  copy.transform().SetLocalScale(glm::vec3(1.0f));
  return *entry;
}

IHintItemView* HintsUILoader::BuildItemView(Data::Hints::IHintData* record) {
  HintItemView& entry = Place<HintItemView>(itemsConfig);
  entry.Initialize(record);
  return &entry;
}

IHintPuzleView* HintsUILoader::BuildPuzleView(Data::Hints::IHintData* record) {
  HintPuzleView& entry = Place<HintPuzleView>(puzlesConfig);
  entry.Initialize(record);
  return &entry;
}

void HintsUILoader::Reflect(Engine::TypeBuilder<HintsUILoader>& t) {
  t.Field("itemsConfig", &HintsUILoader::itemsConfig).Field("puzlesConfig", &HintsUILoader::puzlesConfig);
}

BRASK_REGISTER_COMPONENT(HintsUILoader);

}  // namespace Orvalis::Views
