/*
 * Checks that the debugger component keeps a live list of the events a provider creates while it
 * is listening. A test binds the provider in `services` or leaves it out, then loads a scene
 * holding the component, then drives events on the provider and compares the debugger's records
 * with the expected names and flags. The binding has to come before the load, since the component
 * looks for its provider when it is loaded.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsDebugger.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "support/SceneTest.h"

namespace Orvalis::CheckableEvents {
namespace {

struct CheckableEventsDebuggerTest : Engine::Testing::SceneTest {
  std::shared_ptr<CheckableEventsProvider> provider = std::make_shared<CheckableEventsProvider>();

  CheckableEventsDebugger& Load() {
    Engine::Scene& loaded = LoadSceneJson(R"({"objects": [{"name": "Debug", "components": [{"type": "CheckableEventsDebugger"}]}]})");
    return *loaded.GetRootGameObjects().front()->GetComponent<CheckableEventsDebugger>();
  }
  // Copies the records into plain pairs, since the list holds pointers and would not compare by
  // content.
  std::vector<std::pair<std::string, bool>> RecordsOf(const CheckableEventsDebugger& debugger) {
    std::vector<std::pair<std::string, bool>> records;
    for (const auto& r : debugger.CheckableEvents()) records.emplace_back(r->name, r->achieved);
    return records;
  }
};

TEST_F(CheckableEventsDebuggerTest, records_each_created_event_and_follows_its_achieves_and_fails_after_a_reset) {
  services.Bind<ICheckableEventsProvider>().FromInstance(std::static_pointer_cast<ICheckableEventsProvider>(provider));
  provider->GetCheckableEvent("Before");  // created before the debugger: not listed
  CheckableEventsDebugger& debugger = Load();

  auto door = provider->GetCheckableEvent("Door");
  auto key = provider->GetCheckableEvent("Key");
  provider->GetCheckableEvent("Door");  // found, not created again
  door->Achieve();
  using Records = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(RecordsOf(debugger), (Records{{"Door", true}, {"Key", false}}));

  key->Achieve();
  door->Fail();
  provider->Reset();
  key->Fail();  // a forgotten event keeps its record, which still follows it
  provider->GetCheckableEvent("Door")->Achieve();
  // The first "Door" was achieved and then failed. "Key" failed after the reset, through the old
  // handle. The reset made the provider create a second "Door", which gets a record of its own.
  EXPECT_EQ(RecordsOf(debugger), (Records{{"Door", false}, {"Key", false}, {"Door", true}}));
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(CheckableEventsDebuggerTest, without_a_provider_the_list_stays_empty) {
  CheckableEventsDebugger& debugger = Load();
  provider->GetCheckableEvent("Door")->Achieve();
  EXPECT_TRUE(debugger.CheckableEvents().empty());
}

}  // namespace
}  // namespace Orvalis::CheckableEvents
