/*
 * Builds the decisions that settle what is shown after a spin, and in what order. Each factory
 * makes one sequence of tasks and the conditions for using it; Initialize registers the results in
 * a fixed order and hands the list to the scheduler. Inside a sequence AddTask returns a handle,
 * and a later task names the handle of the task it follows, so tasks with the same predecessor run
 * side by side. A condition given as the last argument applies to that task alone. The sequences
 * are built once and used for spin after spin, so anything that varies has to be looked up when a
 * task runs.
 */
#include "games/rushmoor/win_presentation.h"

#include "games/rushmoor/transitions.h"
#include "slots/audio/tasks.h"
#include "slots/autoplay/autoplay.h"
#include "slots/free_spins/round_conditions.h"
#include "slots/game_integration/host_notices.h"
#include "slots/keypad/installer.h"
#include "slots/keypad/mode_tasks.h"
#include "slots/revealing_scatters/presenter.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/task_factory.h"
#include "slots/sequences/task_sequence.h"
#include "slots/wilds/expanding_wilds.h"
#include "slots/win_lines/line_sequence.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/components.h"
#include "slots/win_presentation/conditions.h"
#include "slots/win_presentation/count_up.h"
#include "slots/win_presentation/tasks.h"

namespace Qor::Slots::Rushmoor {
namespace {

using namespace Audio::Tasks;
using namespace GameFeatures::Autoplay;
using namespace GameFeatures::ExpandingWild;
using namespace GameFeatures::Freespins::Conditions;
using namespace GameIntegration::Tasks;
using namespace Keypad;
using namespace WinPresentation::Features::Conditions;
using namespace WinPresentation::System::Tasks;
using GameFeatures::RevealingScatter::ShowRevealingScatterTask;
using Sequences::ConditionalTaskSequence;
using Sequences::ITask;
using Sequences::Conditions::And;
using Sequences::Conditions::ConditionList;
using Sequences::Conditions::ICondition;
using Sequences::Conditions::Not;
using Sequences::Decisions::Decision;
using Sequences::Decisions::IDecision;
using WinPresentation::Features::AllWinningSymbols::AbortAllWinningSymbolsPresentation;
using WinPresentation::Features::AllWinningSymbols::ShowAllWinningSymbols;
using WinPresentation::Features::TotalWins::SetTotalWins;
using WinPresentation::Features::WinCountUp::CancelWinCountUp;
using WinPresentation::Features::WinCountUp::ClearTotalWinTask;
using WinPresentation::Features::WinCountUp::ShowWinWithoutCountupTask;
using WinPresentation::Features::WinCountUp::TriggerWinCountUp;
using WinPresentation::Features::WinLines::AbortWinLinesPresentation;
using WinPresentation::Features::WinLines::StartWinLines;

// What the six factories share: tasks and conditions made through the game's container.
class DecisionFactory : public Core::Object {
 public:
  explicit DecisionFactory(Core::Container& instantiator) : instantiator(instantiator) {}
  virtual ~DecisionFactory() = default;
  virtual Core::Own<IDecision> Create() = 0;

 protected:
  template <class T, class... Extras>
  Core::Own<ITask> Task(Extras&&... extras) {
    return instantiator.Create<T>(std::forward<Extras>(extras)...);
  }
  template <class T>
  Core::Own<ICondition> Condition() {
    return instantiator.Create<T>();
  }
  Sequences::TaskFactory& Factory() { return instantiator.Resolve<Sequences::TaskFactory>(); }

  Core::Own<ITask> ShowAllWinningSymbolsTask() {
    // The two types belong together: the first starts the show and the second breaks it off. The
    // two helpers below are built in the same way.
    return Factory().CreateExecuteAsyncTask<ShowAllWinningSymbols, AbortAllWinningSymbolsPresentation>();
  }
  Core::Own<ITask> StartWinLinesTask() {
    return Factory().CreateExecuteAsyncTask<StartWinLines, AbortWinLinesPresentation>();
  }
  Core::Own<ITask> CountUpTask() {
    return Factory().CreateExecuteAsyncTask<TriggerWinCountUp, CancelWinCountUp>();
  }

