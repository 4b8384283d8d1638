/*
 * Adds a slot title's own parts to the shared kit: a stampede animation, a win line looper that
 * counts ways, and tasks and a condition for its sequences. The init data sets the stampede's
 * threshold. When a win reaches it, the stampede task asks the executor for a run, the view plays
 * it on its animator and tells the model when it has ended, and the executor's Completed lets the
 * task complete. The installer binds the services behind this, and Register enters the types and
 * the names of the sequence steps.
 */
#include "games/alder_ridge/alder_ridge.h"

#include <algorithm>
#include <set>

#include "core/numbers.h"
#include "host/game_events.h"
#include "host/game_services.h"
#include "slots/animation/executors.h"
#include "slots/audio/audio_clips.h"
#include "slots/audio/audio_sources.h"
#include "slots/bets/bet_model.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/spin/remote_config.h"
#include "slots/win_lines/register.h"
#include "slots/win_lines/tasks.h"
#include "slots/win_presentation/five_of_a_kind.h"

namespace Qor::Slots::AlderRidge {

namespace {

// Compared with the SymbolID of a win line by both the stampede task and the condition, so that
// the two agree on which wins count.
constexpr char kStampedeSymbol[] = "F";

}  // namespace

void AlderRidgeStampedeView::Describe(Core::TypeTable<AlderRidgeStampedeView>& type) {
  type.Base<Component>().Inject(&AlderRidgeStampedeView::Init);
}

void AlderRidgeStampedeView::Init(IAlderRidgeStampedePM& presentationModel) {
  model = presentationModel;
  model->StampedeRequested.Add(this, &AlderRidgeStampedeView::OnStampedeRequested);
}

void AlderRidgeStampedeView::OnStampedeRequested(int count) {
  auto* animator = GetNode().Get<Engine::Animator>();
  // Without an animator no state would ever be left, so the end is reported at once and the
  // waiting task is not held up.
  if (animator == nullptr) return model->NotifyComplete();
  // Drops the handlers of an earlier request, so that one exit does not report twice.
  ending.Clear();
  // The count may lead the animator through different states, so each of these behaviours is
  // listened to. The first exit ends the run, and OnEnded then drops the other handlers.
  for (AlderRidgeEndedAnimEvent* ended : animator->Behaviours<AlderRidgeEndedAnimEvent>())
    ended->OnStateExited.Add(&ending, [this] { OnEnded(); });
  // Set before the trigger, so that the transition it starts already sees the new count.
  animator->SetFloat("NumberOfAlderRidges", static_cast<float>(count));
  animator->SetTrigger("TriggerAlderRidge");
}

void AlderRidgeStampedeView::OnEnded() {
  // Cleared before the model is told, since that may lead straight to another request, whose new
  // handlers would be dropped if this came after.
  ending.Clear();
  model->NotifyComplete();
}

void StampedeInitParser::Parse(const Core::Value& data) {
  const std::optional<std::int64_t> minimum = data["presentationData"]["stampede"]["minimumWin"].TryInt64();
  // Without a whole number in the data, the threshold stays as it was.
  if (minimum) stampede.SetStampedeThreshold(Core::Saturate<int>(*minimum));
}

void ARSWinLinesAnimationLooper::Describe(Core::TypeTable<ARSWinLinesAnimationLooper>& type) {
  type.Base<TitleWinLinesLooper>().Inject(&ARSWinLinesAnimationLooper::InitWays);
}

void ARSWinLinesAnimationLooper::InitWays(GameSymbolsSet& symbolSet,
                                          Core::Named<int, "NumberOfReels"> count) {
  symbols = symbolSet;
  reels = count.value;
}

// Adds up the values of the winning symbols on each reel and multiplies the sums. A symbol that
// counts double thus adds 2 to its reel, and two single ones on the same reel do so as well.
std::int64_t ARSWinLinesAnimationLooper::WaysOf(const WinLineVO& line) const {
  std::vector<std::int64_t> counters(static_cast<std::size_t>(std::max(reels, 0)), 0);
  const bool baseGame = spinData->GameState() == "BASEGAME";
  for (const GridCoord coord : line.WinCoordinates) {
    // The x of a coordinate is its reel and serves as the index below, so one outside the reels is
    // passed over.
    if (coord.x < 0 || static_cast<std::size_t>(coord.x) >= counters.size()) continue;
    Core::Ref<ITileView> tile;
    // A lookup that throws costs only its own cell; the rest of the line still counts.
    try {
      tile = tiles->GetTileForCoord(coord);
    } catch (const std::exception&) {
      continue;
    }
    if (!tile || !symbols) continue;
    const auto found = symbols->SymbolsMap().find(tile->SymbolId());
    if (found == symbols->SymbolsMap().end()) continue;
    const int value = baseGame ? found->second.Value() : found->second.BonusValue();
    counters[static_cast<std::size_t>(coord.x)] += std::max(value, 0);
  }
  std::int64_t ways = 1;
  // A reel with nothing on it counts as 1, or it would turn the whole product into 0. Sums of 2,
  // 3, 1, 0 and 0 give 6 ways.
  for (const std::int64_t counter : counters) ways *= std::max<std::int64_t>(counter, 1);
  return ways;
}

namespace {

// Runs the stampede after a win of the stampede symbol of at least the threshold, in total bets, and
// completes when it ends.
class ShowAlderRidgeStampedeTask final : public Sequences::AbstractTask {
 public:
  ShowAlderRidgeStampedeTask(IWinDataProvider& wins, IAlderRidgeStampedeExecutor& stampede, IBetModel& bets)
      : wins(wins), stampede(stampede), bets(bets) {}

