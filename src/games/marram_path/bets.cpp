// Marram Path's bets: the welcome to a player at the bets that unlock every jackpot, the feature fee and
// free spins of the pay table, the report of the bet zone to the app, and the win tiers of free spins, which
// the feature's average bet measures.
#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "games/marram_path/features.h"
#include "host/game_events.h"
#include "slots/animation/wait_tasks.h"
#include "slots/bets/bet_up.h"
#include "slots/keypad/modes.h"
#include "slots/paytable/models.h"
#include "slots/sequences/registry.h"
#include "slots/win_tiers/tasks.h"

namespace Qor::Slots::MarramPath {

// A banner for the player who plays at the bets of the last zone. The first request of a game shows it only
// above the zone's first coin value; later ones always do. A spin, a change of bet or a few seconds hide it.
class MRPWelcomeNotificationView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MRPWelcomeNotificationView>& type) {
    type.Base<Component>()
        .Inject(&MRPWelcomeNotificationView::Init)
        .Field("banner", &MRPWelcomeNotificationView::banner)
        .Field("disableAfter", &MRPWelcomeNotificationView::disableAfter)
        .Field("name", &MRPWelcomeNotificationView::name);
  }

  // Requests to show arrive as the animation event in name, dismissals under a fixed event, and a
  // start of the reels hides the banner too. The bet model is only stored here:
  // ShowWelcomeNotification subscribes to it, so a change of bet matters while the banner is up
  // and not before.
  void Init(Animation::IGenericAnimationEventModel& events, Reels::IReelsContainerPM& reels,
            IBetModel& betModel, Bets::IBetUpModel& betUpModel) {
    bets = betModel;
    betUp = betUpModel;
    reels.Started.Add(this, &MRPWelcomeNotificationView::HideWelcomeNotification);
    events.SubscribeToAnimationEvent(name, {this, [this] { ShowWelcomeNotification(); }});
    events.SubscribeToAnimationEvent("WELCOME_NOTIFICATION_DISMISSED",
                                     {this, [this] { HideWelcomeNotification(); }});
  }

  // The count rises even when the first request is refused by the checks below, so the second
  // request skips them and shows the banner at whatever bet is in play.
  void ShowWelcomeNotification() {
    ++calledCount;
    const auto& zones = betUp->BetUpZones();
    if (calledCount == 1) {
      if (zones.empty() || zones.back().BetMultipliers.empty()) return;
      // The comparison refuses equality. With a last zone whose first coin value is 500, a first
      // request at 500 shows nothing, while one at 600 shows the banner.
      if (zones.back().BetMultipliers.front() >= bets->CurrentCoinValue()) return;
    }
    // A request can come while the banner is still up. Without this the bet model would hold a
    // second handler for each such request.
    betChange.Clear();
    bets->Updated.Add(&betChange, [this] { HideWelcomeNotification(); });
    if (banner) banner->SetActive(true);
    Trigger(banner, MRPConstants::TRIGGER_INTRO);
    // The handle is kept so that an earlier hide can cancel the timer. Left running, it would fire
    // during a later showing and cut that one short.
    hide = Core::After(disableAfter, {this, [this] { HideWelcomeNotification(); }});
  }

  // Reached from the reels, the dismissal event, a change of bet and the timer, in whatever order
  // they come. Each step does nothing when repeated, so a second call after the first has no
  // effect.
  void HideWelcomeNotification() {
    betChange.Clear();
    hide.Cancel();
    if (banner && banner->ActiveSelf()) banner->SetActive(false);
  }

 private:
  Core::Ref<Engine::Node> banner;
  float disableAfter = 3.5f;
  // MRPNotifyShowWelcomeNotificationTask sends this same text as its event. A change to one
  // without the other leaves the banner without its trigger.
  std::string name = "ShowWelcomePopup";
  Core::Ref<IBetModel> bets;
  Core::Ref<Bets::IBetUpModel> betUp;
  std::int32_t calledCount = 0;
  // Holds just the bet subscription, apart from those made on the component itself, so that
  // clearing it leaves the reels and animation events connected.
  Core::Scope betChange{this};
  Core::Handle hide;
};

