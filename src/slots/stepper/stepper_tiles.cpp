/*
 * Builds the symbol tiles of a drum and hides graphics that face away from the viewer. The
 * abstract factory makes one tile factory for each tile set and passes requests to the selected
 * one, which creates the symbol, adds the tile view and initialises it. The view makes its
 * animator on first use. The culler works on its own, once a frame.
 */
#include "slots/stepper/stepper_tiles.h"

#include "slots/tiles/tile_animators.h"

namespace Qor::Slots::Tiles::Stepper {

void TileStepperView::Init(int stripIndex, std::string id) {
  index = stripIndex;
  symbolId = std::move(id);
  // OnEnable may have made the animator before this runs; if not, there is nothing to enable yet.
  if (animator) animator->Enable();
}

ITileAnimator& TileStepperView::TileAnimator() {
  if (!animator) animator = BaseTileAnimator::CreateAnimator(GetNode());
  return *animator;
}

void TileStepperView::Reset() {
  GetNode().SetParent(nullptr);
  GetNode().SetActive(false);
}

void TileStepperView::Destroy() {
  OnRemove.Clear();
  GetNode().Destroy();
}

TileStepperView& TileStepperViewFactory::Create(const std::string& reelSymbolsId, int index) {
  TileStepperView& tile = symbolFactory->Create(reelSymbolsId).Add<TileStepperView>();
  tile.Init(index, reelSymbolsId);
  return tile;
}

TileStepperViewAbstractFactory::TileStepperViewAbstractFactory(
    const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets, Core::Container& instantiator) {
  for (const Symbols::GameSymbolPrefabMap& tileSet : availableTileSets) {
    const auto symbols = Core::Make<Factories::ReelSymbolFactory>(tileSet.PrefabMap(), instantiator);
    factories[tileSet.id] = Core::Make<TileStepperViewFactory>(symbols);
  }
  // Comes last, because the factories must be registered before one is selected.
  SelectTileSet(TileSymbolSets::Base);
}

void MeshRendererCuller::Describe(Core::TypeTable<MeshRendererCuller>& type) {
  type.Base<Engine::Component>()
      .Field("viewingNormal", &MeshRendererCuller::viewingNormal)
      .Field("minimumDotProduct", &MeshRendererCuller::minimumDotProduct)
      .Field("renderers", &MeshRendererCuller::renderers);
}

void MeshRendererCuller::OnCreate() {
  // Only longer vectors are scaled, {0, 0, 2} to {0, 0, 1}, so a zero vector is not divided by its
  // length.
  if (glm::length(viewingNormal) > 1) viewingNormal = glm::normalize(viewingNormal);
}

void MeshRendererCuller::OnLateUpdate() {
  const Engine::Vec3 forward = GetNode().Rotation() * Engine::Vec3(0, 0, 1);
  // With the defaults, an unturned node gives -1 and is hidden; half a turn about the y axis gives
  // 1 and shows it.
  const bool visible = glm::dot(viewingNormal, forward) >= minimumDotProduct;
  for (const Core::Ref<Engine::Graphic>& renderer : renderers) {
    if (renderer->Enabled() != visible) renderer->SetEnabled(visible);
  }
}

}  // namespace Qor::Slots::Tiles::Stepper