  void Execute() override {
    std::vector<GridCoord> cells;
    std::int64_t ratio = 0;
    // At least 1, because it is the divisor below.
    const std::int64_t bet = std::max<std::int64_t>(bets.CurrentTotalBet(), 1);
    for (const WinLineVO& line : wins.GetWinLines()) {
      if (line.SymbolID != kStampedeSymbol) continue;
      for (const GridCoord coord : line.WinCoordinates) {
        // Lines can share cells. Each cell is kept once, so the stampede is given the number of
        // different cells and not the sum over the lines.
        if (std::ranges::count(cells, coord) == 0) cells.push_back(coord);
      }
      ratio = line.WinValue / bet;
    }
    // The ratio is in whole bets: a win of 290 at a bet of 100 gives 2 and misses a threshold of
    // 3. Without a line of the symbol it stays 0, which completes at once for a threshold above 0.
    if (ratio < stampede.StampedeThreshold()) return Complete();
    // One wait per run: a later stampede does not call back a run that has ended.
    run.Clear();
    // Added before the stampede is asked for, because a view without an animator can report the
    // end during that very call.
    stampede.Completed.Add(&run, [this] {
      run.Clear();
      Complete();
    });
    stampede.ShowAlderRidges(static_cast<int>(cells.size()));
  }

 private:
  IWinDataProvider& wins;
  IAlderRidgeStampedeExecutor& stampede;
  IBetModel& bets;
  Core::Scope run{this};
};

// Met by a win of the stampede symbol of whatever size; the threshold plays no part here.
class HasAlderRidgeOnWin final : public Sequences::AbstractCondition {
 public:
  explicit HasAlderRidgeOnWin(IWinDataProvider& wins) : wins(wins) {}
  bool isMet() override {
    return std::ranges::any_of(wins.GetWinLines(),
                               [](const WinLineVO& line) { return line.SymbolID == kStampedeSymbol; });
  }

 private:
  IWinDataProvider& wins;
};

// Plays the two sounds, shows the popup and lasts until the popup completes. A skip of the win
// sequence does not end the task directly: it is handed to the popup, whose completion then does.
class ShowFiveOAKTaskAlderRidge final : public Sequences::EventTask {
 public:
  ShowFiveOAKTaskAlderRidge(Core::Container& container, Audio::IAudioClipModel& clips,
                            Audio::IAudioSources& sources,
                            const WinPresentation::Features::FiveOAK::FiveOAKConfigVO& config,
                            WinSequence::IWinSequenceModel& winSequence)
      : container(container), clips(clips), sources(sources), config(config), winSequence(winSequence) {}

