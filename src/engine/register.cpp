/*
 * Fills a type registry with the engine's types: the scene's own are added here, and each other
 * folder adds its own through its register function.
 */
#include "engine/register.h"

#include "engine/animation/register.h"
#include "engine/audio/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/context.h"
#include "engine/ui/register.h"

namespace Engine {

void Register(Core::TypeRegistry& registry) {
  registry.Add<Node, Context>();
  RegisterRender(registry);
  RegisterUi(registry);
  RegisterAnimation(registry);
  RegisterAudio(registry);
  RegisterPhysics(registry);
}

}  // namespace Engine