// The pay table's lines, its feature fee, and the free spins of each major node at each level.
class MRPDynamicPayTableView final : public Engine::Component {
 public:
  using Labels = std::vector<Core::Ref<Engine::Node>>;

  static void Describe(Core::TypeTable<MRPDynamicPayTableView>& type) {
    using Self = MRPDynamicPayTableView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Field("payLlinesText", &Self::payLlinesText)
        .Field("minFeatureFeeText", &Self::minFeatureFeeText)
        .Field("thirdNodeTexts", &Self::thirdNodeTexts)
        .Field("seventhNodeTexts", &Self::seventhNodeTexts)
        .Field("twelfthNodeTexts", &Self::twelfthNodeTexts)
        .Field("eighteenthNodeTexts", &Self::eighteenthNodeTexts)
        .Field("twentyFifthNodeTexts", &Self::twentyFifthNodeTexts)
        .Field("thirtyThirdNodeTexts", &Self::thirtyThirdNodeTexts)
        .Field("fortySecondNodeTexts", &Self::fortySecondNodeTexts);
  }

  // The constants keep their placeholders and ShowFee fills copies of them, so the texts can be
  // built anew each time the pay table is enabled.
  static constexpr char PaylinesPrefixText[] = "Playing  <size=110%> {X} </size> Lines.";
  static constexpr char FeatureFeePrefix[] =
      "A feature fee of {X} to {Y} is added in order to unlock the Jackpots.";

  // Reads the node texts while they still hold their 'X' mark. UpdateSpinCounts overwrites the
  // labels, so a template taken after it would have no mark left to replace.
  void Init(IPaylinesModel& paylinesModel, Bets::IBetUpModel& betUpModel,
            MRPDynamicBoosterUpdaterView& boosterTexts) {
    paylines = paylinesModel;
    betUp = betUpModel;
    updater = boosterTexts;
    for (const Labels* labels : NodeTexts()) {
      const auto* label =
          !labels->empty() && labels->front() ? labels->front()->Get<Engine::Label>() : nullptr;
      // A node without a readable first label still gets an entry, because templates is read by
      // the same index as NodeTexts. Skipping it would give every later node the text of its
      // neighbour.
      templates.push_back(label ? label->text : "");
    }
  }

  // Needs Init to have run, since both calls read the injected models. Refreshing here picks up
  // zones, lines and counts that changed while the table was closed.
  void OnEnable() override {
    ShowFee();
    UpdateSpinCounts(updater->SpinCounts());
  }

  // Label j of a node shows its free spins at level j + 1; a label beyond the reply's list keeps its text.
  void UpdateSpinCounts(const std::vector<std::vector<std::string>>& counts) {
    const auto nodes = NodeTexts();
    for (std::size_t node = 0; node < nodes.size() && node < counts.size(); ++node) {
      const Labels& labels = *nodes[node];
      // All labels of a node use the template of its first one. With the template "'X' Free Spins"
      // and the counts "8" and "10", the first two labels read "8 Free Spins" and "10 Free Spins".
      for (std::size_t level = 0; level < labels.size() && level < counts[node].size(); ++level)
        SetText(labels[level], Core::Replace(templates[node], "'X'", counts[node][level]));
    }
  }

  // Without a fourth zone the fee is not shown.
  void ShowFee() {
    SetText(payLlinesText,
            Core::Replace(PaylinesPrefixText, "{X}", std::to_string(paylines->Paylines().size())));
    const auto& zones = betUp->BetUpZones();
    // The text is emptied, not left alone, so that neither the layout's own text nor an earlier
    // fee stays on show.
    if (zones.size() < 4) return SetText(minFeatureFeeText, "");
    // A fee is a zone's base bet less that of the first zone. Base bets of 50, 60, 75 and 100 give
    // "10 to 50": the second zone sets the lower end and the fourth the upper.
    SetText(minFeatureFeeText,
            Core::Replace(
                Core::Replace(FeatureFeePrefix, "{X}", std::to_string(zones[1].BaseBet - zones[0].BaseBet)),
                "{Y}", std::to_string(zones[3].BaseBet - zones[0].BaseBet)));
  }

