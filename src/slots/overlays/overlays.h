// What darkens the reels and marks winning symbols while wins are presented. Points are world positions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/graphic.h"
#include "engine/scene/context.h"
#include "plinth/between/tween.h"

namespace Qor::Slots::VisualComponents {

class IMaskableDarkOverlayView {
 public:
  virtual ~IMaskableDarkOverlayView() = default;

  // Cuts a hole at each point, besides those made since the last Hide. The holes' size is authored.
  virtual void Show(const std::vector<Engine::Vec2>& points) = 0;
  void Show(const std::vector<Engine::Vec2>& points, Engine::Vec2 tileInfo) { Show(points); }
  void Show() { Show({}); }
  virtual void Hide() = 0;
};

// A dark layer over the reels, with holes that leave some symbols bright.
class MaskableDarkOverlayView : public Engine::Component, public IMaskableDarkOverlayView {
 public:
  static void Describe(Core::TypeTable<MaskableDarkOverlayView>& type);

  void Init(Core::Container& container) { instantiator = container; }
  using IMaskableDarkOverlayView::Show;
  void Show(const std::vector<Engine::Vec2>& points) override;
  void Hide() override;

  Core::Own<Engine::Template> DarkOverlayDepthMaskPrefab;
  // The node that draws the dark layer. The holes become its children.
  Core::Ref<Engine::Node> DarkOverlayCamera;

 private:
  Core::Ref<Core::Container> instantiator;
  std::vector<Core::Ref<Engine::Node>> instantiatedMasks;
  std::vector<Core::Ref<Engine::Node>> spareMasks;
};

// A plain dark layer, made on demand, that fades between nothing and its graphic's authored alpha.
class SolidDarkOverlayView final : public Engine::Component {
 public:
  class Factory final : public Core::Object {
   public:
    Factory(Core::Own<Engine::Template> prefab, Core::Container& instantiator)
        : prefab(std::move(prefab)), instantiator(instantiator) {}

    // The scene owns the overlay. Throws when the game has no template for it.
    SolidDarkOverlayView& Create() const;

   private:
    Core::Own<Engine::Template> prefab;
    Core::Container& instantiator;
  };

  void ModifyAlpha(float value) { graphic->color.a = value; }
  void FadeIn(float time) { Fade(0, originalAlpha, time); }
  // Starts from the full alpha, and ends by destroying the overlay.
  void FadeOut(float time);
  void Destroy() { GetNode().Destroy(); }

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void Fade(float from, float to, float time);

  Core::Own<Between::Runtime::FloatTween> fade;
  float originalAlpha = 1;
  Core::Ref<Engine::Graphic> graphic;
};

// Plays a highlight at each point, and reports when the first has ended.
class SymbolHighlightsOverlayView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SymbolHighlightsOverlayView>& type);

  void Init(Core::Container& container) { instantiator = container; }
  // With no points it reports at the next frame, so that a caller that loops cannot recurse.
  void ShowHighlights(const std::vector<Engine::Vec2>& points);
  void Hide();
  void OnAnimationComplete() { AnimationComplete.Raise(); }

  // Its animator takes "TriggerWin", and carries a WinCompletedMechanimEvent.
  Core::Own<Engine::Template> highlightPrefab;
  Core::Event<> AnimationComplete;

 private:
  void Finish();

  Core::Ref<Core::Container> instantiator;
  Core::Scope showing{this};
};

// The win of one line, shown at the line's height in the label of its node.
class WinLineWinValueView : public Engine::Component {
 public:
  void Show(std::int64_t win, float height);
  void Hide() { GetNode().SetActive(false); }

 private:
  void OnStart() override { Hide(); }
};

// Each may be absent.
struct VisualComponentsConfigVO {
  Core::Ref<MaskableDarkOverlayView> darkOverlayViewAlt;
  Core::Ref<SymbolHighlightsOverlayView> symbolHighlights;
  Core::Ref<WinLineWinValueView> winLineWinValueView;
  Core::Own<Engine::Template> SolidDarkOverlayPrefab;
};

struct VisualComponentsConfigPrefabs {
  static void Describe(Core::TypeTable<VisualComponentsConfigPrefabs>& type);

  VisualComponentsConfigVO Instantiate(Engine::Node* parent) const;

  Core::Own<Engine::Template> darkOverlayViewPrefab;
  Core::Own<Engine::Template> symbolHighlightsPrefab;
  Core::Own<Engine::Template> winLineWinValueViewPrefab;
  Core::Own<Engine::Template> SolidDarkOverlayPrefab;
};

class VisualComponentsInstaller final : public Core::Object, public Core::IInstaller {
 public:
  explicit VisualComponentsInstaller(VisualComponentsConfigVO availableVisualComponents)
      : available(std::move(availableVisualComponents)) {}
  void InstallBindings(Core::Container& container) override;

 private:
  VisualComponentsConfigVO available;
};

// The same from a scene.
class VisualComponentsMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<VisualComponentsMonoInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Core::Ref<MaskableDarkOverlayView> darkOverlayViewAlt;
  Core::Ref<SymbolHighlightsOverlayView> symbolHighlights;
  Core::Ref<WinLineWinValueView> winLineWinValueView;
  Core::Own<Engine::Template> SolidDarkOverlayPrefab;
};

}  // namespace Qor::Slots::VisualComponents

namespace Qor::Slots {
using VisualComponents::IMaskableDarkOverlayView;
using VisualComponents::MaskableDarkOverlayView;
using VisualComponents::SolidDarkOverlayView;
using VisualComponents::SymbolHighlightsOverlayView;
using VisualComponents::WinLineWinValueView;
}  // namespace Qor::Slots
