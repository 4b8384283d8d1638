// The title's smaller features: tile copies that fly to a point, its paylines, its win tiers, its
// anticipation sounds and authored reel stops.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/fenwick_crown/revealing_scatters.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/reels/reels_model.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::Fenwick {

using Utils::CoinFormat;

// Flies a grown copy of each of a symbol's tiles to one point; the first stays there a while.
class TilesMoveController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TilesMoveController>& type);
  // May be given null: CreateMovingTile checks for it, and the flight then runs without copies.
  void Init(ScatterViewFactory<Variant::Base>* factory) { symbolsFactory = factory; }

  // onComplete runs when the flight ends, and also when a later MoveTiles or a call to Complete
  // cuts it short.
  void MoveTiles(const TileList& tiles, Core::Action<> onComplete, std::optional<float> moveDuration = {},
                 std::optional<float> stayDuration = {});
  // Pass true from outside, to cancel the running routine; false is for the routine's own last
  // step.
  void Complete(bool stop);

 private:
  Core::Routine Moving(float moveDuration, float stayDuration);
  Engine::Node* CreateMovingTile(const std::string& symbolID);

  // Optional; without it the component's own node is the target.
  Core::Ref<Engine::Node> moveTarget;
  float defaultMoveDuration = 1;
  float defaultStayDuration = 1;
  // Scale reached at the target, growing in a straight line from 1.
  float targetScale = 2;
  Core::Ref<ScatterViewFactory<Variant::Base>> symbolsFactory;
  // The tiles of the current flight, hidden while their copies move. Complete makes them visible
  // again.
  TileList tiles;
  // Copies made for the current flight and destroyed by Complete. The first one is raised in
  // sorting order and is the one that stays at the target.
  std::vector<Core::Ref<Engine::Node>> movingTiles;
  Core::Action<> onComplete;
  // The running flight, kept so that the next MoveTiles can cancel it.
  Core::Handle routine;
};

// Makes the scene's controller available to the container, from which tasks such as the tile move
// can be given it. Without a controller it logs and binds nothing.
class TilesMoveInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<TilesMoveInstaller>& type);
  void InstallBindings(Core::Container& container) override;

 private:
  Core::Ref<TilesMoveController> tilesMoveController;
};

// The scene's lines, one for each payline id, with an optional amount.
struct PaylineInfoVO {
  static void Describe(Core::TypeTable<PaylineInfoVO>& type);

  // Key of the line in the view's maps. If two entries share an id, the later one in the list
  // replaces the earlier.
  std::string id;
  Core::Ref<Engine::Node> winline;
  Core::Ref<Engine::Label> winAmount;
};

class IFenwickPaylinesHighlightView {
 public:
  virtual ~IFenwickPaylinesHighlightView() = default;
  virtual float ShowWinline(const WinLineVO& winLine, CoinFormat coinFormat, bool showColors) = 0;
  virtual float ShowWinline(const WinLineVO& winLine, const std::string& text, bool showColors) = 0;
  virtual void ShowWinlines(const std::vector<WinLineVO>& winLines, CoinFormat coinFormat,
                            bool showColors) = 0;
  virtual void ShowPayline(const std::string& paylineID) = 0;
  virtual void ShowAllPaylines() = 0;
  virtual void HidePayline(const std::string& paylineID) = 0;
  virtual void HideAll() = 0;
};

class IFenwickPaylinesHighlightPresenter {
 public:
  virtual ~IFenwickPaylinesHighlightPresenter() = default;
  // The view announces itself here, so the presenter has none until a view has been injected.
  virtual void SetHighlightView(IFenwickPaylinesHighlightView& view) = 0;
  virtual void HideAll() = 0;
  virtual void ShowAllPaylines() = 0;
};

class FenwickPaylinesHighlightPresenter final : public Core::Object,
                                                public IFenwickPaylinesHighlightPresenter {
 public:
  // A later view replaces the earlier one.
  void SetHighlightView(IFenwickPaylinesHighlightView& view) override { highlightView = view; }
  void HideAll() override;
  void ShowAllPaylines() override;

 private:
  Core::Ref<IFenwickPaylinesHighlightView> highlightView;
};