  Core::Own<ICondition> BigWin() { return Condition<HasBigWinCondition>(); }
  Core::Own<ICondition> NotBigWin() { return Core::Make<Not>(BigWin()); }
  // A voice for a win of at least the bet that is not a big win.
  Core::Own<ICondition> Voice() {
    // At a bet of 100 a win of 100 qualifies and one of 99 does not; a win that counts as big is
    // ruled out by the second condition.
    return Core::Make<And>(ConditionList{Condition<TotalWinEqualOrBiggerThanBetCondition>(), NotBigWin()});
  }
  // The named provider is resolved now, but the voice is drawn inside the lambda when the task
  // asks for it. Drawn here, it would be the same voice for every win, since the sequence is built
  // once.
  Core::Own<ITask> VoiceTask(const char* provider) {
    const Audio::RandomAudioClipProvider& voices =
        instantiator.Resolve<Audio::RandomAudioClipProvider>(provider);
    return Task<PlayAudioClipTask>(AudioClipProvider(this, [&voices] { return voices.GetRandomVoice(); }));
  }
  // As with the voices, the clip is looked up when the task asks for it, not while the sequence is
  // being built.
  Core::Own<ITask> MusicTask(TransitionAudio clip) {
    auto& clips = instantiator.Resolve<Audio::IAudioClipModel>();
    return Task<PlayBGMTask>(AudioClipProvider(this, [&clips, clip] { return clips.GetAudioClip(clip); }));
  }
  static Core::Own<IDecision> Wrap(Core::Own<ITask> sequence, ConditionList conditions) {
    return Core::Make<Decision>(std::move(sequence), std::move(conditions), "");
  }

  Core::Container& instantiator;
};

// Shows the last free spin's win, then takes down the free-spins keypad, shows the reward and
// plays the outro. The normal keypad, the music and the session's completion all wait for the
// outro to end.
class ExitFromFreespinsDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    ConditionalTaskSequence& s = *sequence;
    const auto expanded = s.AddTask(Task<ExpandAllWildsTask>());
    const auto bigWin = s.AddTask(Task<ShowBigWinTask>(), expanded);
    // Follows the wilds and not the big-win show, so that the voice is heard together with that
    // show.
    s.AddTask(VoiceTask("BigWin"), expanded, BigWin());
    // Sets the free-spins music again after a big win's show; for smaller wins the task is left
    // out.
    s.AddTask(MusicTask(TransitionAudio::FreespinsAmbiance), bigWin, BigWin());
    const auto all = s.AddTask(ShowAllWinningSymbolsTask(), bigWin);
    s.AddTask(VoiceTask("AllWin"), bigWin, Voice());
    const auto five = s.AddTask(Task<ShowFiveOfAKindTask>(), all);
    const auto counted = s.AddTask(CountUpTask(), five);
    s.AddTask(Task<ClearTotalWinTask>(), counted, NotBigWin());
    const auto hidden = s.AddTask(Task<HideFreeSpinsKeypadTask>(), counted);
    s.AddTask(Task<HideAllWinMultiplierTask>(), counted);
    s.AddTask(Task<ResetFreespinsTotalWinTask>(), hidden);
    // Has no condition, unlike the clearing above, so the total is also cleared after a big win
    // before the reward is shown.
    const auto cleared = s.AddTask(Task<ClearTotalWinTask>(), hidden);
    // The pause, the outro and the clearing of the wilds all follow this conditional task, so they
    // rely on a task that is left out still releasing those behind it.
    const auto reward =
        s.AddTask(Task<ShowFreespinsRewardTask>(), cleared, Condition<ShowFreeSpinsRewardTaskCondition>());
    s.AddTask(Task<PauseBackgroundMusicTask>(), reward);
    const auto outro = s.AddTask(Task<PlayFreespinsOutroTask>(), reward);
    s.AddTask(Task<ClearExpandedWildsTask>(), reward);
    s.AddTask(Task<ShowKeypadTask>(), outro);
    // The end of the outro has already set the base game's clip in FreespinsOutroCompleted, so the
    // pause is lifted only after the change of music.
    s.AddTask(Task<ResumeBackgroundMusicTask>(), outro);
    // The completion below follows this task, so the totals are set before the session is reported
    // as completed.
    const auto totals = s.AddTask(Factory().CreateExecuteSyncTask<SetTotalWins>(), outro);
    // The running total of the whole session, the trigger's win included.
    s.AddTask(Task<DispatchGameSessionCompletedTask>(), totals);
    return Wrap(sequence, {Condition<IsNextRoundExitFreespinsCondition>()});
  }
};

