#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "plinth/assets/asset_loading_service.h"

namespace Qor::Modules::Games {

namespace GameBundleFileSuffix {
inline constexpr char Game[] = "_game";
}

// Holds the reference to the running game's bundle. The game id cannot say which that is, since it already
// names the next game while the last one is being left.
class GameBundleLease final : public Core::Object {
 public:
  explicit GameBundleLease(Plinth::AssetLoading::IAssetLoadingService& assets) : assets(assets) {}

  // The bundle replaces any that is held. If `onLoaded` has ended by then, it is given back instead.
  void Acquire(const std::string& bundleId, Core::Action<> onLoaded,
               Plinth::AssetLoading::ErrorCallback onError);
  // Harmless when nothing is held. The bundle is given back in the next frame: the game made from it is
  // destroyed only at the end of this one, and until then its routines may still build from its templates.
  void Release();
  // Empty when nothing is held.
  const std::string& BundleId() const { return heldId; }

 private:
  Core::Routine GiveBackNextFrame();

  Plinth::AssetLoading::IAssetLoadingService& assets;
  std::string heldId;
  std::vector<std::string> released;
};

}  // namespace Qor::Modules::Games