class FenwickPaylinesHighlightView final : public Engine::Component, public IFenwickPaylinesHighlightView {
 public:
  static void Describe(Core::TypeTable<FenwickPaylinesHighlightView>& type);
  // Injection is used the other way round: the view receives the presenter only to hand itself
  // over, and does not keep it.
  void InjectItself(IFenwickPaylinesHighlightPresenter& presenter) { presenter.SetHighlightView(*this); }
  // Fills the list from code in place of the described field. The lines are still unknown to
  // ShowWinline until ShowAllPaylines registers them.
  void Construct(std::vector<PaylineInfoVO> paylines) { paylinesList = std::move(paylines); }

  float ShowWinline(const WinLineVO& winLine, CoinFormat coinFormat, bool showColors) override;
  float ShowWinline(const WinLineVO& winLine, const std::string& text, bool showColors) override;
  void ShowWinlines(const std::vector<WinLineVO>& winLines, CoinFormat coinFormat, bool showColors) override;
  void ShowPayline(const std::string& paylineID) override;
  void ShowAllPaylines() override;
  // Same as ShowAllPaylines, one frame later.
  void ShowAllPaylinesDeferred();
  void HidePayline(const std::string& paylineID) override;
  void HideAll() override;
  // Spreads the lines' colours over the wheel of hues.
  float CalculateColorHue(const WinLineVO& winLine) const;

 private:
  // The lines as authored; ShowAllPaylines copies them into allPaylines.
  std::vector<PaylineInfoVO> paylinesList;
  // Registered lines by id. Its size is also the count that CalculateColorHue spreads the hues
  // over, so a hue depends on how many lines are registered.
  Core::OrderedMap<std::string, PaylineInfoVO> allPaylines;
  // Lines put up by ShowWinline and not yet taken down by HidePayline. An id found here is not
  // shown a second time.
  Core::OrderedMap<std::string, PaylineInfoVO> showingPaylines;
};

namespace WinTiers {

CORE_ENUM(WinTier, Normal, Big, Huge, Jackpot);

struct WinTierConfig {
  static void Describe(Core::TypeTable<WinTierConfig>& type);

  WinTier winTier{};
  // The animation to instantiate. It may be left empty, in which case the tier is passed over and
  // the caller's callback runs at once.
  Core::Own<Engine::Template> template_;
};

struct WinTiersConfig {
  static void Describe(Core::TypeTable<WinTiersConfig>& type);

  std::vector<WinTierConfig> winTiers;
};

// Plays one tier's animation until its end state, the next tier, or a skip.
class WinTiersController final : public Core::Object, public Core::ITickable {
 public:
  WinTiersController(const WinTiersConfig& config, WinSequence::IWinSequenceModel& winSequenceModel,
                     Core::Container& instantiator)
      : config(config), winSequenceModel(winSequenceModel), instantiator(instantiator) {}

  // Ends the tier on show first, so the previous caller's callback runs before the new tier
  // appears.
  void ShowWinTier(WinTier winTier, Core::Action<> onComplete);
  void CompleteWinTier();
  const Engine::Template* GetWinTierTemplate(WinTier winTier) const;
  void Tick() override;

 private:
  // Held by reference, as are the two below, so they must outlive the controller.
  const WinTiersConfig& config;
  WinSequence::IWinSequenceModel& winSequenceModel;
  Core::Container& instantiator;
  // Set while a tier is on show; CompleteWinTier uses it to tell whether there is anything to end.
  Core::Ref<Engine::Node> winTierInstance;
  Core::Action<> onComplete;
  // Waits for the end event of the animator of the instance on show, then calls CompleteWinTier.
  Animation::MarkerWait marker{this};
};

}  // namespace WinTiers

void RegisterTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Fenwick
