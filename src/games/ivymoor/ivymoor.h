// IVM: the Cinderwing wild, whose multiple the reply sends, with its overlays on the tiles; tiles whose win
// animation reports the end of each of its loops; its own jackpot ticker; its copy of the win-lines loop,
// with the Cinderwing's multiple in the line's message; five of a kind placed apart in free spins, a blur on
// tiles that appear while a reel turns fast, its music, and a sound for a symbol stopping on chosen reels.
#pragma once

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/context.h"
#include "games/shared/jackpot_ticker/jackpot_ticker.h"
#include "games/shared/win_lines_looper/win_lines_looper.h"
#include "slots/animation/executors.h"
#include "slots/audio/audio_clips.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_container.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/tiles/tile_animators.h"
#include "slots/tiles/tile_factories.h"
#include "slots/tiles/tile_view.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_presentation/five_of_a_kind.h"

namespace Qor::Slots::IVM {

// The keys of an IVM reply's game-specific values.
CORE_ENUM(IVMSpinValue, multiplier, freespins, freespinsRemaining, runningTotalWin, cinderwingWild);
CORE_ENUM(CinderwingWild, cinderwingWild);

// One landed Cinderwing: its reel, its row and the multiple it carries.
struct CinderwingEntry {
  int x = 0;
  int y = 0;
  int multiple = 1;
};
// The entries of the reply that can be read; the others are passed over.
std::vector<CinderwingEntry> CinderwingEntries(const SpinResultVO* result);

struct IVMSymbolAudioConfigVO {
  static void Describe(Core::TypeTable<IVMSymbolAudioConfigVO>& type) {
    type.Field("audioClips", &IVMSymbolAudioConfigVO::audioClips);
  }

  // By reel, from the left.
  std::vector<Core::Own<Engine::SoundClip>> audioClips;
};

// The multiplier overlays shown on Cinderwing tiles, hidden at the next spin.
class IVMCinderwingSymbolsConfig final : public Core::Object {
 public:
  void cleanUp() {}
  void HideAll();

  std::vector<Core::Ref<Engine::Node>> cinderwingsymbols;
};

// Reports the end of each loop of a win animation as the end of the animation, so that a line's highlight is
// released after one loop.
class IWinLoopAnimator {
 public:
  virtual ~IWinLoopAnimator() = default;
  virtual void FireAnimationLoopComplete(ITileView& view) = 0;
};

// Wraps the kit's animator of a tile. The end of a loop of the win animation reports that animation as ended,
// once; the kit's own later report of the same animation, when the next request cuts it short, is not passed
// on, or it would end the next request's wait at once.
class WinLoopAnimator final : public Core::Object, public ITileAnimator, public IWinLoopAnimator {
 public:
  WinLoopAnimator(ITileView& view, Core::Own<ITileAnimator> inner);

  Engine::Animator* Animator() const override { return inner->Animator(); }
  using ITileAnimator::Animate;
  void Animate(const std::string& animation) override;
  void ForgetCurrentAnimation() override { inner->ForgetCurrentAnimation(); }
  void BackToIdle() override;
  void Enable() override { inner->Enable(); }
  void Disable() override { inner->Disable(); }
  void Reset() override;
  void FireAnimationLoopComplete(ITileView& view) override;

 private:
  void OnInnerCompleted(ITileView& view, const std::string& animation);

  Core::Own<ITileAnimator> inner;
  std::string playing;
  // The animation whose end a loop has reported already.
  std::optional<std::string> reported;
};

class IVMTileView final : public TileView {
 public:
  static void Describe(Core::TypeTable<IVMTileView>& type);
  // Called at the end of each loop of the win animation.
  void FireAnimationLoopComplete();

