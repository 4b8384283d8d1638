/*
 * Darkens the reels and marks winning symbols while wins are shown, and binds these views for the
 * game. Authored templates become views through VisualComponentsConfigPrefabs, or a scene supplies
 * them directly; both ways end in a VisualComponentsConfigVO that VisualComponentsInstaller binds.
 * The solid overlay differs: only its template is passed on, and a factory makes an overlay for
 * each request. Masks are kept for reuse, while highlights are destroyed at each Hide.
 */
#include "slots/overlays/overlays.h"

#include <stdexcept>

#include "core/runtime.h"
#include "core/timer.h"
#include "engine/render/label.h"
#include "slots/tiles/tile_animators.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::VisualComponents {
namespace {

template <class View>
Core::Ref<View> InstantiateOverlay(const Core::Own<Engine::Template>& prefab, Engine::Node* parent) {
  // A missing template gives an empty reference, which the installer later takes as "do not bind".
  return prefab ? prefab->Instantiate(parent).Get<View>() : nullptr;
}

}  // namespace

void MaskableDarkOverlayView::Describe(Core::TypeTable<MaskableDarkOverlayView>& type) {
  using Self = MaskableDarkOverlayView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("DarkOverlayDepthMaskPrefab", &Self::DarkOverlayDepthMaskPrefab)
      .Field("DarkOverlayCamera", &Self::DarkOverlayCamera);
}

void MaskableDarkOverlayView::Show(const std::vector<Engine::Vec2>& points) {
  DarkOverlayCamera->SetActive(true);
  for (const Engine::Vec2& point : points) {
    Engine::Node* mask = nullptr;
    // A spare mask may have been destroyed since it was put away, so dead references are dropped
    // until a live one turns up. With two live spares and three points, two masks are reused and
    // one is made.
    while (mask == nullptr && !spareMasks.empty()) {
      mask = spareMasks.back().Get();
      spareMasks.pop_back();
    }
    if (mask == nullptr)
      mask = &DarkOverlayDepthMaskPrefab->Instantiate(DarkOverlayCamera.Get(), instantiator.Get());
    mask->SetActive(true);
    instantiatedMasks.emplace_back(*mask);
    // Only x and y come from the point; the mask keeps its own depth.
    mask->SetPosition({point, mask->LocalPosition().z});
  }
}

// The masks are switched off and kept for the next time.
void MaskableDarkOverlayView::Hide() {
  DarkOverlayCamera->SetActive(false);
  for (const Core::Ref<Engine::Node>& mask : instantiatedMasks) {
    // Masks that no longer exist are left out, and the clear below forgets them.
    if (!mask) continue;
    mask->SetActive(false);
    spareMasks.push_back(mask);
  }
  instantiatedMasks.clear();
}

SolidDarkOverlayView& SolidDarkOverlayView::Factory::Create() const {
  if (!prefab) throw std::logic_error("The game has no SolidDarkOverlayPrefab");
  // The template needs only a graphic, as the view itself is added here.
  return prefab->Instantiate(nullptr, &instantiator).Add<SolidDarkOverlayView>();
}

void SolidDarkOverlayView::OnCreate() {
  graphic = GetNode().Require<Engine::Graphic>();
  // Read before any fade changes the colour, as both fades use it as their full alpha.
  originalAlpha = graphic->color.a;
}

void SolidDarkOverlayView::OnUpdate() {
  if (fade) fade->Update(Core::Time().delta);
}

void SolidDarkOverlayView::FadeOut(float time) {
  Fade(originalAlpha, 0, time);
  // Has to follow Fade, which replaces the tween; a handler added earlier would sit on the old
  // one.
  fade->Completed.Add(this, [this] { Destroy(); });
}

void SolidDarkOverlayView::Fade(float from, float to, float time) {
  // Applied at once, so that the overlay does not show its former alpha until the first update.
  ModifyAlpha(from);
  // Takes the place of a running fade. The Destroy of an unfinished FadeOut goes with its tween,
  // so a FadeIn can still save the overlay.
  fade = Core::Make<Between::Runtime::FloatTween>(from, to, time);
  fade->ValueUpdated.Add(this, &SolidDarkOverlayView::ModifyAlpha);
}

void SymbolHighlightsOverlayView::Describe(Core::TypeTable<SymbolHighlightsOverlayView>& type) {
  using Self = SymbolHighlightsOverlayView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("highlightPrefab", &Self::highlightPrefab);
}