 private:
  // The order is a contract: entry n here belongs to templates[n] and to row n of the spin counts.
  // A new node list must go in at the place its row has there. The pointers lead to members, so
  // they hold as long as the component does.
  std::array<const Labels*, 7> NodeTexts() const {
    return {&thirdNodeTexts,       &seventhNodeTexts,     &twelfthNodeTexts,    &eighteenthNodeTexts,
            &twentyFifthNodeTexts, &thirtyThirdNodeTexts, &fortySecondNodeTexts};
  }

  Core::Ref<Engine::Node> payLlinesText;
  Core::Ref<Engine::Node> minFeatureFeeText;
  Labels thirdNodeTexts;
  Labels seventhNodeTexts;
  Labels twelfthNodeTexts;
  Labels eighteenthNodeTexts;
  Labels twentyFifthNodeTexts;
  Labels thirtyThirdNodeTexts;
  Labels fortySecondNodeTexts;
  std::vector<std::string> templates;
  Core::Ref<IPaylinesModel> paylines;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<MRPDynamicBoosterUpdaterView> updater;
};

namespace {

// Without a fourth zone no coin value reaches it.
class MRPNotifyShowWelcomeNotificationTask final : public Sequences::AbstractTask {
 public:
  MRPNotifyShowWelcomeNotificationTask(IBetModel& bets, Bets::IBetUpModel& betUp,
                                       Animation::IGenericAnimationEventModel& events)
      : bets(bets), betUp(betUp), events(events) {}
  void Execute() override {
    const auto& zones = betUp.BetUpZones();
    // Equality is enough here, while the banner's own first check wants more. If the fourth zone
    // is the last and begins at 100, a coin value of 100 sends the event, yet the banner ignores
    // it when it is the first request.
    if (zones.size() >= 4 && !zones[3].BetMultipliers.empty() &&
        bets.CurrentCoinValue() >= zones[3].BetMultipliers.front())
      events.NotifyAnimationEvent("ShowWelcomePopup");
    // Completes whether or not the event went out, so a lower bet does not hold up the sequence.
    Complete();
  }

 private:
  IBetModel& bets;
  Bets::IBetUpModel& betUp;
  Animation::IGenericAnimationEventModel& events;
};

// Reports the index of the zone in play together with its fee, the difference between its base bet
// and the first zone's.
class MRPPublishBetUpAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPPublishBetUpAnalyticsTask(Bets::IBetUpModel& betUp,
                               const Modules::Games::PublishBetZoneUpdatedEvent* publish)
      : betUp(betUp), publish(publish) {}
  void Execute() override {
    const auto& zones = betUp.BetUpZones();
    // Without a receiver, a current zone or a first zone to measure from there is nothing to
    // report, and the task just completes. Saturate holds a difference too large for 32 bits at
    // the limit instead of letting it wrap.
    if (publish != nullptr && betUp.CurrentBetZoneConfig && !zones.empty())
      (*publish)(betUp.GetCurrentBetZoneIndex(),
                 Core::Saturate<std::int32_t>(betUp.CurrentBetZoneConfig->BaseBet - zones.front().BaseBet));
    Complete();
  }

 private:
  Bets::IBetUpModel& betUp;
  const Modules::Games::PublishBetZoneUpdatedEvent* publish;
};

// A free spin's win tier counts its own share of the running total against the feature's average bet; the
// tier so found holds for this run only.
class MRPShowFreeSpinsWinTierTask final : public WinTiersSystem::WinTierTaskBase {
 public:
  MRPShowFreeSpinsWinTierTask(WinTiers tier, float outroDelay, bool accumulate, bool leaveBalanceBox,
                              bool removeBaseGameWin, ISpinDataProvider& spinData,
                              IMRPCollectionsModel& collections, Keypad::IGlobalKeypadExecutor& keypad)
      : tier(tier),
        outroDelay(outroDelay),
        leaveBalanceBox(leaveBalanceBox),
        spinData(spinData),
        collections(collections),
        keypad(keypad) {}