 private:
  void OnStart() override;
};

// The scene's names for the kit's tile highlight and reel symbol info, which IVM uses as they are.
class IVMTileHighlightView final : public WinPresentation::Features::WinLines::TileHighlightView {
 public:
  static void Describe(Core::TypeTable<IVMTileHighlightView>& type) { type.Base<TileHighlightView>(); }
};

class IVMReelSymbolInfo final : public Tiles::ReelSymbolInfo {
 public:
  static void Describe(Core::TypeTable<IVMReelSymbolInfo>& type) { type.Base<ReelSymbolInfo>(); }
};

// Without the app, declares the default bet signal of the progressive jackpot that the app declares.
class IVMContainerMockMonoInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<IVMContainerMockMonoInstaller>& type) {
    type.Base<InstallerComponent>();
  }
  void InstallBindings(Core::Container& container) override;
};

class IVMTileViewFactory final : public Tiles::Factories::TileViewFactory {
 public:
  using TileViewFactory::TileViewFactory;

 protected:
  TileView& CreateNewInstance(const std::string& symbolId, int index) override;
};

class IVMTileViewAbstractFactory final : public Tiles::Factories::TileViewAbstractFactory {
 public:
  static void Describe(Core::TypeTable<IVMTileViewAbstractFactory>& type) {
    type.Base<TileViewAbstractFactory>();
  }

 protected:
  void CreateFactories(const std::vector<Symbols::GameSymbolPrefabMap>& availableTileSets,
                       Core::Container& instantiator, Engine::Node* poolContainer) override;
};

// The ticker's display: its value, the winner's alert and the win's amount, and the kit's scroller.
class IVMJackpotTicker final : public Games::Shared::JackpotTicker::TickerPanel {
 public:
  static void Describe(Core::TypeTable<IVMJackpotTicker>& type);

  void SetJackpotText(const std::string& text) override;
  void DisplayOnServiceDownText(const std::string& message) override { SetJackpotText(message); }
  void StartJackpotCelebration(const std::string& message, const std::string& trigger) override;
  void EndJackpotCelebration(const std::string& trigger) override;
  void ReturnToIdle(const std::string& wonTrigger, const std::string& startTrigger,
                    const std::string& endTrigger, const std::string& initialState) override;
  void DisplayLocalWinner(const std::string& winnerName, const std::string& amount) override;
  void DisplayWinner(const std::string& winnerName, const std::string& amount,
                     const std::string& alertMessage, const std::string& wonTrigger) override;

  void setWinAmount(const std::string& amount);
  void SetMessage(const std::string& minimumBet, const std::string& message);
  void onBetUpdateAnim() { SetTrigger("TriggerBetUpdate"); }
  void onEnableJackpotAnim();
  void ResetScroller();

 private:
  void OnCreate() override;
  void ShowWinner(const std::string& winnerName, const std::string& amount);

  Core::Ref<Engine::Node> baseImage;
  Core::Ref<Engine::Label> winAmountAlertText;
  Core::Ref<Engine::Label> winnerAlertText;
  Core::Ref<ProgressiveJackpot::JackpotAutoScroller> winnerText;
  std::string winAmount;
  Engine::Vec2 basePosition;
};

class IVMJackpotTickerView final : public Games::Shared::JackpotTicker::TickerFanOut<IVMJackpotTicker> {
 public:
  static void Describe(Core::TypeTable<IVMJackpotTickerView>& type);
  void Init(Core::Own<ProgressiveJackpot::IJackpotTickerPresenter> ownPresenter, IBetModel& bets,
            Games::Shared::JackpotTicker::JackpotService& service,
            Modules::Games::IGameActivationModel& game);

  std::string Tier() const override { return tier; }
  void SetJackpotIneligibilityMessage(const std::string& minimumBet,
                                      const std::string& baseJackpotValue) override;
  void SetJackpotText(const std::string& text) override;
  void DisplayOnServiceDownText() override;
  void PublishWinAmount(std::int64_t winAmount) override;
  void StartJackpotCelebration() override;
  void EndJackpotCelebration() override;
  void ReturnToIdle() override;
  void DisplayLocalWinner(const std::string& winnerName, std::int64_t amount) override;
  void DisplayWinner(const std::string& winnerName, std::int64_t amount) override;

  // What the reset task does for a local win that is still shown.
  void ResetJackpotWin();

