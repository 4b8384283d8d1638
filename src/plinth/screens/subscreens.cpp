/*
 * Keeps a set of panels of which one is current, and composes a screen from a list of templates.
 * SubscreenMasterView hands its authored data to the selector; a selection then runs through Show,
 * which instantiates a panel that has no instance, to Replace, which swaps the views and raises
 * SubscreenChanged. The current panel and the way back are pointers into the selector's map, so
 * they are cleared before the map is. PrefabComposerView works apart from this and reports ready
 * when its parts are.
 */
#include "plinth/screens/subscreens.h"

#include <stdexcept>

#include "engine/render/canvas.h"

namespace Plinth::ScreenManagement {
namespace {

void AssignCameraToCanvases(IScreenManager& screenManager, const Engine::Node& root) {
  // Inactive canvases are included, so one that is activated later has its camera already.
  for (Engine::Canvas* canvas : root.GetAllInChildren<Engine::Canvas>(Engine::Inactive::Include)) {
    screenManager.AssignWorldCamera(canvas->GetNode());
  }
}

}  // namespace

void SubscreenData::Describe(Core::TypeTable<SubscreenData>& type) {
  type.Field("Id", &SubscreenData::Id)
      .Field("AssetId", &SubscreenData::AssetId)
      .Field("GetAssetIdFromConfig", &SubscreenData::GetAssetIdFromConfig)
      .Field("FeatureConfigKey", &SubscreenData::FeatureConfigKey)
      .Field("Instance", &SubscreenData::Instance)
      .Field("CommonElementsEnabled", &SubscreenData::CommonElementsEnabled);
}

void SubScreenSelector::SubScreenHandler::Take(Engine::Node& panel) {
  View = panel.Get<ISubscreen>();
  if (!View) {
    throw std::invalid_argument(
        "SubScreenHandler can't accept a GameObject instance without an ISubscreen component");
  }
  // Set only after the check, so a rejected panel is never stored as the instance.
  Instance = panel;
}

void SubScreenSelector::SetMasterData(Engine::Node& parentTransform,
                                      std::vector<Core::Ref<Engine::Node>> elements,
                                      const std::vector<SubscreenData>& screens, std::string defaultId) {
  // Pending callbacks, breadcrumbs and current all refer to handlers in the map, so they go before
  // subscreens.clear() destroys those handlers.
  making.Clear();
  breadcrumbs.clear();
  current = nullptr;
  subscreens.clear();
  parent = parentTransform;
  commonElements = std::move(elements);
  defaultScreenId = std::move(defaultId);
  for (const SubscreenData& screen : screens) {
    SubScreenHandler handler{screen.Id, AssetIdOf(screen), screen.CommonElementsEnabled};
    if (screen.Instance) {
      handler.Take(*screen.Instance);
      // What this does depends on the view. A SubscreenView set to Destroy loses its node here,
      // and selecting it later then needs an asset id.
      if (screen.Id != defaultScreenId) handler.View->Hide();
    }
    if (!subscreens.emplace(screen.Id, handler).second) {
      throw std::invalid_argument("Two subscreens have the id " + screen.Id);
    }
  }
}

std::string SubScreenSelector::AssetIdOf(const SubscreenData& screen) const {
  if (!screen.GetAssetIdFromConfig || screen.FeatureConfigKey.empty() || featureConfig == nullptr) {
    return screen.AssetId;
  }
  std::string configured;
  featureConfig->TryGetConfigValueAsString(screen.FeatureConfigKey, configured);
  // The configured id wins only if such an asset exists; otherwise the authored AssetId is used.
  return assets.AssetExists(configured) ? configured : screen.AssetId;
}

void SubScreenSelector::SelectScreen(const std::string& id) {
  const auto found = subscreens.find(id);
  if (found == subscreens.end()) throw std::invalid_argument("Invalid subscreen id " + id);
  SubScreenHandler& handler = found->second;
  if (&handler == current) return;
  // Selecting the panel on top of the trail counts as going back. From A to B to C the trail is
  // [A, B]; selecting B leaves [A], while selecting A instead gives [A, B, C].
  if (!breadcrumbs.empty() && breadcrumbs.back() == &handler) {
    breadcrumbs.pop_back();
  } else if (current != nullptr) {
    breadcrumbs.push_back(current);
  }
  Show(handler);
}

void SubScreenSelector::SelectPreviousSubscreen() {
  if (breadcrumbs.empty()) return;
  SubScreenHandler& handler = *breadcrumbs.back();
  breadcrumbs.pop_back();
  Show(handler);
}

void SubScreenSelector::Show(SubScreenHandler& handler) {
  if (!handler.IsValid()) {
    throw std::logic_error("Subscreen id " + handler.Id + " in invalid state. Missing instance and asset id");
  }
  if (handler.HasInstance()) {
    Replace(handler);
    return;
  }
  // The handler is captured by reference. That holds because a std::map does not move its entries,
  // and making is cleared before the map is. Until the panel arrives the old one stays on show,
  // and it also stays if the result is null.
  const auto adopt = [this, &handler](Engine::Node* panel) {
    if (panel == nullptr) return;
    // It was selected again while it was being made.
    if (handler.HasInstance()) return assets.DestroyInstance(*panel);
    handler.Take(*panel);
    Replace(handler);
  };
  assets.InstantiatePrefab(handler.AssetId, parent.Get(), {&making, adopt});
}

void SubScreenSelector::Replace(SubScreenHandler& handler) {
  // A panel selected again must not be hidden first, since hiding may destroy it.
  if (current != nullptr && current != &handler && current->View) current->View->Hide();
  // The presenter is set before Show, so the view can already select other panels when it becomes
  // active.
  handler.View->SetPresenter(*this);
  handler.View->Show();
  current = &handler;
  for (const Core::Ref<Engine::Node>& element : commonElements) {
    if (element) element->SetActive(handler.CommonEnabled);
  }
  // By now current is the new panel, so a listener that asks for the current id gets this one. The
  // id is passed as a copy because a listener may call Dispose, which destroys the handler.
  SubscreenChanged.Raise(std::string(handler.Id));
}

// Also destroys panels that were in the scene from the start, and drops every listener. The
// selector can be used again after a new SetMasterData.
void SubScreenSelector::Dispose() {
  SubscreenChanged.Clear();
  making.Clear();
  breadcrumbs.clear();
  current = nullptr;
  for (const auto& [id, handler] : subscreens) {
    if (handler.Instance) assets.DestroyInstance(*handler.Instance);
  }
  defaultScreenId.clear();
  subscreens.clear();
}

void SubscreenMasterView::Describe(Core::TypeTable<SubscreenMasterView>& type) {
  type.Base<Component>()
      .Inject(&SubscreenMasterView::Init)
      .Field("DefaultScreenId", &SubscreenMasterView::DefaultScreenId)
      .Field("CommonElements", &SubscreenMasterView::CommonElements)
      .Field("Subscreens", &SubscreenMasterView::Subscreens)
      .Field("ScreenChangedEvent", &SubscreenMasterView::ScreenChangedEvent)
      .Method("SelectScreen", &SubscreenMasterView::SelectScreen)
      .Method("SelectPreviousSubscreen", &SubscreenMasterView::SelectPreviousSubscreen);
}

void SubscreenMasterView::Init(ISubScreenSelector& subScreenSelector,
                               Utils::IBackButtonProxy& backButtonProxy) {
  selector = subScreenSelector;
  backButtonProxy.BackButtonPressedWithoutOpenedPopups.Add(this,
                                                           &SubscreenMasterView::SelectPreviousSubscreen);
  // Dispose clears SubscreenChanged, so it has to come before the listener is added. The first
  // panel is selected only in OnStart.
  selector->Dispose();
  selector->SubscreenChanged.Add(this, &SubscreenMasterView::OnFirstSubscreen);
  selector->SetMasterData(GetNode(), CommonElements, Subscreens, DefaultScreenId);
}

void SubscreenMasterView::OnFirstSubscreen(const std::string& id) {
  // Removing itself makes this run once per Init; later panel changes raise neither event here.
  selector->SubscreenChanged.Remove(this, &SubscreenMasterView::OnFirstSubscreen);
  initializationState = AssetLoading::InitializationState::Ready;
  ScreenChangedEvent.Raise(id);
  Ready.Raise(*this);
}

void SubscreenView::Describe(Core::TypeTable<SubscreenView>& type) {
  type.Base<Component>()
      .Inject(&SubscreenView::Init)
      .Field("CloseBehaviour", &SubscreenView::CloseBehaviour)
      .Method("SelectScreen", &SubscreenView::SelectScreen)
      .Method("SelectPreviousSubscreen", &SubscreenView::SelectPreviousSubscreen);
}

void SubscreenView::Init(IScreenManager& screenManager) {
  AssignCameraToCanvases(screenManager, GetNode());
}

// DoNothing leaves the panel active. After Destroy the selector finds no usable instance and makes
// the panel anew from its asset id.
void SubscreenView::Hide() {
  if (CloseBehaviour == CloseStrategy::Disable) GetNode().SetActive(false);
  if (CloseBehaviour == CloseStrategy::Destroy) GetNode().Destroy();
}

void SubscreenView::SelectScreen(const std::string& id) {
  // There is no presenter until the selector first shows this panel; before that the call does
  // nothing.
  if (presenter) presenter->SelectScreen(id);
}

void SubscreenView::SelectPreviousSubscreen() {
  if (presenter) presenter->SelectPreviousSubscreen();
}

void PrefabComposerView::Describe(Core::TypeTable<PrefabComposerView>& type) {
  type.Base<Component>()
      .Inject(&PrefabComposerView::Init)
      .Field("PrefabsList", &PrefabComposerView::PrefabsList);
}

void PrefabComposerView::Init(AssetLoading::IAssetLoadingService& assets, IScreenManager& manager) {
  screenManager = manager;
  instantiationCompleted = PrefabsList.empty();
  // With nothing to make, completion is left to the check in OnStart.
  if (instantiationCompleted) return;
  const auto complete = [this] {
    instantiationCompleted = true;
    CheckCompletion();
  };
  assets.InstantiatePrefabs(PrefabsList, &GetNode(), {this, complete},
                            {this, [this](Engine::Node* part) { screenManager->AssignWorldCamera(*part); }});
}

void PrefabComposerView::OnStart() {
  for (auto* part : GetNode().GetAllInChildren<IInitializableAsset>(Engine::Inactive::Include)) {
    // This component can be among the results, and waiting for itself would never end.
    if (part == this || part->State() == AssetLoading::InitializationState::Ready) continue;
    childPendingAssets.emplace_back(part);
    part->Ready.Add(this, [this, part] {
      std::erase(childPendingAssets, part);
      CheckCompletion();
    });
  }
  AssignCameraToCanvases(*screenManager, GetNode());
  CheckCompletion();
}

// Called whenever one of the conditions may have changed. With two parts pending, the first to
// become ready leaves one and returns here; the second empties the list and raises Ready. The
// state check keeps Ready from being raised twice.
void PrefabComposerView::CheckCompletion() {
  constexpr auto kReady = AssetLoading::InitializationState::Ready;
  if (!instantiationCompleted || !childPendingAssets.empty() || initializationState == kReady) return;
  initializationState = kReady;
  Ready.Raise(*this);
}

}  // namespace Plinth::ScreenManagement