  // Without a result the task completes at once. Otherwise Execute does not complete it here and
  // leaves the ending to Show.
  void Execute() override {
    const SpinResultPtr current = spinData.CurrentSpinResult();
    if (!current) return Complete();
    const SpinResultPtr previous = spinData.PreviousSpinResult();
    // Covers a spin inside the feature and the one that returns to the base game. A spin from the
    // base game into free spins meets neither half, so it keeps the tier given to the task and the
    // whole win.
    const bool freeSpinsPath =
        (IsFeatureState(current->GameState) && IsFeatureState(current->NextGameState)) ||
        (current->GameState != kBaseGame && current->NextGameState == kBaseGame);
    WinTiers shown = tier;
    Amounts amounts{0, wins->TotalWin()};
    if (freeSpinsPath) {
      // The result before the first free spin carries no running total of theirs.
      const auto runningOf = [](const SpinResultPtr& result) -> std::int64_t {
        return result ? result->GameSpecificValues["runningTotalWin"].TryInt64().value_or(0) : 0;
      };
      const std::int64_t before = previous && IsFeatureState(previous->GameState) ? runningOf(previous) : 0;
      // The first amount is where the count starts, the second what this spin adds. Running totals
      // of 300 before and 450 now give 300 and 150; with an average bet of 50 the tier is looked
      // up for 3.
      amounts = {before, (current->GameState != kBaseGame ? runningOf(current) : 0) - before};
      // Guards the division. Without an average bet the amounts still change, but the tier stays
      // the one given to the task.
      if (collections.AverageBet() > 0) {
        shown = model->GetTierForWin(static_cast<float>(amounts.win) /
                                     static_cast<float>(collections.AverageBet()));
        // Relies on the order of the enumerators: the keypad changes for MediumWin1 and for what
        // is declared after it.
        if (shown >= WinTiers::MediumWin1) keypad.SetMode("FREESPINS_CELEBRATION");
      }
    }
    if (!leaveBalanceBox) RollBalanceUp(shown, amounts);
    Show(shown, amounts, outroDelay);
  }

 private:
  WinTiers tier;
  float outroDelay;
  bool leaveBalanceBox;
  ISpinDataProvider& spinData;
  IMRPCollectionsModel& collections;
  Keypad::IGlobalKeypadExecutor& keypad;
};

class MRPIsRespinToMiniGameCondition final : public Sequences::AbstractCondition {
 public:
  explicit MRPIsRespinToMiniGameCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override {
    // The result is tested first, so the states are asked for only once there is one.
    return spinData.CurrentSpinResult() && spinData.GameState() == kRespins &&
           IsFeatureState(spinData.NextGameState());
  }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace

void RegisterBets(Core::TypeRegistry& registry) {
  registry.Add<MRPWelcomeNotificationView, MRPDynamicPayTableView>();
  RFKTask<MRPNotifyShowWelcomeNotificationTask>(registry, "MRPNotifyShowWelcomeNotificationTask");
  RFKTask<MRPPublishBetUpAnalyticsTask>(registry, "MRPPublishBetUpAnalyticsTask");
  // The parameters stand in the order of the constructor's leading arguments, with the injected
  // services after them. A change to one order needs the same change to the other.
  RFKTask<MRPShowFreeSpinsWinTierTask>(
      registry, "MRPShowFreeSpinsWinTierTask",
      {RFKParameter<WinTiers>("WinTier"), RFKParameter<float>("OutroTimeDelay"),
       RFKParameter<bool>("AcummulateTumblingWin"), RFKParameter<bool>("Should not update balance box"),
       RFKParameter<bool>("Remove basegame win")});
  RFKCondition<MRPIsRespinToMiniGameCondition>(registry, "MRPIsRespinToMiniGame");
}

}  // namespace Qor::Slots::MarramPath
