#pragma once

// The scene side of the reel-top collector: a value above each reel that blue scarabs add to and golden
// scarabs pay out, the scarab views on the symbols, the values and scarabs that fly between them, and the
// collector's progress bar.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/tansy_hoard/features.h"

namespace Qor::Slots::TansyHoard {

// A scarab on a symbol that the collector gathered: its cell and what it carries.
class ITNHScarabView {
 public:
  virtual ~ITNHScarabView() = default;
  std::int64_t X = 0;
  std::int64_t Y = 0;
  std::int64_t Prize = 0;
};

class ReelTopView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ReelTopView>& type);
  void SetPrize(std::int64_t value);

  std::int64_t prize = 0;
  Core::Ref<Engine::Label> label;
};

// The fill, sand and pot label of the collector's bar.
class ITNHProgressBar {
 public:
  virtual ~ITNHProgressBar() = default;
  virtual void UpdateProgressBar(double newDelta, bool isInit) = 0;
  virtual void ToggleProgressbar(bool value) = 0;
  virtual void UpdatePotValue(double value) = 0;
};

class ProgressBar final : public Engine::Component, public ITNHProgressBar {
 public:
  static void Describe(Core::TypeTable<ProgressBar>& type);
  void UpdateProgressBar(double newDelta, bool isInit) override;
  void ToggleProgressbar(bool value) override;
  void UpdatePotValue(double value) override;
  float Width() const { return width; }

  Core::Ref<Engine::Node> fillImage;
  float maxSize = 100;
  Core::Ref<Engine::Node> sandParticleSystem;
  Core::Ref<Engine::Node> dimmedImage;
  Core::Ref<Engine::Label> potValueText;

 private:
  void OnUpdate() override;
  void SetWidth(float value);

  bool _isProgressBarDisabled = false;
  bool tweening = false;
  float from = 0;
  float to = 0;
  float elapsed = 0;
  float width = 0;
};

class FlyingScarabView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FlyingScarabView>& type);
  void SetPrize(std::int64_t value);
  void ShowFlying();

  std::int64_t prize = 0;
  Core::Ref<Engine::Label> label;
  Core::Ref<Engine::Node> scarabIdle;
  Core::Ref<Engine::Node> scarabFlying;
};

// A value that flies to a reel top and is added to it, or from a reel top to a golden scarab, emptying it.
class CollectableTextView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CollectableTextView>& type);
  void Init(ITNHScarabModel& model);
  void FlyTo(Engine::Vec3 target, bool adding);

  int Index = 0;
  std::int64_t Prize = 0;
  Core::Ref<Engine::Label> label;
  bool ScarabToreel = true;
  Core::Ref<Engine::Node> goldenScarab;

 private:
  void OnUpdate() override;

  Core::Ref<ITNHScarabModel> model;
  bool flying = false;
  Engine::Vec3 start{};
  Engine::Vec3 target{};
  float elapsed = 0;
};

// Blue scarab symbols add to their reel's top; the tile's own label shows the amount.
class BlueScarabView final : public Engine::Component, public ITNHScarabView {
 public:
  static void Describe(Core::TypeTable<BlueScarabView>& type);
  void Init(ITNHScarabModel& model, Reels::IReelsContainerPM& reels, Core::Container& container);
  void AddPrizeToReel(int reelIndex, std::int64_t amount, bool inFreeGames, std::int64_t x, std::int64_t y);

  Core::Own<Engine::Template> collectablePrefab;
  Core::Own<Engine::Template> text;
  Core::Ref<Engine::Label> label;

 private:
  void Clear();

  Core::Ref<ITNHScarabModel> model;
  Core::Ref<Core::Container> instantiator;
};

// Golden scarab symbols take their reel's top: the value flies from the top to the symbol and is paid.
class GoldenScarabView final : public Engine::Component, public ITNHScarabView {
 public:
  static void Describe(Core::TypeTable<GoldenScarabView>& type);
  void Init(ITNHScarabModel& model, Reels::IReelsContainerPM& reels, Core::Container& container);
  void Collect(int reelIndex, std::int64_t x, std::int64_t y);

  Core::Own<Engine::Template> textPrefab;
  Core::Ref<Engine::Label> label;

 private:
  void Clear();

  Core::Ref<ITNHScarabModel> model;
  Core::Ref<Core::Container> instantiator;
  Core::Scope reveal{this};
};

// The collector on the scene: its reel tops, its bar and where the blue scarabs fly.
class TNHCollectionScript final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHCollectionScript>& type);
  void Init(ITNHScarabModel& model);
  // Sends the queued scarabs to the target one after the other; each advances the bar on arrival.
  void Collect();
  int Flying() const { return flying; }

  std::vector<Core::Ref<ReelTopView>> reelTops;
  Core::Ref<ProgressBar> progressBar;
  Core::Ref<Engine::Node> Target;
  std::vector<Core::Ref<FlyingScarabView>> blueScarabs;

 private:
  void OnUpdate() override;
  void Launch(FlyingScarabView& scarab);

  struct Flight {
    Core::Ref<FlyingScarabView> scarab;
    std::array<Engine::Vec3, 4> points{};
    Engine::Vec3 scale{1};
    float elapsed = 0;
  };
  Core::Ref<ITNHScarabModel> model;
  std::vector<Flight> flights;
  int flying = 0;
  Core::Scope launches{this};
};

// The collector model's own view: a value per reel and the bar.
class CollectionView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CollectionView>& type);
  void Init(ITNHCollectionModel& model);

  std::vector<Core::Ref<ReelTopView>> reelTokens;
  Core::Ref<ProgressBar> ProgressBar;
};

}  // namespace Qor::Slots::TansyHoard
