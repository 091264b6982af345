/*
 * Forwards lookups to the container, handing on the chain of contracts being created so that a
 * cycle can be named.
 */
#include "platform/di/Resolver.h"

#include "platform/di/DiContainer.h"

namespace Engine {

void* Resolver::Find(std::type_index contract, bool required) {
  return container->ResolvePointer(contract, chain, required);
}

bool Resolver::Has(std::type_index contract) const { return container->FindBinding(contract).second != nullptr; }

}  // namespace Engine