 private:
  void OnStart() override;
  void OnUpdate() override { RequestUpdate.Raise(); }
  void OnRetire() override;
  void OnBetChanged();
  void startInitAnimation();
  std::int64_t MinimumBet() const;

  std::string tier = "default";
  std::string GameID;
  std::string onServiceDownMessage = "Server is Down";
  std::string winnerAlertMessage = "Winner!";
  std::string localWinAlertMessage = "You Won!";
  std::string notQualifyingMessage = "<size=20>Not eligible. Minimum bet to qualify {0} </size>";
  std::string initialAnimatorState;
  std::string jackpotWonTrigger;
  std::string jackpotStartCelebrationTrigger;
  std::string jackpotEndCelebrationTrigger;
  std::string amount;
  std::int64_t minBetAmount = 0;
  bool isJackpotWon = false;
  bool isRemoteJackpotWon = false;
  bool isEnable = false;
  bool initAnim = false;
  Core::Own<ProgressiveJackpot::IJackpotTickerPresenter> presenter;
  Core::Ref<IBetModel> bets;
  Core::Ref<Games::Shared::JackpotTicker::JackpotService> jackpots;
};

// Stops the jackpot's tease each time the reels have stopped.
class IVMStopJackpotTeaseAnimation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<IVMStopJackpotTeaseAnimation>& type);
  void Init(ISpinScheduler& scheduler);

 private:
  void OnStart() override;

  Core::Ref<ISpinScheduler> scheduler;
};

// The looper of the title: a Cinderwing on a line shows the line's win before the multiple, then the
// multiple.
class IVMIWinLinesAnimationLooper : public InformationPhase::IWinLinesAnimationLooper {};

class IVMWinLinesAnimationLooper final : public Games::Shared::WinLines::TitleWinLinesLooper,
                                         public IVMIWinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<IVMWinLinesAnimationLooper>& type) {
    type.Base<TitleWinLinesLooper>();
  }

  void StartLooping(std::vector<WinLineVO> winLineVOs,
                    const InformationPhase::LoopingOptions& options) override {
    TitleWinLinesLooper::StartLooping(std::move(winLineVOs), options);
  }
  void StopLooping(Core::Action<> onStopped) override {
    TitleWinLinesLooper::StopLooping(std::move(onStopped));
  }

  // The plain message of a line: "JACKPOT" for the jackpot's line, and the Cinderwing's multiple.
  std::string Amend(const WinLineVO& line, const std::string& format, std::int64_t ways,
                    std::string message) const override;

 private:
  bool PlainAfterIcons() const override { return true; }
  void DrawLine(const WinLineVO& line, std::size_t position) override;
};

// While a reel turns fast, its new tiles blur; from its slow-down on they show their stop.
class IVMReelBlur final : public Core::Object, public Core::IDisposable {
 public:
  IVMReelBlur(IReelsGridStateModel& grid, ISpinScheduler& scheduler, Core::Named<int, "NumberOfReels"> reels);
  void Dispose() override { follow.Clear(); }

 private:
  void Follow();
  void OnTileCreated(int reel, ITileView& tile);

  IReelsGridStateModel& grid;
  ISpinScheduler& scheduler;
  std::vector<bool> shouldStopBlurSymbols;
  Core::Scope follow{this};
};

class IVMMusicSwitcher final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<IVMMusicSwitcher>& type) { type.Base<StateBehaviour>(); }
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    animator.SetBool("IsReelSpinMusicPlaying", false);
  }
  void OnStateExit(Engine::Animator& animator, const Engine::StateInfo&, int) override {
    animator.SetBool("IsReelSpinMusicPlaying", true);
  }
};

class IVMRandomMusicSelector final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<IVMRandomMusicSelector>& type) { type.Base<StateBehaviour>(); }
  void OnStateEnter(Engine::Animator& animator, const Engine::StateInfo&, int) override;
};

void Register(Core::TypeRegistry& registry);
void RegisterWinLineTasks(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::IVM