// Shows the triggering spin's win in full before the mode changes: symbols, lines, scatters, and
// only then the intro. The first three tasks name no predecessor, so the count-up, the stop of
// autoplay and the growth of the wilds start together.
class IntroToFreespinsDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  // Credits nothing: the session's credit comes when the free spins end.
  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    ConditionalTaskSequence& s = *sequence;
    s.AddTask(CountUpTask());
    s.AddTask(Task<DisableAutoSpinTask>());
    const auto expanded = s.AddTask(Task<ExpandWinnigWildsTask>());
    const auto all = s.AddTask(ShowAllWinningSymbolsTask(), expanded);
    const auto lines = s.AddTask(StartWinLinesTask(), all);
    s.AddTask(Task<PauseBackgroundMusicTask>(), lines);
    const auto revealed = s.AddTask(Task<ShowRevealingScatterTask>(), lines);
    const auto hidden = s.AddTask(Task<HideKeypadTask>(), revealed);
    // The keypad is hidden before this starts, and the free-spins keypad comes up only after it
    // ends, so neither is brought in during the intro.
    const auto intro = s.AddTask(Task<PlayFreespinsIntroTask>(), hidden);
    s.AddTask(Task<ShowFreespinsAwardedTask>(), intro);
    // Clears the triggering spin's wilds, so that they are not carried into the free spins and
    // made to slide there.
    s.AddTask(Task<ClearExpandedWildsTask>(), intro);
    s.AddTask(Task<ResumeBackgroundMusicTask>(), intro);
    const auto multiplier = s.AddTask(Task<ShowAllWinMultiplierTask>(), intro);
    const auto keypad = s.AddTask(Task<ShowFreespinsKeypadTask>(), multiplier);
    s.AddTask(Task<ShowFreeSpinsTotalWinTask>(), keypad);
    return Wrap(sequence, {Condition<IsNextRoundEnterFreespinsCondition>()});
  }
};

// Has no task that clears the wilds, because they stay on the reels and slide before the next free
// spin.
class FreespinsHasWinDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  // Credits nothing either: the free spins' running total is credited as they end.
  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    ConditionalTaskSequence& s = *sequence;
    // Grows all the wilds, not only the winning ones as in HasWinDecisionFactory, since those
    // without a win must slide as well.
    const auto expanded = s.AddTask(Task<ExpandAllWildsTask>());
    const auto bigWin = s.AddTask(Task<ShowBigWinTask>(), expanded);
    s.AddTask(VoiceTask("BigWin"), expanded, BigWin());
    const auto all = s.AddTask(ShowAllWinningSymbolsTask(), bigWin);
    s.AddTask(MusicTask(TransitionAudio::FreespinsAmbiance), bigWin, BigWin());
    s.AddTask(VoiceTask("AllWin"), bigWin, Voice());
    // After a big win the running total is shown straight away; any other win is counted up first
    // and reaches the total through the task further down. The two conditions are opposites, so
    // one spin never uses both.
    s.AddTask(Task<ShowFreeSpinsTotalWinTask>(), bigWin, BigWin());
    const auto five = s.AddTask(Task<ShowFiveOfAKindTask>(), all);
    const auto counted = s.AddTask(CountUpTask(), five, NotBigWin());
    const auto total = s.AddTask(Task<ShowFreeSpinsTotalWinTask>(), counted, NotBigWin());
    s.AddTask(Task<ClearTotalWinTask>(), total, NotBigWin());
    return Wrap(sequence, {Condition<HasWinCondition>(), Condition<IsFreespinsCondition>()});
  }
};

