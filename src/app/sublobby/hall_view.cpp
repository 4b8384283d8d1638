/*
 * Builds the strip of tiles and keeps it in step with the machines. SetItems filters the machines,
 * sizes the strip and starts a chain in which AddTile asks for a tile, OnTileMade places it, and a
 * timer asks for the next. The whole chain is bound to layingOut, so clearing that scope stops it
 * wherever it stands. Taps and unlocks travel from the tiles through the view's events to the
 * presenter. Two smaller components move a camera with the scroll and align a node with the
 * camera's left edge.
 */
#include "app/sublobby/hall_view.h"

#include <cmath>
#include <stdexcept>

#include "core/numbers.h"
#include "core/timer.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {
namespace {

// Logged rather than thrown, so one missing template does not cost the player the rest of the
// hall.
struct SublobbyMachineInstantiationException : std::runtime_error {
  explicit SublobbyMachineInstantiationException(const std::string& sku)
      : runtime_error("Sublobby machine with id \"" + sku + "\" not found inside the loaded asset bundles ") {
  }
};

}  // namespace

void SublobbyView::Describe(Core::TypeTable<SublobbyView>& type) {
  type.Base<Component>()
      .Inject(&SublobbyView::Init)
      .Field("machinePrefix", &SublobbyView::machinePrefix)
      .Field("comingSoonMachineName", &SublobbyView::comingSoonMachineName)
      .Field("comingSoonInstances", &SublobbyView::comingSoonInstances)
      .Field("machineWidth", &SublobbyView::machineWidth)
      .Field("spawnMachineInterval", &SublobbyView::spawnMachineInterval)
      .Field("itemsContainer", &SublobbyView::itemsContainer)
      .Field("scrollRect", &SublobbyView::scrollRect)
      .Field("activationPanel", &SublobbyView::activationPanel)
      .Method("ScrollChanged", &SublobbyView::ScrollChanged)
      .Method("SetScrollContainerSize", &SublobbyView::SetScrollContainerSize)
      .Method("StartGame", &SublobbyView::StartGame);
}

void SublobbyView::Init(Core::Own<UI::Presenter<SublobbyView>> made,
                        Plinth::AssetLoading::IAssetLoadingService& assets) {
  // The view owns its presenter. It has to be here before OnStart, which registers the view with
  // it.
  presenter = std::move(made);
  assetService = assets;
}

void SublobbyView::OnDestroy() {
  // Stops the layout first, so that no tile arrives while the presenter is being disposed.
  layingOut.Clear();
  presenter->Dispose();
}

void SublobbyView::SetItems(const std::vector<MachineModel>& all) {
  machines.clear();
  for (const MachineModel& machine : all) {
    // The template's name is the prefix and the game's id: "machine_" and "abc" give
    // "machine_abc".
    if (assetService->AssetExists(machinePrefix + machine->Product->GameId())) {
      machines.push_back(machine);
    } else {
      Plinth::QorLog::LogHandledException(SublobbyMachineInstantiationException(machine->Product->Sku()));
    }
  }
  // Sized for the full strip at once, so its width does not change as the tiles come in.
  FitToTiles(*itemsContainer);
  Core::StartRoutine(&layingOut, BeginLayout());
}

// Five machines and three placeholders at a width of 425 make 8 * 425 = 3400. The height stays as
// it is. Counts the filtered machines, so it is right only after SetItems.
void SublobbyView::FitToTiles(Engine::Node& strip) const {
  strip.SetSize(
      {machineWidth * static_cast<float>(Core::Count(machines) + comingSoonInstances), strip.Size().y});
}

Core::Routine SublobbyView::BeginLayout() {
  // Waits for the frame to end before the first tile is asked for.
  co_await Core::EndOfFrame();
  AddTile(0);
}

void SublobbyView::AddTile(std::int32_t index) {
  const std::string id = Core::HasIndex(machines, index) ? machinePrefix + machines[index]->Product->GameId()
                                                         : comingSoonMachineName;
  // With five machines and three placeholders, indexes 0 to 4 are machines, 5 to 7 placeholders,
  // and 8 ends the chain. A missing placeholder template ends it at 5.
  if (index >= Core::Count(machines) + comingSoonInstances || !assetService->AssetExists(id)) return;
  assetService->InstantiatePrefab(
      id, itemsContainer.Get(), {},
      {&layingOut, [this, index](Engine::Node* instance) { OnTileMade(index, instance); }});
}

// A machine that could not be made ends the strip; a placeholder that could not leaves only a gap.
void SublobbyView::OnTileMade(std::int32_t index, Engine::Node* instance) {
  const bool isMachine = Core::HasIndex(machines, index);
  if (instance == nullptr && isMachine) return;
  if (instance != nullptr) AddToStrip(index, *instance);
  // The wait starts when this tile has arrived, so tiles come in order and never overlap. At 0.25
  // seconds, eight tiles have seven waits and need at least 1.75 seconds.
  Core::After(spawnMachineInterval, {&layingOut, [this, index] { AddTile(index + 1); }});
}

