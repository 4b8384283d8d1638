#pragma once

#include <string>

#include "engine/scene/node.h"
#include "plinth/assets/asset_loading_service.h"

namespace Qor::Modules::HostNotifications {

// The arrow with which a tutorial points at something. It is made on first use.
class TutorialArrow final : public Core::Object {
 public:
  static constexpr char kDefaultAssetId[] = "FtueIndicator";

  explicit TutorialArrow(Plinth::AssetLoading::IAssetLoadingService& assets,
                         std::string assetId = kDefaultAssetId)
      : assets(assets), assetId(std::move(assetId)) {}

  void PointAt(Engine::Vec3 position, Engine::Node* parent, Engine::Vec3 scale = Engine::Vec3(1));
  // Also removes one that is still being made.
  void Remove();

 private:
  void Place();

  Plinth::AssetLoading::IAssetLoadingService& assets;
  std::string assetId;
  Core::Ref<Engine::Node> arrow;
  Engine::Vec3 wantedPosition;
  Engine::Vec3 wantedScale;
  bool isWanted = false;
  bool isBeingMade = false;
};

}  // namespace Qor::Modules::HostNotifications
