/*
 * Drives a dependency container through binding, building and resolving, and compares what
 * happened, in order, with a shared journal of text lines. Helper types write to the journal as
 * they are made, injected or woken. TakeJournal both reads and empties it, so a check sees what
 * happened since the previous take. Failures arrive as InjectionError, which ErrorOf turns into
 * text for exact comparison. The template tests also count the root objects of the scene to show
 * when a copy appears and when it is gone again.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "support/SceneTest.h"
#include "platform/di/DiTestSupport.h"

namespace Engine::Testing::Di {
namespace {

using Lines = std::vector<std::string>;

struct IAlarm {
  virtual ~IAlarm() = default;
};
// Notes its making and its injection separately, so a test can see what the container does in
// between.
struct Alarm : IAlarm, Injectable {
  Alarm() { Note("Alarm made"); }
  void Inject(Resolver& resolver) override {
    // Resolving before the note puts the making of the clock ahead of "Alarm injected" in the
    // journal.
    clock = &resolver.Resolve<IClock>();
    Note("Alarm injected");
  }
  IClock* clock = nullptr;
};

struct IPlayer {
  virtual ~IPlayer() = default;
};
// One object is both a scene component and the contract, so tests cast it to IPlayer before
// comparing addresses.
class PlayerBody : public Component, public IPlayer {};
struct IFollower {
  virtual ~IFollower() = default;
};
// Drops what it resolves; the call is there to fail when IPlayer is unbound, while IFollower is in
// the middle of being made.
struct Follower : IFollower, Injectable {
  void Inject(Resolver& resolver) override { resolver.Resolve<IPlayer>(); }
};

struct IA {
  virtual ~IA() = default;
};
struct IB {
  virtual ~IB() = default;
};
// A and B ask for each other during injection, which forms a cycle. It can close because the
// pointers are filled in Inject, after construction, when there is already an address to hand out.
struct A : IA, Injectable {
  IB* b = nullptr;
  void Inject(Resolver& resolver) override { b = &resolver.Resolve<IB>(); }
};
struct B : IB, Injectable {
  IA* a = nullptr;
  void Inject(Resolver& resolver) override { a = &resolver.Resolve<IA>(); }
};

// Adds IAudio to the injection hook and counter of Probe, so a test can run its own code in the
// middle of making an audio service.
class LoudSpeaker : public Probe, public IAudio {};
struct AudioUser : IB, Injectable {
  IAudio* audio = nullptr;
  void Inject(Resolver& resolver) override { audio = &resolver.Resolve<IAudio>(); }
};

// Returns the message of an InjectionError, or "no error" when the action completes, so a missing
// throw shows up as a text mismatch. Exceptions of other types are not caught here.
template <class F>
std::string ErrorOf(F&& action) {
  try {
    action();
  } catch (const InjectionError& e) {
    return e.what();
  }
  return "no error";
}

class DiContainerTest : public SceneTest {
 public:
  // The journal outlives a single test, so it is emptied at both ends. The container member is
  // destroyed after the destructor body has run, so lines written at that point are left for the
  // next test's constructor to drop.
  DiContainerTest() { TakeJournal(); }
  ~DiContainerTest() override { TakeJournal(); }

  // Template copies land in this scene. The parent is null, so a contract that is not bound here
  // has nowhere else to be found.
  DiContainer container{"Game", nullptr, &scene};
};

TEST_F(DiContainerTest, a_lazy_binding_is_made_on_first_resolve_and_then_shared) {
  container.Bind<IClock>().To<SceneClock>().AsSingle();
  container.Build();
  EXPECT_TRUE(TakeJournal().empty());

  IClock& first = container.Resolve<IClock>();
  IClock& second = container.Resolve<IClock>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.Source(), "scene");
  // Two resolves give one line, so the constructor ran once.
  EXPECT_EQ(TakeJournal(), Lines{"SceneClock made"});
}

TEST_F(DiContainerTest, non_lazy_bindings_are_made_when_the_container_is_built_in_installation_order) {
  container.Bind<IEager>().To<Eager>().AsSingle().NonLazy();
  // The lazy counter sits between two eager bindings, so the journal after Build shows both that
  // it is skipped and that the eager ones keep their order.
  container.Bind<ICounter>().To<Counter>().AsSingle();
  container.Bind<IClock>().To<SceneClock>().AsSingle().NonLazy();
  EXPECT_TRUE(TakeJournal().empty());

  container.Build();
  EXPECT_EQ(TakeJournal(), (Lines{"Eager made", "SceneClock made"}));
  container.Resolve<IEager>();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(DiContainerTest, an_injectable_receives_its_dependencies_before_anyone_receives_it) {
  container.Bind<IAlarm>().To<Alarm>().AsSingle();
  container.Bind<IClock>().To<SceneClock>().AsSingle();

  // Resolving works here without a Build call. The clock is bound after the alarm, which does no
  // harm because the alarm looks it up when Inject runs, not when it is bound.
  auto& alarm = static_cast<Alarm&>(container.Resolve<IAlarm>());
  EXPECT_EQ(TakeJournal(), (Lines{"Alarm made", "SceneClock made", "Alarm injected"}));
  EXPECT_EQ(alarm.clock, &container.Resolve<IClock>());

  // Instantiate gives a new, injected object beside the bound one, yet the clock it receives is
  // the shared instance.
  std::shared_ptr<Alarm> another = container.Instantiate<Alarm>();
  EXPECT_NE(another.get(), &alarm);
  EXPECT_EQ(another->clock, alarm.clock);
}

TEST_F(DiContainerTest, the_nearest_binding_wins_and_a_parent_makes_its_instances_from_its_own_bindings) {
  auto application = std::make_shared<DiContainer>("ProjectContext");
  application->Bind<IClock>().To<AppClock>().AsSingle();
  application->Bind<IAlarm>().To<Alarm>().AsSingle();
  DiContainer child("Game", application, &scene);
  child.Bind<IClock>().To<SceneClock>().AsSingle();

  EXPECT_EQ(child.Resolve<IClock>().Source(), "scene");
  EXPECT_EQ(application->Resolve<IClock>().Source(), "app");
  // Asked through the child, the parent's alarm still gets the parent's clock.
  auto& alarm = static_cast<Alarm&>(child.Resolve<IAlarm>());
  EXPECT_EQ(&alarm, &application->Resolve<IAlarm>());
  EXPECT_EQ(alarm.clock->Source(), "app");
  // HasBinding also looks in the parent, while HasLocalBinding stops at the container it is asked
  // on.
  EXPECT_TRUE(child.HasBinding<IAlarm>());
  EXPECT_FALSE(child.HasLocalBinding<IAlarm>());
  EXPECT_FALSE(application->HasBinding<IPlayer>());
}

TEST_F(DiContainerTest, rebind_replaces_a_binding_and_binding_twice_is_an_error_naming_the_contract) {
  container.Bind<IClock>().To<AppClock>().AsSingle();
  EXPECT_EQ(ErrorOf([&] { container.Bind<IClock>().To<SceneClock>().AsSingle(); }),
            "IClock is already bound in context 'Game'; use Rebind to replace its binding");
  // The refused second binding leaves the first in force, so the clock still reports "app".
  EXPECT_EQ(container.Resolve<IClock>().Source(), "app");

  // An AppClock has already been resolved by now, so Rebind has to drop that instance as well as
  // the binding.
  container.Rebind<IClock>().To<SceneClock>().AsSingle();
  EXPECT_EQ(container.Resolve<IClock>().Source(), "scene");
}

TEST_F(DiContainerTest, a_missing_binding_is_an_error_naming_the_contract_the_context_and_who_needed_it) {
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IPlayer>(); }), "No binding for IPlayer in context 'Game'");
  // TryResolve answers null where Resolve throws for the same unbound contract.
  EXPECT_EQ(container.TryResolve<IPlayer>(), nullptr);
  EXPECT_FALSE(container.HasBinding<IPlayer>());

  container.Bind<IFollower>().To<Follower>().AsSingle();
  // The contract asked for is bound; the missing one is a step deeper. The message leads with the
  // missing IPlayer and adds the contract being made when the lookup failed.
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IFollower>(); }),
            "No binding for IPlayer in context 'Game' (needed to make IFollower)");
}

TEST_F(DiContainerTest, services_whose_injections_need_each_other_receive_the_instances_being_made) {
  container.Bind<IA>().To<A>().AsSingle();
  container.Bind<IB>().To<B>().AsSingle();
  // Resolving IA makes an A, whose injection makes a B, whose injection asks for IA again and gets
  // the A already under way. Making a second A instead would break one of the two pointer checks.
  auto& a = static_cast<A&>(container.Resolve<IA>());
  auto& b = static_cast<B&>(container.Resolve<IB>());
  EXPECT_EQ(a.b, &b);
  EXPECT_EQ(b.a, &a);
}

TEST_F(DiContainerTest, bindings_that_cannot_make_an_instance_are_errors_naming_the_contract) {
  // Pairs a faulty binding with the exact message it must produce.
  struct Case {
    std::function<void(DiContainer&)> bind;
    std::string error;
  };
  const std::vector<Case> cases{
      {[](DiContainer& c) { c.Bind<IClock>().AsSingle(); },
       "IClock in context 'Game' cannot be made: IClock is abstract; bind it To<T>(), FromInstance or "
       "FromComponentInNewPrefab"},
      {[](DiContainer& c) { c.Bind<IAudio>().To<Speaker>().AsSingle(); },
       "IAudio in context 'Game' cannot be made: Speaker is a component; bind it To<T>(), FromInstance or "
       "FromComponentInNewPrefab"},
      {[](DiContainer& c) { c.Bind<IAudio>().FromComponentInNewPrefab(nullptr); },
       "FromComponentInNewPrefab for IAudio in context 'Game' was given no template"},
      {[](DiContainer& c) { c.Bind<IClock>().FromInstance(std::shared_ptr<IClock>()); },
       "FromInstance for IClock in context 'Game' was given null"},
  };
  for (const Case& test : cases) {
    // A new container per case keeps one faulty binding from showing up in the next. Binding and
    // building share one guarded action, so the check holds whichever of them throws. None of the
    // cases resolves anything: even a lazy binding that cannot be made is reported by the end of
    // Build.
    DiContainer fresh("Game", nullptr, &scene);
    EXPECT_EQ(ErrorOf([&] {
                test.bind(fresh);
                fresh.Build();
              }),
              test.error);
  }
}

TEST_F(DiContainerTest, an_instance_is_used_as_it_is_and_a_destroyed_component_is_an_error) {
  auto clock = std::make_shared<SceneClock>();
  container.Bind<IClock>().FromInstance(clock);
  PlayerBody& body = Add<PlayerBody>();
  // The component belongs to its game object, so it is bound by reference, whereas the clock above
  // is handed over as a shared pointer.
  container.Bind<IPlayer>().FromInstance(body);

  EXPECT_EQ(&container.Resolve<IClock>(), clock.get());
  EXPECT_EQ(&container.Resolve<IPlayer>(), static_cast<IPlayer*>(&body));
  // The binding stays after its target is gone, and resolving reports a destroyed instance rather
  // than a missing binding.
  DestroyImmediate(body.gameObject());
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IPlayer>(); }), "The IPlayer bound in context 'Game' has been destroyed");
}

TEST_F(DiContainerTest, a_template_binding_binds_the_component_found_below_the_root_of_a_fresh_injected_copy) {
  auto audio = MakeTemplate("Audio", [](GameObject& root) {
    // This Probe does not offer IAudio, so the search has to go down to the child to find a match.
    root.AddComponent<Probe>();
    GameObject::Create("Speaker", &root.transform()).AddComponent<Speaker>();
  });
  container.Bind<IAudio>().FromComponentInNewPrefab(audio).AsSingle();
  // Binding a template copies nothing; the copy appears with the first resolve.
  EXPECT_EQ(scene.RootCount(), 0u);

  IAudio& bound = container.Resolve<IAudio>();
  ASSERT_EQ(scene.RootCount(), 1u);
  GameObject& copy = *scene.GetRootGameObjects()[0];
  EXPECT_EQ(copy.Name(), "Audio");
  EXPECT_EQ(&bound, static_cast<IAudio*>(copy.transform().Find("Speaker")->gameObject().GetComponent<Speaker>()));
  // The root and its child are both injected before either awakes, so an Awake may rely on
  // services anywhere in the copy.
  EXPECT_EQ(TakeJournal(), (Lines{"Audio.Inject", "Speaker.Inject", "Audio.Awake", "Speaker.Awake"}));

  EXPECT_EQ(&container.Resolve<IAudio>(), &bound);
  EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(DiContainerTest, a_template_binding_searches_for_To_type_inactive_objects_included) {
  auto audio = MakeTemplate("Audio", [](GameObject& root) {
    // This component offers IAudio too, so the type given to To is what decides between it and the
    // hidden one.
    root.AddComponent<Speaker>();
    GameObject& hidden = GameObject::Create("Hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<LoudSpeaker>();
  });
  container.Bind<IAudio>().To<LoudSpeaker>().FromComponentInNewPrefab(audio).AsSingle();

  IAudio& bound = container.Resolve<IAudio>();
  auto* loud = dynamic_cast<LoudSpeaker*>(&bound);
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(loud->Name(), "Hidden");
  // Being on an inactive object does not spare a component its injection, and it still happens
  // once.
  EXPECT_EQ(loud->injections, 1);
}

TEST_F(DiContainerTest, a_template_without_the_contract_is_an_error_naming_both_and_leaves_no_copy) {
  container.Bind<IAudio>().FromComponentInNewPrefab(MakeTemplate("Empty", [](GameObject& root) {
    root.AddComponent<Probe>();
  }));
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IAudio>(); }),
            "Template 'Empty' has no IAudio component for the binding of IAudio in context 'Game'");
  EXPECT_EQ(scene.RootCount(), 0u);
  EXPECT_EQ(TakeJournal(), Lines{});  // found wanting before it was injected
}

TEST_F(DiContainerTest, a_template_copy_whose_injection_needs_it_back_receives_itself) {
  IB* received = nullptr;
  container.Bind<IAudio>().FromComponentInNewPrefab(MakeTemplate("Audio", [&](GameObject& root) {
    // The hook is set on the template's component but runs on the copy's, so copying carries it
    // over.
    root.AddComponent<LoudSpeaker>().onInject = [&](Resolver& resolver) { received = &resolver.Resolve<IB>(); };
  }));
  container.Bind<IB>().To<AudioUser>();
  // The resolve copies the template, the copy's hook resolves IB, and AudioUser then asks for
  // IAudio again. It has to receive the copy still being made; a second copy would raise the root
  // count to 2.
  IAudio& audio = container.Resolve<IAudio>();
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(static_cast<AudioUser*>(received)->audio, &audio);
  EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(DiContainerTest, an_injection_that_fails_leaves_no_instance_and_no_copy) {
  container.Bind<IAudio>().FromComponentInNewPrefab(MakeTemplate("Audio", [](GameObject& root) {
    root.AddComponent<LoudSpeaker>().onInject = [](Resolver& resolver) { resolver.Resolve<IClock>(); };
  }));
  EXPECT_EQ(ErrorOf([&] { container.Resolve<IAudio>(); }),
            "No binding for IClock in context 'Game' (needed to make IAudio)");
  // The hook runs on the copy, so a copy existed when the lookup failed; a count of 0 shows it was
  // removed again.
  EXPECT_EQ(scene.RootCount(), 0u);
  container.Bind<IClock>().To<AppClock>().AsSingle();
  EXPECT_NO_THROW(container.Resolve<IAudio>());  // tried again, made afresh
  EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(DiContainerTest, copies_made_by_the_factory_are_injected_everywhere_before_anything_of_them_awakes) {
  container.Bind<IClock>().To<SceneClock>();
  std::vector<IClock*> received;
  auto guard = MakeTemplate("Guard", [&](GameObject& root) {
    root.AddComponent<Probe>().onInject = [&](Resolver& r) { received.push_back(&r.Resolve<IClock>()); };
    GameObject::Create("Eyes", &root.transform()).AddComponent<Probe>();
    GameObject& spare = GameObject::Create("Spare", &root.transform());
    // An inactive child shows the difference between the two passes: it takes part in injection
    // but not in waking.
    spare.SetActive(false);
    spare.AddComponent<Probe>();
  });
  GameObject& post = Create("Post");
  // Drops whatever the set-up wrote, so the next take covers the new copy alone.
  TakeJournal();

  GameObject& copy = container.InstantiatePrefab(*guard, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &post.transform());
  // The lazy clock is made inside the injection of Guard, its first user, so its line falls
  // between those of Guard and Eyes. Spare has an Inject line but no Awake line.
  EXPECT_EQ(TakeJournal(), (Lines{"Guard.Inject", "SceneClock made", "Eyes.Inject", "Spare.Inject", "Guard.Awake",
                                  "Eyes.Awake"}));
  EXPECT_EQ(received, std::vector<IClock*>{&container.Resolve<IClock>()});
  EXPECT_EQ(copy.transform().Parent(), &post.transform());
  EXPECT_EQ(copy.transform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(DiContainerTest, a_component_is_injected_once_however_often_its_object_is_injected) {
  GameObject& copy = container.InstantiatePrefab(*MakeTemplate("Guard", [](GameObject& root) {
    root.AddComponent<Probe>();
  }));
  // Added after the copy was injected, so the first InjectGameObject call finds one new component
  // and the second finds none. The earlier Probe stays at 1 throughout.
  Probe& late = copy.AddComponent<Probe>();
  container.InjectGameObject(copy);
  container.InjectGameObject(copy);

  EXPECT_EQ(copy.GetComponent<Probe>()->injections, 1);
  EXPECT_EQ(late.injections, 1);
  EXPECT_TRUE(container.IsInjected(late));
}

TEST_F(DiContainerTest, a_copy_whose_injection_fails_is_destroyed_before_it_awakes) {
  auto guard = MakeTemplate("Guard", [](GameObject& root) {
    root.AddComponent<Probe>().onInject = [](Resolver& r) { r.Resolve<IPlayer>(); };
  });
  // There is no "needed to make" suffix here, because the copy is asked for directly and not on
  // behalf of a contract.
  EXPECT_EQ(ErrorOf([&] { container.InstantiatePrefab(*guard); }), "No binding for IPlayer in context 'Game'");
  EXPECT_EQ(scene.RootCount(), 0u);
  EXPECT_EQ(TakeJournal(), Lines{"Guard.Inject"});
}

}  // namespace
}  // namespace Engine::Testing::Di
