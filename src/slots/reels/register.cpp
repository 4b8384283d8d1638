/*
 * Enters the reel views, installers, tasks and conditions in a type registry, giving each task and
 * condition a string and, where it needs them, typed and labelled parameters. RegisterReels is the
 * way in from outside and hands one registry to five helpers in turn, which keep no state of their
 * own. A helper's RFKTask or RFKCondition call ties a C++ type to its string, and a help text, if
 * there is one, is assigned to the result of that call. The strings are written by hand and stand
 * apart from the class names.
 */
#include "slots/reels/register.h"

#include "slots/reels/conditions.h"
#include "slots/reels/installers.h"
#include "slots/reels/reel_tasks.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/strip_tasks.h"
#include "slots/reels/symbol_tasks.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {
namespace {

void RegisterReelTasks(Core::TypeRegistry& registry) {
  using namespace Reels::Tasks;
  RFKTask<InitialiseSpinSchedulerTask>(registry, "InitialiseSpinScheduler");
  RFKTask<WaitForReelsRegisteredTask>(registry, "WaitForReelsRegistered");
  RFKTask<StartReelsSpinTask>(registry, "StartReelsSpin");
  RFKTask<StopReelsSpinTask>(registry, "StopReelsSpin");
  // The parameter labelled Event has the type ReelAnimationPhase. This string keeps the ending
  // Task, which the others in this function drop.
  RFKTask<WaitForReelEventTask>(registry, "WaitForReelEventTask",
                                {RFKParameter<int>("ReelIndex"), RFKParameter<ReelAnimationPhase>("Event")});
  // A string can't be worked out from its class: LoadBaseGameGridIdTask loses the Id here, and
  // LoadReelGridIdTask gains FromSpinData. Renaming a class leaves its string as it is.
  RFKTask<LoadBaseGameGridIdTask>(registry, "LoadBaseGameGrid");
  RFKTask<LoadFreeSpinsGridIdTask>(registry, "LoadFreeSpinsGrid");
  RFKTask<LoadReelGridIdTask>(registry, "LoadReelGridIdFromSpinData");
  RFKTask<RestoreSavedReelGridIdTask>(registry, "RestoreSavedReelGridId");
  RFKTask<SetReelStopsTask>(registry, "SetReelStops", {RFKParameter<std::string>("Stops")});
  RFKTask<SetDefaultReelsPositionTask>(registry, "SetDefaultReelsPosition",
                                       {RFKParameter<std::string>("Default Stops")});
  RFKTask<RestoreReelsFromSavedReelsTask>(registry, "RestoreReelsFromSavedReels",
                                          {RFKParameter<bool>("ShouldRebuildVisibleTiles")});
  RFKTask<SetReelReplacementsTask>(registry, "Apex5SetReelReplacements");
  RFKTask<SaveTumblingReelsStateTask>(registry, "SaveTumblingReelsState");
  RFKTask<RestoreSavedTumblingReelsTask>(registry, "RestoreSavedTumblingReels");
  // Two entries share the label ReelAnimationConfig but not its type: the first takes a
  // ReelAnimationConfig, the second a string.
  RFKTask<SetReelAnimationConfigTask>(registry, "SetReelAnimationConfig",
                                      {RFKParameter<ReelAnimationConfig>("ReelAnimationConfig")});
  RFKTask<SetReelAnimationConfigStringTask>(registry, "SetReelAnimationConfigString",
                                            {RFKParameter<std::string>("ReelAnimationConfig")});
}

void RegisterStripTasks(Core::TypeRegistry& registry) {
  using namespace Reels::Tasks;
  // One parameter object serves both the save and the restore, so their label and type stay equal.
  // A round trip needs the same value ID in both, since the restore reads the string that the save
  // wrote.
  const auto storage = RFKParameter<std::string>("Storage value ID");
  RFKTask<SaveReelsStateTask>(registry, "SaveReelsState");
  RFKTask<ResetReelsStateFromSavedReelsTask>(registry, "ResetReelsStateFromSavedReels");
  RFKTask<SaveReelsStateToStringTask>(registry, "SaveReelsStateToString", {storage}).Description =
      "Saves reels state in the specified global string value.This state can be later restores with another "
      "task.";
  RFKTask<RestoreReelsStateFromStringTask>(registry, "RestoreReelsStateFromString", {storage}).Description =
      "Restores state of the reels model form the specified string value.The reels state must be saved to "
      "that value wiith the task 'SaveReelsStateToString'.";
  // This one goes through all grid ids of the model; the next changes just the grid that is
  // selected.
  RFKTask<MathModelToLowerTask>(registry, "MathModelToLower");
  RFKTask<MathModelCurrentGridToLowerTask>(registry, "MathModelCurrentGridToLower");
  // The parameters stand in the order of the constructor's first five arguments; the reels model
  // that follows them is not listed. Both ends of a range count, so reels 0 to 2 and tiles 0 to 1
  // cover six places.
  RFKTask<MathModelReplaceFromToWithTask>(
      registry, "MathModelReplaceFromToWith",
      {RFKParameter<int>("From Reel Position"), RFKParameter<int>("From Tile Position"),
       RFKParameter<int>("To Reel Position"), RFKParameter<int>("To Tile Position"),
       RFKParameter<std::string>("With Symbols")});
  // The offset is added to each reel's stop: 0 writes a column's first symbol at the stop itself,
  // -1 one index above it.
  RFKTask<MathModelReplaceTilesWithSpinResultGridStateTask>(
      registry, "MathModelReplaceTilesWithSpinResultGridState", {RFKParameter<int>("ReelStop Offset")});
  // Running this without a random math model configuration throws std::logic_error. The symbol in
  // the first parameter also fills the empty places of the result, not just its surroundings.
  RFKTask<ReplaceReelsWithRandomMathResults>(
      registry, "ReplaceReelsWithRandomMathResults",
      {RFKParameter<std::string>("ReplaceSurrandingSymbolsWith"),
       RFKParameter<int>("NumberOfSymbolsToReplace"), RFKParameter<bool>("ShouldReplacePreviousSymbols"),
       RFKParameter<bool>("ShouldReplaceFollowingSymbols")})
      .Description =
      "For games with Random math model will replace reels with spin data grid results on reel stops "
      "0-0-0-0-0";
  RFKTask<RandomizeReelsModelTask>(registry, "RandomizeReelsModel");
  // A symbol with no equal neighbour after it is left alone: the task replaces runs, not single
  // symbols.
  RFKTask<SubstituteSymbolsWithStackedSymbolsTask>(registry, "SubstituteReelSymbolsWithStackedSymbols")
      .Description =
      "Will modify the Reels Model so for every configured symbol in the stacked symbols configuration will "
      "replace them with the configured symbol.";
}

void RegisterSymbolTasks(Core::TypeRegistry& registry) {
  using namespace Reels::Tasks;
  // Changing the label or type of a shared parameter changes every entry that lists it; forget,
  // for one, is in the first three.
  const auto symbol = RFKParameter<std::string>("Symbol ID");
  const auto reel = RFKParameter<int>("Reel index");
  const auto animation = RFKParameter<TileAnimation>("Tile animation");
  const auto forget = RFKParameter<bool>("Fire and forget");
  RFKTask<ShowAnimationForSymbolTask>(registry, "ShowAnimationForSymbol",
                                      {symbol, RFKParameter<std::string>("Animation"), forget})
      .Description =
      "Trigger animation on all visible symbols and optionally wait for the completion of the animation";
  RFKTask<ShowAnimationForSymbolOnReelTask>(registry, "ShowAnimationForSymbolOnReel",
                                            {reel, symbol, animation, forget});
  // Several reels come as one string, so the shared int parameter doesn't fit. The symbol is
  // labelled Symbol here, not Symbol ID, and so has its own object too.
  RFKTask<ShowAnimationForSymbolOnReelsTask>(
      registry, "ShowAnimationForSymbolOnReels",
      {RFKParameter<std::string>("Reels"), RFKParameter<std::string>("Symbol"), animation, forget});
  RFKTask<ShowAnimationForSymbolOnReelEventTask>(
      registry, "ShowAnimationForSymbolOnReelEvent",
      {reel, symbol, RFKParameter<TileAnimation>("Animation"),
       RFKParameter<AnimationReelTriggerMode>("Trigger"), RFKParameter<bool>("Skippable"),
       RFKParameter<bool>("Has audio"), RFKParameter<std::string>("Audio clip ID")});
  RFKTask<StopAnimationForSymbolOnEventTask>(registry, "StopAnimationForSymbolOnEvent",
                                             {symbol, RFKParameter<StopAnimationTriggerMode>("Trigger")});
  RFKTask<WaitForSymbolClickedTask>(registry, "WaitForSymbolClickedTask",
                                    {symbol, RFKParameter<std::string>("Animation for not clicked symbols"),
                                     RFKParameter<std::string>("Animation for clicked symbol"),
                                     RFKParameter<bool>("Wait for click animation")})
      .Description =
      "Makes all visible sybols with the specified ID clickable and waits until any of them is clicked. "
      "Optionally can trigger animation after the click and wait for its completion.";
}

void RegisterSymbolConditions(Core::TypeRegistry& registry) {
  using namespace Reels::Conditions;
  const auto symbol = RFKParameter<std::string>("Symbol");
  const auto reel = RFKParameter<int>("Reel");
  const auto amount = RFKParameter<int>("Amount");
  // Shared by two conditions that also take the same parameters; only their class and string tell
  // them apart.
  const char* const amountHelp =
      "Will met if there is a specified amount of symbols of a type before a particular reel.";
  RFKCondition<HasSymbolOnReelCondition>(registry, "HasSymbolOnReel",
                                         {symbol, reel, RFKParameter<bool>("Is whole stack")});
  RFKCondition<HasSymbolOnAnyReelCondition>(registry, "HasSymbolOnAnyReel", {symbol});
  RFKCondition<HasSymbolOnAnyReelAfterReelCondition>(registry, "HasSymbolOnAnyReelAfterReel", {symbol, reel});
  RFKCondition<HasNumberOfSymbolsOnReelsCondition>(
      registry, "HasNumberOfSymbolsOnReels",
      {RFKParameter<OperatorType>("Operator"), RFKParameter<int>("Number"),
       RFKParameter<bool>("Only count a maximum of ONE matching symbol per reel"), symbol,
       RFKParameter<std::string>("Reels")});
  RFKCondition<HasAmountOfSymbolsBeforeReelCondition>(registry, "HasAmountOfSymbolsBeforReel",
                                                      {reel, amount, symbol})
      .Description = amountHelp;
  RFKCondition<HasAtLeastAmountOfSymbolsBeforeReelCondition>(registry, "HasAtLeastAmountOfSymbolsBeforReel",
                                                             {reel, amount, symbol})
      .Description = amountHelp;
  RFKCondition<HasFreeGameSymbolOnAttentionReelsSoFarCondition>(
      registry, "HasFreeGameSymbolOnAttentionReelsSoFar", {RFKParameter<int>("Until reel")});
  RFKCondition<IsQuickStopRequestedCondition>(registry, "IsQuickStopRequested");
  RFKCondition<WasQuickStopRequestedCondition>(registry, "WasQuickStopRequested");
}

void RegisterPatternConditions(Core::TypeRegistry& registry) {
  using namespace Reels::Conditions;
  const auto combination = RFKParameter<std::string>("Combination");
  // In the example, the first reel needs S or J, the second A, the third anything but B, the
  // fourth any symbol but a blank, and the fifth takes anything.
  const char* const help =
      "Use , to separate symbols (OR).Use - to separate reelsUse ! to negate symbolsUse * to match any "
      "symbolUse # to match any symbol but blanksExample: S,J-A-!B-#-*";
  RFKCondition<HasSymbolCombinationOnPaylinesCondition>(registry, "HasSymbolCombinationOnPaylines",
                                                        {combination})
      .Description = help;
  RFKCondition<HasSymbolCombinationOnWinCondition>(registry, "HasSymbolCombinationOnWin", {combination})
      .Description = help;
  RFKCondition<HasSymbolCombinationOnSpinResult>(registry, "HasSymbolCombinationInSpinResult", {combination})
      .Description = help;
  // A different syntax, hence its own text: in a regular expression * repeats what stands before
  // it and a comma is an ordinary character, so patterns for the entries above don't carry over.
  RFKCondition<HasSymbolCombinationOnPaylinesRegexCondition>(registry, "HasSymbolCombinationOnPaylinesRegex",
                                                             {combination})
      .Description =
      "Joins the symbols of each payline into one text and matches it as a standard regular expression.";
  RFKCondition<HasSymbolCombinationsOnReelsCondition>(
      registry, "HasSymbolCombinationsOnReels",
      {RFKParameter<std::string>("Symbol Combinations"), RFKParameter<bool>("Is Win")});
}

}  // namespace

// A helper that is not called from here enters nothing, so a new group of tasks or conditions
// needs its own line below.
void RegisterReels(Core::TypeRegistry& registry) {
  using namespace Reels;
  // These go in by type alone, without a string or parameters.
  registry.Add<ReelView, ReelContainerView, Tasks::AnimationDrivenSymbolAnimator, ReelsMonoInstaller,
               ReelsConfigMonoInstaller>();
  RegisterReelTasks(registry);
  RegisterStripTasks(registry);
  RegisterSymbolTasks(registry);
  RegisterSymbolConditions(registry);
  RegisterPatternConditions(registry);
}

}  // namespace Qor::Slots
