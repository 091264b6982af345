// Show-view conditions: the two checkable kinds' all-achieved and all-not-achieved answers and
// their dirty events, the carried-item kind, and the all-met rule of a list.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CoreUiSceneTest.h"
#include "core/views/ShowViewCheckableAchievedCondition.h"
#include "core/views/ShowViewCheckableAssetAchievedCondition.h"
#include "core/views/ShowViewGrabbedItemCondition.h"

namespace Orvalis::Views {
namespace {

// Chooses both the component type to build and the set of events it watches, so that one test body
// can cover the two kinds.
enum class Kind { Simple, Asset };

// The events named in achieved are achieved before the condition is made, and the rest are left
// untouched. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct MetCase {
  const char* name;
  std::vector<std::string> achieved;
  std::vector<std::string> eventsToCheckName;
  bool conditionIsMetWhenAchieved;
  bool met;
};
void PrintTo(const MetCase& c, std::ostream* os) { *os << c.name; }

class CheckableConditionTest : public Testing::CoreUiSceneTest {
 public:
  // A condition of the kind on a new object "Condition<n>".
  ShowViewCondition& Make(Kind kind, const std::vector<std::string>& names, bool whenAchieved = true) {
    // The counter keeps the object names apart, so that the lookup below finds the condition just
    // built and not an earlier one in the same test.
    const std::string object = "Condition" + std::to_string(++made);
    // In these nested braces, a list made up only of pairs that start with a string becomes a JSON
    // object, and other lists become arrays. The extra pair of braces around an object is what
    // makes it an array element, so dropping one changes the document's shape.
    const nlohmann::json document = {
        {"objects",
         {{{"name", object},
           {"components",
            {{{"type", kind == Kind::Simple ? "ShowViewCheckableAchievedCondition"
                                             : "ShowViewCheckableAssetAchievedCondition"},
              {"eventsToCheckName", names},
              {"conditionIsMetWhenAchieved", whenAchieved}}}}}}}};
    Build(document.dump());
    return At<ShowViewCondition>(object);
  }
  // The two kinds use separate event sets, so achieving "A" in one leaves the "A" of the other
  // alone. The asset kind's Achieve also takes an argument, which these tests leave null.
  void Achieve(Kind kind, const std::string& name) {
    if (kind == Kind::Simple) events->GetCheckableEvent(name)->Achieve();
    else assetEvents->GetCheckableEvent(name)->Achieve(nullptr);
  }
  void Fail(Kind kind, const std::string& name) {
    if (kind == Kind::Simple) events->GetCheckableEvent(name)->Fail();
    else assetEvents->GetCheckableEvent(name)->Fail();
  }
  // Counts the listeners for achieving only, not those for failing.
  size_t AchieveListeners(Kind kind, const std::string& name) {
    return kind == Kind::Simple ? events->GetCheckableEvent(name)->OnAchieve.ListenerCount()
                                : assetEvents->GetCheckableEvent(name)->OnAchieve.ListenerCount();
  }

