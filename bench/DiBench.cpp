// What injection costs: resolving a made instance through parent containers, and copying a
// template with injection against the bare copy.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Resolver.h"

namespace {

struct IService {
  virtual ~IService() = default;
  virtual int Value() const = 0;
};
struct Service final : IService {
  int Value() const override { return 1; }
};

class Consumer final : public Engine::Component {
 public:
  IService* service = nullptr;
  // Keeps a plain pointer to a service it does not own, so the service must outlive any use of it
  // here.
  void Inject(Engine::Resolver& resolver) override { service = &resolver.Resolve<IService>(); }
};

// A root with 20 children, each carrying a Consumer.
class Squad final : public Engine::ObjectTemplate {
 public:
  Engine::GameObject& Build(Engine::Scene& scene, Engine::Transform* parent) const override {
    Engine::GameObject& root =
        parent ? Engine::GameObject::Create(name, parent) : Engine::GameObject::CreateInScene(scene, name);
    // One root and 20 members make the 21 objects of the copy benchmark; only the members carry a
    // Consumer.
    for (int i = 0; i < 20; ++i) Engine::GameObject::Create("Member", &root.transform()).AddComponent<Consumer>();
    return root;
  }
  const std::string& TemplateName() const override { return name; }

 private:
  std::string name = "Squad";
};

void BM_ResolveThroughTwoParents(benchmark::State& state) {
  auto root = std::make_shared<Engine::DiContainer>("ProjectContext");
  // Bound only in the outermost container, so a request to the leaf has to climb through Base to
  // ProjectContext.
  root->Bind<IService>().To<Service>().AsSingle();
  auto middle = std::make_shared<Engine::DiContainer>("Base", root);
  Engine::DiContainer leaf("Game", middle);
  // Resolved once before timing, so the loop measures finding the single instance and not making
  // it.
  leaf.Resolve<IService>();
  for (auto _ : state) benchmark::DoNotOptimize(&leaf.Resolve<IService>());
}
BENCHMARK(BM_ResolveThroughTwoParents);

void BM_CopyTemplateOf21Objects(benchmark::State& state) {
  const bool inject = state.range(0) != 0;
  Engine::Runtime runtime;
  Engine::Scene& scene = runtime.CreateScene("Bench");
  Engine::DiContainer container("Game", nullptr, &scene);
  container.Bind<IService>().To<Service>().AsSingle();
  const Squad squad;
  for (auto _ : state) {
    Engine::GameObject* copy = nullptr;
    if (inject) {
      copy = &container.InstantiatePrefab(squad);
    } else {
      // Opened by hand around the bare Build, and closed with this block before the timer is
      // paused. No injection follows, so the members' service pointers stay null.
      Engine::Runtime::ConstructionScope scope(runtime);
      copy = &squad.Build(scene, nullptr);
    }
    // The copy is destroyed off the clock in each pass; otherwise the scene would grow by 21
    // objects per iteration and teardown would count as copying.
    state.PauseTiming();
    Engine::DestroyImmediate(*copy);
    state.ResumeTiming();
  }
  state.SetLabel(inject ? "InstantiatePrefab (injected)" : "Build (bare)");
}
// Argument 0 runs the bare copy and 1 the injected one; the difference between them is the price
// of injection.
BENCHMARK(BM_CopyTemplateOf21Objects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
