/*
 * Small components that act on the node tree at set moments of a node's life, and lookups over
 * lists that were filled in beforehand. The Describe methods register each type's fields by name.
 * Sorting gathers its graphics on creation and applies layer and order on start, while the
 * starburst turns its emitters on creation. Scene views and device layouts wait until a caller
 * runs Init or ApplyDeviceLayout.
 */
#include "games/video_bingo/views/components.h"

#include "core/runtime.h"

namespace com::qorgames::videobingo {

void DaubSpriteMap::Describe(Core::TypeTable<DaubSpriteMap>& type) {
  type.Field("Type", &DaubSpriteMap::Type).Field("Image", &DaubSpriteMap::Image);
}

void AssetReference::Describe(Core::TypeTable<AssetReference>& type) {
  using Self = AssetReference;
  type.Base<Engine::Component>()
      .Field("coinPrefab", &Self::coinPrefab)
      .Field("floatTextPrefab", &Self::floatTextPrefab)
      .Field("popups", &Self::popups)
      .Field("PuzzlePieceCollectible", &Self::PuzzlePieceCollectible)
      .Field("TLCDaubCollectible", &Self::TLCDaubCollectible)
      .Field("TLCSpecialCell", &Self::TLCSpecialCell)
      .Field("DaubImages", &Self::DaubImages)
      .Field("PathFinderCollectibles", &Self::PathFinderCollectibles);
}

// Empty entries are skipped, and the first template in list order wins when two share a name.
Engine::Template* AssetReference::GetPopupByName(const std::string& name) const {
  for (const auto& popup : popups) {
    if (popup && popup->AssetName() == name) return popup.Get();
  }
  return nullptr;
}

// The search stops at the first record of the type even when its picture is empty, so a later
// record of that type is not reached.
Engine::Sprite* AssetReference::GetDaubImageByName(ENUM_DAUB_SPRITE_TYPE type) const {
  for (const DaubSpriteMap& map : DaubImages) {
    if (map.Type == type) return map.Image.Get();
  }
  return nullptr;
}

void AssetReference::OnDestroy() {
  DaubImages.clear();
  popups.clear();
  coinPrefab = floatTextPrefab = nullptr;
  PuzzlePieceCollectible = TLCDaubCollectible = TLCSpecialCell = nullptr;
}

void FTUEConfig::Describe(Core::TypeTable<FTUEConfig>& type) {
  type.Base<Engine::Component>().Field("configData", &FTUEConfig::configData);
}

void DeviceDependentComponent::Describe(Core::TypeTable<DeviceDependentComponent>& type) {
  type.Base<Engine::Component>().Field("deviceType", &DeviceDependentComponent::deviceType);
}

void ApplyDeviceLayout(Engine::Node& root, ENUM_DEVICE_TYPE device) {
  // Inactive nodes are searched too: a node switched off for one device kind must be found again
  // when a later call asks for its kind.
  for (DeviceDependentComponent* marker :
       root.GetAllInChildren<DeviceDependentComponent>(Engine::Inactive::Include)) {
    marker->GetNode().SetActive(marker->deviceType == device);
  }
}

void DestroyAfterTime::Describe(Core::TypeTable<DestroyAfterTime>& type) {
  // The text "KillSelf" has to match the one OnStart passes to CallLater, which names the method
  // by text.
  type.Base<Engine::Component>()
      .Field("time", &DestroyAfterTime::time)
      .Method("KillSelf", &DestroyAfterTime::KillSelf);
}

void OrderedExecution::Describe(Core::TypeTable<OrderedExecution>& type) {
  type.Base<Engine::Component>().Field("_sceneViews", &OrderedExecution::_sceneViews);
}

void OrderedExecution::Init() {
  for (const auto& view : _sceneViews) {
    if (view) view->Init();
  }
}

void MarkForPositionConfig::Describe(Core::TypeTable<MarkForPositionConfig>& type) {
  type.Base<Engine::Component>().Field("markChildren", &MarkForPositionConfig::markChildren);
}

void SortRenderer::Describe(Core::TypeTable<SortRenderer>& type) {
  using Self = SortRenderer;
  type.Base<Engine::Component>()
      .Field("_sortingLayerName", &Self::_sortingLayerName)
      .Field("_order", &Self::_order)
      .Field("_includeChildren", &Self::_includeChildren);
}

// The list is fixed here and Sort only walks it, so graphics added below the node later keep their
// own layer and order.
void SortRenderer::OnCreate() {
  renderers.clear();
  const std::vector<Engine::Graphic*> found =
      _includeChildren ? GetNode().GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)
                       : GetNode().GetAll<Engine::Graphic>();
  for (Engine::Graphic* graphic : found) renderers.emplace_back(graphic);
  if (renderers.empty()) Core::LogError("Renderer should not be null");
}

void SortRenderer::Sort() {
  // A name that matches no layer falls back to Default.
  const Engine::SortLayer layer =
      Core::ParseEnum<Engine::SortLayer>(_sortingLayerName, true).value_or(Engine::SortLayer::Default);
  for (const auto& renderer : renderers) {
    if (!renderer) continue;
    renderer->sortingLayer = layer;
    renderer->sortingOrder = _order;
  }
}

void StarburstCreation::Describe(Core::TypeTable<StarburstCreation>& type) {
  type.Base<Engine::Component>().Field("emitters", &StarburstCreation::emitters);
}

void StarburstCreation::OnCreate() {
  const auto count = static_cast<std::int32_t>(emitters.size());
  // An empty list leaves here, before it would divide by zero.
  if (count == 0) return;
  // Whole-number division: 8 emitters give 45 degrees, while 7 give 51 and leave 3 degrees of the
  // circle over.
  const std::int32_t step = 360 / count;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto& emitter = emitters[static_cast<std::size_t>(i)];
    if (!emitter) continue;
    emitter->GetNode().SetLocalAngle(static_cast<float>(step * i));
    // Half a step back from the node's angle: of 8 emitters, the one at index 1 is turned to 45
    // and gets 22.5 here.
    const float start = static_cast<float>(step * i) - static_cast<float>(step) * 0.5f;
    emitter->angle = {start, start};
  }
}

// Handlers are sought from the parent node, not this one, and the base button's own press handling
// is not called here.
void ButtonExt::OnPress(const Engine::Pointer& pointer) {
  for (Engine::IPressHandler* handler : Engine::HandlersFrom<Engine::IPressHandler>(GetNode().Parent())) {
    handler->OnPress(pointer);
  }
}

void ButtonExt::OnRelease(const Engine::Pointer& pointer) {
  for (Engine::IPressHandler* handler : Engine::HandlersFrom<Engine::IPressHandler>(GetNode().Parent())) {
    handler->OnRelease(pointer);
  }
}

}  // namespace com::qorgames::videobingo
