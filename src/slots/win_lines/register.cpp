/*
 * Fills the type registry with the win line views, presenters and flow tasks, giving each task the
 * name and the parameter list that a flow uses for it. RegisterWinLines is the entry point and
 * calls the two helpers for the looping and the standalone payline tasks. The lists follow the
 * order in which a task's constructor, and then its Configure methods, take their values, so lists
 * and signatures have to change together.
 */
#include "slots/win_lines/register.h"

#include "slots/sequences/registry.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/line_sequence.h"
#include "slots/win_lines/tasks.h"

namespace Qor::Slots {

namespace {

// Registers the three start tasks from one list that grows between the calls: 10 entries, then 18,
// then 20. An entry added for the first task therefore also moves the places of those behind it in
// the other two.
void RegisterLoopingTasks(Core::TypeRegistry& registry) {
  using namespace InformationPhase;
  std::vector parameters = LoopingWinLinesParameters();
  RFKTask<StartLoopingWinLinesAnimations>(registry, "StartLoopingWinLinesAnimations", parameters)
      .Description = kLoopingWinLinesFormats;

  // These eight stand in the order of the arguments of
  // StartLoopingWinLinesHighlightAnimations::Configure, behind the ten that go to the constructor.
  parameters.insert(
      parameters.end(),
      {RFKParameter<float>("SecondsBetweenPaylines"), RFKParameter<bool>("ShowSymbolPaylineFrames"),
       RFKParameter<bool>("ShowLineColors"), RFKParameter<std::string>("Scatter Bucks MessageContainerId"),
       RFKParameter<std::string>("Scatter Bucks MessageFormat (eg. pays {0})"),
       RFKParameter<bool>("Use Rollup time"), RFKParameter<bool>("Increment Paylines Display Id"),
       RFKParameter<bool>("Decrement Paylines Display Id")});
  RFKTask<StartLoopingWinLinesHighlightAnimations>(registry, "StartLoopingWinLinesHighlightAnimations",
                                                   parameters)
      .Description = kLoopingWinLinesFormats;

  // The last two match ConfigureBonus, which the bonus task has on top of the Configure that it
  // inherits.
  parameters.push_back(RFKParameter<bool>("Shuld hglight Bonus Lines"));
  parameters.push_back(RFKParameter<TileAnimation>("Bonus tile animation"));
  RFKTask<StartLoopingWinLinesAndBonusHighlightAnimations>(
      registry, "StartLoopingWinLinesAndBonusHighlightAnimations", parameters)
      .Description = kLoopingWinLinesFormats;

  RFKTask<StopLoopingWinLinesAnimations>(registry, "StopLoopingWinLinesAnimations");
  RFKTask<StartSetMainAnimBoolParamOnWinlineLoopIterTask>(
      registry, "StartSetMainAnimBoolParamOnWinlineLoopIter",
      {RFKParameter<std::string>("Param name"), RFKParameter<bool>("Value")})
      .Description =
      "Sets a bool parameter on main animator every time there is a winline loop iteration from "
      "StartWinlinesLoop task";
  // An empty Id is allowed and clears the default message display.
  RFKTask<ClearStatusBarTask>(registry, "ClearStatusBar", {RFKParameter<std::string>("Id")});
}

void RegisterStandalonePaylineTasks(Core::TypeRegistry& registry) {
  using namespace InformationPhase;
  const auto duration = RFKParameter<float>("Duration (seconds)");
  const auto colors = RFKParameter<bool>("ShowLineColors");
  const auto skippable = RFKParameter<bool>("Skipable");
  const auto skipList = RFKParameter<std::string>("Skip payline of symbol(A,B,C)");
  // Authored flows give these two a value that they do not read, in the place where their siblings have one.
  const auto unread = RFKParameter<bool>("Unused");
  // The unread value comes third here and fourth in the next list. In both it stands beside
  // another bool, so swapping the two would not show up as a type mismatch.
  RFKTask<HighlightSymbolStandaloneTask>(
      registry, "HighlightSymbolStandaloneTask",
      {duration, RFKParameter<std::string>("Symbol ID"), unread, skippable});
  RFKTask<ShowAllPaylinesStandaloneTask>(registry, "ShowAllPaylinesStandalone",
                                         {duration, colors, skippable, unread, skipList});
  RFKTask<ShowPaylinesIterationStandaloneTask>(
      registry, "ShowPaylinesIterationStandalone",
      {RFKParameter<float>("SecondsBetweenPaylines"), RFKParameter<bool>("ShowSymbolPaylineFrames"), colors,
       skippable, skipList});
}

}  // namespace

std::vector<Plinth::Flow::Parameter> LoopingWinLinesParameters() {
  using namespace InformationPhase;
  // Matches the LoopingTaskBase constructor entry by entry, up to its win data provider, which is
  // not a flow parameter. Each call returns a new vector, so a caller may append entries of its
  // own.
  return {RFKParameter<bool>("WithDarkOverlay"),
          RFKParameter<bool>("WithAudio"),
          RFKParameter<bool>("ShouldShowMessage"),
          RFKParameter<bool>("WithIconsOnMessage"),
          RFKParameter<std::string>("MessageContainerId"),
          RFKParameter<std::string>("MessageFormat (eg. pays {0})"),
          RFKParameter<Utils::CoinFormat>("Coins Format"),
          RFKParameter<bool>("HasSpecialMessageForWays"),
          RFKParameter<std::string>("MessageFormatWithWays (eg. x {2} pays {0})"),
          RFKParameter<Utils::CoinFormat>("Win Line Coins Format")};
}

void RegisterWinLines(Core::TypeRegistry& registry) {
  using namespace WinPresentation::Features::WinLines;
  registry.Add<PaylinesHighlightView, GeneratedPaylinesView, TileHighlightView, LinkedTileView,
               WinHighlightCompletedMechanimEvent, WinMessagePresenter, WinLinesLoopView, WinLinesView,
               LoopingWinLinesMonoInstaller>();
  const auto dark = RFKParameter<bool>("WithDarkOverlay");
  const auto format = RFKParameter<Utils::CoinFormat>("Coins Format");
  const auto forget = RFKParameter<bool>("Fire And Forget");
  RFKTask<AnimateAllSymbolsTask>(registry, "AnimateAllSymbolsTask", {dark, format, forget});
  RFKTask<AnimateAllSymbolsWithScatterBucksTask>(registry, "AnimateAllSymbolsWithScatterBucksTask",
                                                 {dark, format});
  // This task spells its overlay parameter differently from the two above, so it cannot share the
  // constant for it.
  RFKTask<AnimateSymbolsTask>(
      registry, "AnimateSymbols",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<TileAnimation>("Symbol animation"),
       RFKParameter<bool>("With dark overlay"), RFKParameter<bool>("Has highlight"), format, forget});
  // These two take no parameters. WinComponentsInstaller binds both to methods of WinLinesPM.
  RFKTask<StartWinLines>(registry, "StartWinlines");
  RFKTask<AbortWinLinesPresentation>(registry, "AbortWinLines");
  RegisterLoopingTasks(registry);
  RegisterStandalonePaylineTasks(registry);
}

}  // namespace Qor::Slots