void SublobbyView::AddToStrip(std::int32_t index, Engine::Node& instance) {
  instance.MoveToFront();
  auto& tile = instance.Require<SublobbyMachineView>();
  tile.OnMachineClicked.Add(
      this, [this, index](const MachineModel&, Engine::Vec2 position) { OnTileClicked(index, position); });
  tile.OnMachineUnlocked.Add(this, [this](const std::string& sku) { OnMachineUnlockedEvent.Raise(sku); });
  // Placeholders have no machine, so their Model stays unset and their button is never hooked up.
  if (Core::HasIndex(machines, index)) tile.SetMachine(machines[index]);
  // Comes after SetMachine because it checks visibility at once, and that check reads the model.
  tile.SetActivationPanel(activationPanel);
  machineViews.emplace_back(tile);
}

void SublobbyView::OnTileClicked(std::int32_t index, Engine::Vec2 position) {
  // Raised once at most, so a second tap cannot start another game while the first one loads. The
  // index is valid because only tiles with a machine hook up their taps.
  OnMachineClickedEvent.RaiseOnce(machines[index]->Product->GameId(), position, index);
}

// Finds the machine's tile and clears Unlocked, so that an owned machine plays its opening again.
// Placeholders are passed over. The result is null when no tile for the sku stands yet, and the
// callers then do nothing.
SublobbyMachineView* SublobbyView::ResetTile(const std::string& sku, bool owned) const {
  for (const auto& tile : machineViews) {
    if (!tile->Model || tile->Model->Product->Sku() != sku) continue;
    tile->Model->Owned = owned;
    tile->Model->Unlocked = false;
    return tile.Get();
  }
  return nullptr;
}

void SublobbyView::TempUnlockSlotMachine(const std::string& sku) {
  if (SublobbyMachineView* tile = ResetTile(sku, true)) tile->ProcessMachineUnlock();
}

void SublobbyView::LockTempUnlockedSlotMachine(const std::string& sku) {
  if (SublobbyMachineView* tile = ResetTile(sku, false)) tile->ProcessMachineLock();
}

void SublobbyView::ScrollChanged() {
  // The tiles also check on a timer; this call lets them react to a scroll without waiting for it.
  for (const auto& tile : machineViews) tile->UpdateVisibility();
}

void SublobbyParallaxCamera::Describe(Core::TypeTable<SublobbyParallaxCamera>& type) {
  using Self = SublobbyParallaxCamera;
  type.Base<Component>()
      .Field("camera", &Self::camera)
      .Field("parallaxMultiplierPerItem", &Self::parallaxMultiplierPerItem)
      .Field("itemContainer", &Self::itemContainer)
      .Field("scroll", &Self::scroll)
      .Method("ScrollChanged", &Self::ScrollChanged);
}

void SublobbyParallaxCamera::ScrollChanged() {
  // Halfway along a strip of eight children, with a multiplier of 0.0375, the camera stands at 0.5
  // * 0.0375 * 8 = 0.15. The child count grows while tiles are added, and the reach of the camera
  // with it.
  camera->pathPosition = scroll->NormalizedPosition().x * parallaxMultiplierPerItem *
                         static_cast<float>(itemContainer->ChildCount());
}

void Adjust3DScrollToFrustrum::Describe(Core::TypeTable<Adjust3DScrollToFrustrum>& type) {
  using Self = Adjust3DScrollToFrustrum;
  type.Base<Component>()
      .Field("targetCamera", &Self::targetCamera)
      .Field("cameraStartPoint", &Self::cameraStartPoint)
      .Field("overrideX", &Self::overrideX)
      .Field("overrideY", &Self::overrideY)
      .Field("overrideZ", &Self::overrideZ);
}

// Runs once, so later changes to the camera are not followed. Columns 2 and 0 of the camera's
// world matrix serve as its forward and right directions.
void Adjust3DScrollToFrustrum::OnStart() {
  const Engine::Node& eye = targetCamera->GetNode();
  const Engine::Vec3 forward = Engine::Normalized(Engine::Vec3(eye.WorldMatrix()[2]));
  const Engine::Vec3 right = Engine::Normalized(Engine::Vec3(eye.WorldMatrix()[0]));
  const Engine::Vec3 here = GetNode().Position();
  // Distance along the view direction only; a sideways offset from the camera does not count.
  const float depth = glm::dot(forward, here - eye.Position());
  // The field of view is taken as vertical, so the aspect ratio turns half the height into half
  // the width. At depth 10, 60 degrees and aspect 2, this is 10 * 0.577 * 2, about 11.5.
  const float halfWidth =
      depth * std::tan(Engine::ToRadians(targetCamera->fieldOfView / 2)) * targetCamera->Aspect();
  const Engine::Vec3 target = cameraStartPoint->Position() + depth * forward - halfWidth * right;
  // Only the axes that are switched on move; the others keep their present value.
  GetNode().SetPosition(
      {overrideX ? target.x : here.x, overrideY ? target.y : here.y, overrideZ ? target.z : here.z});
}

}  // namespace Qor::Modules::Sublobby
