#include "app/games/game_bundle.h"

#include <utility>

namespace Qor::Modules::Games {

void GameBundleLease::Acquire(const std::string& bundleId, Core::Action<> onLoaded,
                              Plinth::AssetLoading::ErrorCallback onError) {
  const auto hold = [this, bundleId, onLoaded] {
    if (!onLoaded) {
      assets.UnloadBundle(bundleId, true);
      return;
    }
    Release();
    heldId = bundleId;
    onLoaded();
  };
  assets.LoadBundle(bundleId, {this, hold}, std::move(onError));
}

void GameBundleLease::Release() {
  if (!heldId.empty()) assets.UnloadBundle(std::exchange(heldId, {}), true);
}

}  // namespace Qor::Modules::Games
