#pragma once
// A binding of the game's installers from an object template set in the level data: the contract
// is answered by the component implementing it on a fresh injected copy of the template. A
// template missing from the level data is reported, naming the installer and its field, and the
// contract is left unbound; only the components that need it then fail to be injected.
#include <memory>
#include <string_view>
#include <typeindex>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InjectionError.h"

namespace Orvalis::Game {

enum class Creation { OnFirstUse, Eager };
enum class Replace { No, Yes };

template <class C>
void BindFromTemplate(Engine::DiContainer& container, std::string_view installer, std::string_view field,
                      const std::shared_ptr<Engine::ObjectTemplate>& prefab, Creation creation,
                      Replace replace = Replace::No) {
  if (!prefab) {
    Engine::Debug::LogError(fmt::format("{}: '{}' has no object template; {} is not bound", installer, field,
                                        Engine::ReadableTypeName(typeid(C))));
    return;
  }
  auto builder = replace == Replace::Yes ? container.Rebind<C>() : container.Bind<C>();
  builder.FromComponentInNewPrefab(prefab).AsSingle();
  if (creation == Creation::Eager) builder.NonLazy();
}

}  // namespace Orvalis::Game
