#pragma once

#include "core/container.h"
#include "core/object.h"
#include "engine/scene/context.h"
#include "engine/scene/node.h"

namespace Qor::Slots::Installers {

// The base of the modules that a game lists in its master installer. Each holds the settings of one area.
class RFKConfigurationInstaller : public Engine::InstallerAsset {};

// Binds the component of the game's scene, inactive ones included, found when it is first asked for. A scene
// without one fails to resolve it.
template <class View>
auto BindFromGameScene(Core::Container& container) {
  return container.BindMethod<View>([](Core::Container& game) -> View& {
    View* view = Engine::DefaultParent(game)->GetInChildren<View>(Engine::Inactive::Include);
    if (view == nullptr) throw Core::ResolveError("The game's scene has no " + Core::ShortName(typeid(View)));
    return *view;
  });
}

}  // namespace Qor::Slots::Installers
