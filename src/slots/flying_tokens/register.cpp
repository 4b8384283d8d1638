/*
 * Adds four flying-token types to the type registry and registers one sequence task under a fixed
 * name, with its four typed parameters in the order the list gives them.
 */
#include "slots/flying_tokens/register.h"

#include "slots/flying_tokens/flying_tokens.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterFlyingTokens(Core::TypeRegistry& registry) {
  using namespace GameFeatures::FlyingTokens;
  registry.Add<FlyingTokenView, FlyingTokenHost, SpawnFlyingTokensState, FlyingTokenAnimatorInjector>();

  RFKTask<SpawnTokensForSymbolsOnReelTask>(
      registry, "SpawnTokensForSymbolsOnReel",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<float>("Spawn duration"),
       RFKParameter<int>("Num tokens to spawn"), RFKParameter<Destination>("Token destination")});
}

}  // namespace Qor::Slots
