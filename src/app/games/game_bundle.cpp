/*
 * Keeps one loaded bundle for the running game and gives back the one it replaces. A successful
 * load releases the old id before it takes the new one, and released ids wait in a queue that one
 * routine empties in the next frame.
 */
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
  if (heldId.empty()) return;
  released.push_back(std::exchange(heldId, {}));
  // Only the first id in an empty queue starts the routine. A second release in the same frame
  // joins that batch.
  if (released.size() == 1) Core::StartRoutine(this, GiveBackNextFrame());
}

Core::Routine GameBundleLease::GiveBackNextFrame() {
  co_await Core::NextFrame();
  for (const std::string& bundleId : std::exchange(released, {})) assets.UnloadBundle(bundleId, true);
}

}  // namespace Qor::Modules::Games
