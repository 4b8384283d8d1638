#pragma once

#include <string>
#include <vector>

#include "app/lobby/camera_rig.h"
#include "app/sublobby/machine_tile.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Sublobby {

// The strip of machine tiles. They are added one at a time, and followed by a few placeholders.
class SublobbyView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SublobbyView>& type);

  // Machines without a tile template are left out.
  void SetItems(const std::vector<MachineModel>& all);
  void TempUnlockSlotMachine(const std::string& sku);
  void LockTempUnlockedSlotMachine(const std::string& sku);
  void ScrollChanged();
  void SetScrollContainerSize() { FitToTiles(*scrollRect->content); }
  // No further tiles are added.
  void StartGame() { layingOut.Clear(); }

  // The game's id, the tile's place in the viewport, and its index. Raised once at most.
  Core::Event<std::string, Engine::Vec2, std::int32_t> OnMachineClickedEvent;
  Core::Event<std::string> OnMachineUnlockedEvent;

 private:
  void Init(Core::Own<UI::Presenter<SublobbyView>> made, Plinth::AssetLoading::IAssetLoadingService& assets);
  void OnStart() override { presenter->RegisterView(*this); }
  void OnDestroy() override;
  void OnRetire() override { presenter.Reset(); }
  void FitToTiles(Engine::Node& strip) const;
  Core::Routine BeginLayout();
  void AddTile(std::int32_t index);
  void OnTileMade(std::int32_t index, Engine::Node* instance);
  void AddToStrip(std::int32_t index, Engine::Node& instance);
  void OnTileClicked(std::int32_t index, Engine::Vec2 position);
  SublobbyMachineView* ResetTile(const std::string& sku, bool owned) const;

  std::string machinePrefix = "machine_";
  std::string comingSoonMachineName = "comingsoon";
  std::int32_t comingSoonInstances = 3;
  float machineWidth = 425;
  float spawnMachineInterval = 0.25f;
  Core::Ref<Engine::Node> itemsContainer;
  Core::Ref<Engine::ScrollView> scrollRect;
  Core::Ref<Engine::Node> activationPanel;

  Core::Own<UI::Presenter<SublobbyView>> presenter;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetService;
  std::vector<MachineModel> machines;
  std::vector<Core::Ref<SublobbyMachineView>> machineViews;
  Core::Scope layingOut{this};
};

// Moves a camera along its track as the strip scrolls.
class SublobbyParallaxCamera final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SublobbyParallaxCamera>& type);

  void ScrollChanged();

 private:
  Core::Ref<Lobby::VirtualCamera> camera;
  float parallaxMultiplierPerItem = 0.0375f;
  Core::Ref<Engine::Node> itemContainer;
  Core::Ref<Engine::ScrollView> scroll;
};

// Puts its node at the left edge of what a perspective camera sees at the node's depth.
class Adjust3DScrollToFrustrum final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<Adjust3DScrollToFrustrum>& type);

 private:
  void OnStart() override;

  Core::Ref<Engine::Camera> targetCamera;
  Core::Ref<Engine::Node> cameraStartPoint;
  bool overrideX = false;
  bool overrideY = false;
  bool overrideZ = false;
};

}  // namespace Qor::Modules::Sublobby