 private:
  int made = 0;
};

class CheckableConditionMetTest : public CheckableConditionTest,
                                  public testing::WithParamInterface<std::tuple<Kind, MetCase>> {};

TEST_P(CheckableConditionMetTest, counts_the_events_in_the_wanted_state_against_the_names) {
  const auto& [kind, c] = GetParam();
  // Achieved before the condition exists, so the answer has to come from the events' present state
  // and not from raises the condition has heard.
  for (const auto& name : c.achieved) Achieve(kind, name);
  ShowViewCondition& condition = Make(kind, c.eventsToCheckName, c.conditionIsMetWhenAchieved);
  EXPECT_EQ(condition.ConditionIsMet(), c.met);
  // Asking about a name that was never seen must not log anything either.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

// Two kinds times eight cases make sixteen tests. With A and B achieved out of three names, the
// answer is false for both settings of the flag: two of three are achieved, and only one of three
// is not. The flag therefore asks for all or none and does not simply negate the answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckableConditionMetTest,
    testing::Combine(
        testing::Values(Kind::Simple, Kind::Asset),
        testing::Values(MetCase{"empty_list_when_achieved", {}, {}, true, true},
                        MetCase{"empty_list_when_not_achieved", {}, {}, false, true},
                        MetCase{"all_achieved", {"A", "B", "C"}, {"A", "B", "C"}, true, true},
                        MetCase{"two_of_three_achieved", {"A", "B"}, {"A", "B", "C"}, true, false},
                        MetCase{"two_of_three_achieved_wanted_not", {"A", "B"}, {"A", "B", "C"}, false, false},
                        MetCase{"none_achieved_wanted_not", {"Other"}, {"A", "B", "C"}, false, true},
                        MetCase{"an_unseen_name_is_not_achieved", {}, {"Unseen"}, true, false},
                        MetCase{"an_unseen_name_wanted_not", {}, {"Unseen"}, false, true})),
    [](const testing::TestParamInfo<std::tuple<Kind, MetCase>>& info) {
      // The prefix keeps the names unique, since each case appears once for each kind.
      return std::string(std::get<0>(info.param) == Kind::Simple ? "Simple_" : "Asset_") +
             std::get<1>(info.param).name;
    });

class CheckableConditionDirtyTest : public CheckableConditionTest, public testing::WithParamInterface<Kind> {};

TEST_P(CheckableConditionDirtyTest, every_achieve_and_fail_of_a_named_event_raises_the_dirty_event_until_destroyed) {
  const Kind kind = GetParam();
  ShowViewCondition& condition = Make(kind, {"A", "B"});
  int dirty = 0;
  Engine::Subscription onDirty = condition.OnConditionsDirtyEvent.Add([&] { ++dirty; });
  Step();  // it starts listening

  // Repeats count too: two achieves of A and two fails of B give 4, although the second of each
  // pair changes no state.
  Achieve(kind, "A");
  Achieve(kind, "A");  // again: dirty again
  Fail(kind, "B");
  Fail(kind, "B");
  EXPECT_EQ(dirty, 4);
  Achieve(kind, "Other");
  EXPECT_EQ(dirty, 4);
  Achieve(kind, "B");
  // A is still achieved from before and B has moved from failed to achieved, so both names now
  // count.
  EXPECT_TRUE(condition.ConditionIsMet());
  EXPECT_EQ(dirty, 5);

  Engine::Destroy(condition.gameObject());
  // The step lets the destruction take effect before the listeners are counted. The condition
  // reference must not be used from here on.
  Step();
  EXPECT_EQ(AchieveListeners(kind, "A"), 0u);
  Achieve(kind, "A");
  EXPECT_EQ(dirty, 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CheckableConditionDirtyTest, testing::Values(Kind::Simple, Kind::Asset),
                         [](const testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param == Kind::Simple ? "Simple" : "Asset");
                         });

class GrabbedItemConditionTest : public Testing::CoreUiSceneTest {
 public:
  GrabbedItemConditionTest() {
    Build(R"({"objects": [{"name": "Condition", "components": [
      {"type": "ShowViewGrabbedItemCondition", "grabbables": ["Key", "Lamp"]}]}]})");
  }
  ShowViewCondition& condition() { return At<ShowViewCondition>("Condition"); }
};

TEST_F(GrabbedItemConditionTest, is_met_only_while_the_hands_carry_a_listed_item_by_its_exact_identifier) {
  int dirty = 0;
  Engine::Subscription onDirty = condition().OnConditionsDirtyEvent.Add([&] { ++dirty; });
  EXPECT_FALSE(condition().ConditionIsMet());  // empty hands

  // "key" differs from "Key" only in case, which shows that the comparison is exact.
  Testing::FakeGrabbable key("Key"), lowerKey("key"), rope("Rope");
  player->hands.Carry(&key);
  EXPECT_TRUE(condition().ConditionIsMet());
  player->hands.Carry(&lowerKey);
  EXPECT_FALSE(condition().ConditionIsMet());
  player->hands.Carry(&rope);
  EXPECT_FALSE(condition().ConditionIsMet());
  // The answer has changed twice, to true and back to false, without a dirty event. Whoever uses
  // this kind has to ask again instead of waiting for the event.
  EXPECT_EQ(dirty, 0);
}

TEST_F(CheckableConditionTest, a_list_is_met_when_every_present_condition_is_and_an_empty_list_is_met) {
  events->GetCheckableEvent("Open")->Achieve();
  Engine::Ref<ShowViewCondition> met = &Make(Kind::Simple, {"Open"});
  Engine::Ref<ShowViewCondition> unmet = &Make(Kind::Simple, {"Closed"});
  // "Closed" is never achieved, so this condition would make the list unmet if it were counted.
  // The true result below thus proves that a destroyed entry is passed over, just like the null
  // one.
  Engine::Ref<ShowViewCondition> gone = &Make(Kind::Simple, {"Closed"});
  Engine::Destroy(gone->gameObject());
  Step();

  EXPECT_TRUE(ShowViewCondition::AllConditionsMet({}));
  EXPECT_TRUE(ShowViewCondition::AllConditionsMet({met, nullptr, gone}));
  EXPECT_FALSE(ShowViewCondition::AllConditionsMet({met, unmet}));
}

}  // namespace
}  // namespace Orvalis::Views