 private:
  void Wait() override {
    using namespace WinPresentation::Features::FiveOAK;
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FOAKVoiceOver));
    sources.SoundEffects().PlayOneShot(clips.GetAudioClip(FOAKSFX::FiveOfAKindSFX));
    Engine::Node& node = config.prefab->Instantiate(Engine::DefaultParent(container), &container);
    // The prefab may do without an animator, but not without the popup view, whose event ends the
    // task.
    if (auto* animator = node.Get<Engine::Animator>()) animator->SetBool("BoolAlderRidge", true);
    auto& popup = node.Require<FiveOAKPopupView>();
    CompleteOn(popup.OnComplete);
    winSequence.SkipEvent.Add(&run, [&popup] { popup.Skip(); });
  }

  Core::Container& container;
  Audio::IAudioClipModel& clips;
  Audio::IAudioSources& sources;
  const WinPresentation::Features::FiveOAK::FiveOAKConfigVO& config;
  WinSequence::IWinSequenceModel& winSequence;
};

// Hands the win lines to the looper and completes right away, so the sequence goes on while the
// lines keep looping. Stopping them is the work of a separate task.
class ARSStartLoopingWinLinesAnimation final : public InformationPhase::LoopingTaskBase {
 public:
  ARSStartLoopingWinLinesAnimation(bool withDarkOverlay, bool withAudio, bool shouldShowMessage,
                                   bool withIconsOnMessage, std::string messageContainerId,
                                   std::string messageFormat, Utils::CoinFormat coinFormat,
                                   bool withWaysMessageFormat, std::string waysMessageFormat,
                                   Utils::CoinFormat winLineCoinFormat, IWinDataProvider& wins,
                                   InformationPhase::IWinLinesAnimationLooper& looper)
      : LoopingTaskBase(withDarkOverlay, withAudio, shouldShowMessage, withIconsOnMessage,
                        std::move(messageContainerId), std::move(messageFormat), coinFormat,
                        withWaysMessageFormat, std::move(waysMessageFormat), winLineCoinFormat, wins),
        looper(looper) {}

  void Execute() override {
    looper.StartLooping(wins.GetWinLines(), options);
    Complete();
  }

 private:
  InformationPhase::IWinLinesAnimationLooper& looper;
};

// Each line that the loop shows sets the main animator's boolean, until the loop ends.
class ARSStartSetMainAnimBoolParamWinlineLoopIterTask final : public Sequences::AbstractTask {
 public:
  ARSStartSetMainAnimBoolParamWinlineLoopIterTask(
      std::string paramName, bool value,
      MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator,
      InformationPhase::IWinLinesAnimationLooperNotifier& notifier)
      : paramName(std::move(paramName)), value(value), mainAnimator(mainAnimator), notifier(notifier) {}

  void Execute() override {
    // If the task runs again during a loop, its new handlers replace the old ones, and each line
    // still sets the parameter once.
    shown.Clear();
    notifier.WinlineShown.Add(&shown, [this] { mainAnimator.SetBoolParameter(paramName, value); });
    // Drops this handler together with the one above. A later loop leaves the parameter alone
    // unless the task has run again.
    notifier.WinlinesCompleted.Add(&shown, [this] { shown.Clear(); });
    // The handlers outlive the run, as they belong to the task object. Lines shown before this
    // point are missed, so the task has to come before the start of the loop.
    Complete();
  }

 private:
  std::string paramName;
  bool value;
  MainAnimator::CustomEvents::IMainAnimatorCustomParameterExecutor& mainAnimator;
  InformationPhase::IWinLinesAnimationLooperNotifier& notifier;
  Core::Scope shown{this};
};

// The kit's init request, naming the feature configuration key of the title's math model.
class DM_MathModelInitRequestTask final : public Sequences::AbstractTask {
 public:
  DM_MathModelInitRequestTask(std::string featureKey, Modules::Games::IGameInitService& initService,
                              Parser::IInitParser& parser, const RemoteConfigVO& config)
      : featureKey(std::move(featureKey)), initService(initService), parser(parser), config(config) {}

  void Execute() override {
    initService.RequestInitData(config.GameId, {this, &DM_MathModelInitRequestTask::OnInitCompleted},
                                featureKey, "", "");
  }

 private:
  void OnInitCompleted(const Core::Value& data) {
    // Parsed before completing, so that the steps that follow find the init data in place.
    parser.ParseData(data);
    Complete();
  }