void SymbolHighlightsOverlayView::ShowHighlights(const std::vector<Engine::Vec2>& points) {
  const auto finish = [this] { Finish(); };
  // Tied to the showing scope, so a Hide before the next frame cancels the report.
  if (points.empty()) Core::After(0, {&showing, finish});
  for (const Engine::Vec2& point : points) {
    Engine::Node& highlight = highlightPrefab->Instantiate(&GetNode(), instantiator.Get());
    highlight.SetPosition({point, 0});
    Engine::Animator& animator = highlight.Require<Engine::Animator>();
    animator.SetTrigger(TileAnimationId::WIN);
    // Compares addresses, not values, so a second highlight at the same point is not mistaken for
    // the first.
    if (&point != &points.front()) continue;
    // Several states may carry the marker. The first exit calls Finish, which clears the scope, so
    // completion is reported once.
    for (auto* marker : animator.Behaviours<Tiles::WinCompletedMechanimEvent>())
      marker->OnStateExited.Add(&showing, finish);
  }
}

void SymbolHighlightsOverlayView::Hide() {
  // Cleared before the nodes go, so that destroying them cannot report an end. Hide alone never
  // raises AnimationComplete.
  showing.Clear();
  GetNode().DestroyChildren();
}

void SymbolHighlightsOverlayView::Finish() {
  // Hides before reporting, because a listener may start new highlights at once and a later Hide
  // would remove them.
  Hide();
  OnAnimationComplete();
}

void WinLineWinValueView::Show(std::int64_t win, float height) {
  Engine::Node& node = GetNode();
  node.Require<Engine::Label>().text = Utils::FormattingTools::FormatCoins(win);
  // Only the height changes; the label keeps its authored x and z.
  node.SetPosition({node.Position().x, height, node.Position().z});
  // Needed because OnStart and Hide switch the node off.
  node.SetActive(true);
}

void VisualComponentsConfigPrefabs::Describe(Core::TypeTable<VisualComponentsConfigPrefabs>& type) {
  using Self = VisualComponentsConfigPrefabs;
  type.Field("darkOverlayViewPrefab", &Self::darkOverlayViewPrefab)
      .Field("symbolHighlightsPrefab", &Self::symbolHighlightsPrefab)
      .Field("winLineWinValueViewPrefab", &Self::winLineWinValueViewPrefab)
      .Field("SolidDarkOverlayPrefab", &Self::SolidDarkOverlayPrefab);
}

VisualComponentsConfigVO VisualComponentsConfigPrefabs::Instantiate(Engine::Node* parent) const {
  // The first three are created under the parent now; the last stays a template for the factory.
  return {InstantiateOverlay<MaskableDarkOverlayView>(darkOverlayViewPrefab, parent),
          InstantiateOverlay<SymbolHighlightsOverlayView>(symbolHighlightsPrefab, parent),
          InstantiateOverlay<WinLineWinValueView>(winLineWinValueViewPrefab, parent), SolidDarkOverlayPrefab};
}

void VisualComponentsInstaller::InstallBindings(Core::Container& container) {
  // Bound even without a template, in which case the error comes only when Create is called.
  container.BindMethod<SolidDarkOverlayView::Factory>(
      [prefab = available.SolidDarkOverlayPrefab](Core::Container& game) {
        return Core::Make<SolidDarkOverlayView::Factory>(prefab, game);
      });
  // Absent views are not bound, so whoever uses them has to treat them as optional. This one is
  // bound under its interface.
  if (available.darkOverlayViewAlt)
    container.BindInstance(*available.darkOverlayViewAlt).As<IMaskableDarkOverlayView>();
  if (available.symbolHighlights) container.BindInstance(*available.symbolHighlights);
  if (available.winLineWinValueView) container.BindInstance(*available.winLineWinValueView);
}

void VisualComponentsMonoInstaller::Describe(Core::TypeTable<VisualComponentsMonoInstaller>& type) {
  using Self = VisualComponentsMonoInstaller;
  type.Base<Engine::InstallerComponent>()
      .Field("darkOverlayViewAlt", &Self::darkOverlayViewAlt)
      .Field("symbolHighlights", &Self::symbolHighlights)
      .Field("winLineWinValueView", &Self::winLineWinValueView)
      .Field("SolidDarkOverlayPrefab", &Self::SolidDarkOverlayPrefab);
}

void VisualComponentsMonoInstaller::InstallBindings(Core::Container& container) {
  // The values are matched by position, so their order has to follow the fields of
  // VisualComponentsConfigVO.
  container.Install<VisualComponentsInstaller>(VisualComponentsConfigVO{
      darkOverlayViewAlt, symbolHighlights, winLineWinValueView, SolidDarkOverlayPrefab});
}

}  // namespace Qor::Slots::VisualComponents