// The sequence for a win outside free spins. Its only condition is a win, which a winning free
// spin meets too, so it has to be registered after FreespinsHasWinDecisionFactory.
class HasWinDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    ConditionalTaskSequence& s = *sequence;
    const auto mode = s.AddTask(Task<SetKeypadWinPresentationModeTask>());
    // Skipping is off until the five-of-a-kind task is over, on while the win lines and the
    // count-up play, and off again once the lines are done.
    const auto noSkip = s.AddTask(Factory().CreateExecuteSyncTask<DisableSkipButton>(), mode);
    const auto expanded = s.AddTask(Task<ExpandWinnigWildsTask>(), noSkip);
    const auto bigWin = s.AddTask(Task<ShowBigWinTask>(), expanded);
    s.AddTask(VoiceTask("BigWin"), expanded, BigWin());
    s.AddTask(MusicTask(TransitionAudio::Basegame), bigWin, BigWin());
    // Has the same extra condition as the show of all winning symbols, so the two go together: a
    // win of 100 at a bet of 100 on a single line gets neither.
    s.AddTask(VoiceTask("AllWin"), bigWin,
              Core::Make<And>(ConditionList{Voice(), Condition<HasMoreThanOneWinLine>()}));
    const auto all = s.AddTask(ShowAllWinningSymbolsTask(), bigWin, Condition<HasMoreThanOneWinLine>());
    // Takes the place of the count-up for a big win; the count-up below has the opposite
    // condition.
    s.AddTask(Task<ShowWinWithoutCountupTask>(), bigWin, BigWin());
    const auto five = s.AddTask(Task<ShowFiveOfAKindTask>(), all);
    s.AddTask(Factory().CreateExecuteSyncTask<EnableSkipButton>(), five);
    const auto lines = s.AddTask(StartWinLinesTask(), five);
    const auto counted = s.AddTask(CountUpTask(), five, NotBigWin());
    s.AddTask(Factory().CreateExecuteSyncTask<DisableSkipButton>(), lines);
    // Waits for the lines, so the grown wilds stay in view while the lines that use them are
    // shown.
    s.AddTask(Task<ClearExpandedWildsTask>(), lines);
    // Waits for the count-up and not for the lines, so the session can be completed while the
    // lines are still playing. A big win leaves the count-up out, and this task must be released
    // all the same.
    s.AddTask(Task<DispatchGameSessionCompletedTask>(), counted);
    return Wrap(sequence, {Condition<HasWinCondition>()});
  }
};

class FreespinsWithNoWinDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  // The wilds stay on the reels, to slide before the next free spin.
  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    sequence->AddTask(Task<ExpandAllWildsTask>());
    return Wrap(sequence, {Core::Make<Not>(Condition<HasWinCondition>()), Condition<IsFreespinsCondition>()});
  }
};

// There is nothing to show, but the session must still be reported as completed. The free-spins
// decision above leaves that report out, as the session's credit comes when the free spins end.
class NoWinDecisionFactory final : public DecisionFactory {
 public:
  using DecisionFactory::DecisionFactory;

  Core::Own<IDecision> Create() override {
    auto sequence = Core::Make<ConditionalTaskSequence>();
    sequence->AddTask(Task<DispatchGameSessionCompletedTask>());
    return Wrap(sequence, {Core::Make<Not>(Condition<HasWinCondition>())});
  }
};

}  // namespace

// The order counts, because conditions overlap. A winning free spin fits both FreespinsHasWin and
// HasWin, and a losing one both FreespinsWithNoWin and NoWin, so the free-spins decision is
// registered first in each pair. Entering and leaving free spins lead the list, since those spins
// also either win or lose.
void SaltmarshWinPresentationConfig::Initialize() {
  auto list = Core::Make<Sequences::Decisions::DecisionList>();
  const auto add = [&]<class Factory> {
    const auto factory = Core::Make<Factory>(instantiator);
    list->registerDecision(factory->Create());
    // The clip providers made in VoiceTask and MusicTask are given the factory's this pointer.
    // Without this the factory would be let go when the lambda returns, while its tasks live on in
    // the list.
    instantiator.Keep(factory);
  };
  // No argument reveals the factory's type, so operator() is written out to name it.
  add.template operator()<ExitFromFreespinsDecisionFactory>();
  add.template operator()<IntroToFreespinsDecisionFactory>();
  add.template operator()<FreespinsHasWinDecisionFactory>();
  add.template operator()<HasWinDecisionFactory>();
  add.template operator()<FreespinsWithNoWinDecisionFactory>();
  add.template operator()<NoWinDecisionFactory>();
  scheduler.SetDecisionList(list);
}

}  // namespace Qor::Slots::Rushmoor