  std::string featureKey;
  Modules::Games::IGameInitService& initService;
  Parser::IInitParser& parser;
  const RemoteConfigVO& config;
};

// Tells the host, once, which test and leg the math model belongs to.
class DM_FireAnalyticEvntForDynamicMathModel final : public Sequences::AbstractTask {
 public:
  DM_FireAnalyticEvntForDynamicMathModel(const RemoteConfigVO& config,
                                         Modules::Games::PublishDynamicMathModelSignal* notify)
      : config(config), notify(notify) {}

  void Execute() override {
    if (!fired) {
      // Set before the signal goes out, so that a call back into this task cannot send it twice.
      // The flag lives as long as the task object and is not reset between runs.
      fired = true;
      if (notify != nullptr) {
        // The two names go out as a pair: if either is missing or empty, both are sent empty. The
        // signal is still raised in that case.
        const bool known =
            config.SegmentName && config.LegName && !config.SegmentName->empty() && !config.LegName->empty();
        (*notify)(known ? *config.SegmentName : std::string(), known ? *config.LegName : std::string());
      }
    }
    Complete();
  }

 private:
  const RemoteConfigVO& config;
  Modules::Games::PublishDynamicMathModelSignal* notify;
  bool fired = false;
};

class ARSGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<ARSGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>();
  }

  void InstallBindings(Core::Container& container) override {
    using namespace InformationPhase;
    // One presenter serves as the executor for the task and as the model for the view, which is
    // how a request reaches the view and its end comes back.
    container.Bind<AlderRidgeStampedePresenter>()
        .As<IAlderRidgeStampedeExecutor, IAlderRidgeStampedePM, AlderRidgeStampedePresenter>();
    // The title's looper takes the place of the kit's.
    container.Unbind<IWinLinesAnimationLooper>();
    container.Unbind<IWinLinesAnimationLooperNotifier>();
    // Bound under both interfaces that were taken out above, since the tasks that start the loop
    // and those that listen to it must meet in the same looper.
    container.Bind<ARSWinLinesAnimationLooper>()
        .As<IWinLinesAnimationLooper, IWinLinesAnimationLooperNotifier>();
    // The parser passes the threshold straight on to the stampede and keeps no result, so a new
    // one can be made for each use.
    container.Bind<StampedeInitParser>().As<Parser::IInitParserPostprocessor>().Transient();
  }
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<ARSGameSpecificInstaller, AlderRidgeEndedAnimEvent, AlderRidgeStampedeView,
               ARSWinLinesAnimationLooper>();
  // Another title has a behaviour of this name.
  registry.AddAs<BoolSetter>("AlderRidgeBoolSetter");
  // The names are separate from the class names and differ from some of them, as with the plural
  // in ARSStartLoopingWinLinesAnimations. Renaming a class therefore leaves its step's name as it
  // is.
  RFKTask<ShowAlderRidgeStampedeTask>(registry, "ShowAlderRidgeStampede");
  RFKCondition<HasAlderRidgeOnWin>(registry, "HasAlderRidgeOnWin");
  RFKTask<ShowFiveOAKTaskAlderRidge>(registry, "ShowFiveOAKAlderRidgeTask");
  RFKTask<ARSStartLoopingWinLinesAnimation>(registry, "ARSStartLoopingWinLinesAnimations",
                                            LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
  RFKTask<InformationPhase::StopLoopingWinLinesAnimations>(registry, "ARSStopLoopingWinLinesAnimations");
  // The parameters stand in the order of the constructor's first arguments, the name and then the
  // value. The services that follow there are not listed.
  RFKTask<ARSStartSetMainAnimBoolParamWinlineLoopIterTask>(
      registry, "ARSStartSetMainAnimBoolParamWinlineLoopIter",
      {RFKParameter<std::string>("Param name"), RFKParameter<bool>("Value")});
  RFKTask<DM_MathModelInitRequestTask>(registry, "DM_MathModelInitRequest",
                                       {RFKParameter<std::string>("GameFeatureKey")});
  RFKTask<DM_FireAnalyticEvntForDynamicMathModel>(registry, "FireAnalyticEvntForDynamicMathModel");
}

}  // namespace Qor::Slots::AlderRidge
