/*
 * Registers the scene installer and two named tasks: one fills the models from the host's reply,
 * the other from text shipped with the game.
 */
#include "slots/math_model/register.h"

#include "slots/math_model/embedded_model.h"
#include "slots/math_model/init_request.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterMathModel(Core::TypeRegistry& registry) {
  registry.Add<MathModel::MathModelMonoInstaller>();
  RFKTask<MathModel::MathModelInitRequestTask>(registry, "MathModelInitRequest");
  RFKTask<MathModel::LoadMathModelTask>(registry, "LoadMathModel");
}

}  // namespace Qor::Slots
