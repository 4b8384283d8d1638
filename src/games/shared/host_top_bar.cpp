/*
 * Looks for the named node below the current scene's root; without a current scene the answer is
 * no.
 */
#include "games/shared/host_top_bar.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Games::Shared {

bool HostHasTopBar(std::string_view topBarName) {
  const Engine::Scene* scene = Engine::Scene::TryCurrent();
  return scene != nullptr && scene->Root().FindDescendant(topBarName) != nullptr;
}

}  // namespace Games::Shared
