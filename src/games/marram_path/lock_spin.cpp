// Marram Path's additions to lock-and-spin: the base game's locked baskets shown again as the respins start,
// a flash when a new coin sets the respins back to three, and a record of the jackpots won for the app.
#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/type_registry.h"
#include "engine/animation/animator.h"
#include "engine/scene/context.h"
#include "games/marram_path/features.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/bets/bet_model.h"
#include "slots/installers/module_installer.h"
#include "slots/jackpots/hud.h"
#include "slots/jackpots/jackpot_model.h"
#include "slots/lock_n_spin/presenter.h"
#include "slots/lock_n_spin/views.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::MarramPath {
namespace {

using CommonModules::Jackpot::IJackpotModel;
using CommonModules::Jackpot::JackpotPresenter;
using CommonModules::LockSpin::ILockSpinModel;
using CommonModules::LockSpin::LockedSymbolVO;
using CommonModules::LockSpin::LockSpinFeatureConfig;
using CommonModules::LockSpin::LockSpinSymbolView;
namespace Kit = CommonModules;

// The kit's lock types from Mini (2) to Grand (5) are its jackpots from 0 to 3.
std::optional<Kit::Jackpot::JackpotType> JackpotOf(Kit::LockSpin::JackpotType type) {
  // The two enums number their members differently, so they are matched by name. A lock type
  // outside these four gives no jackpot, and StartCollections then leaves that symbol out of its
  // record.
  switch (type) {
    case Kit::LockSpin::JackpotType::Mini:
      return Kit::Jackpot::JackpotType::Mini;
    case Kit::LockSpin::JackpotType::Minor:
      return Kit::Jackpot::JackpotType::Minor;
    case Kit::LockSpin::JackpotType::Major:
      return Kit::Jackpot::JackpotType::Major;
    case Kit::LockSpin::JackpotType::Grand:
      return Kit::Jackpot::JackpotType::Grand;
    default:
      return std::nullopt;
  }
}

// Letter case does not matter: "Mini" and "mini" both become "MINI" and match. Any other text
// gives no type, which RestoreInitialLockedSymbols takes as a symbol without a jackpot.
std::optional<Kit::LockSpin::JackpotType> LockTypeOf(const std::string& type) {
  const std::string upper = Core::ToUpper(type);
  if (upper == "MINI") return Kit::LockSpin::JackpotType::Mini;
  if (upper == "MINOR") return Kit::LockSpin::JackpotType::Minor;
  if (upper == "MAJOR") return Kit::LockSpin::JackpotType::Major;
  if (upper == "GRAND") return Kit::LockSpin::JackpotType::Grand;
  return std::nullopt;
}

}  // namespace

// The jackpots won in one feature, as analytics reads them; the Grand is the "super".
struct JackpotWinAmountAnalyticsVO {
  // Each list keeps one entry per win in the order noted, so two Minis in one feature stay two
  // amounts and are not summed.
  std::vector<std::int64_t> mini;
  std::vector<std::int64_t> minor;
  std::vector<std::int64_t> major;
  std::vector<std::int64_t> super;

  std::string ToJson() const {
    // Starting from an empty array keeps each key present even without wins. With Minis of 500 and
    // 700 and nothing else, "mini" holds both numbers and the other three keys hold empty arrays.
    const auto list = [](const std::vector<std::int64_t>& amounts) {
      Core::Value items = Core::Value::Array(Core::Value::ItemList());
      for (const std::int64_t amount : amounts) items.Add(amount);
      return items;
    };
    return Core::ToJson(Core::Value::Map(
        {{"mini", list(mini)}, {"minor", list(minor)}, {"major", list(major)}, {"super", list(super)}}));
  }
};

// Works from spin events and from the flow's tasks. Base game results fill lockedSymbolVos, which
// the restore task later paints onto the tiles; the collection task fills won, the status task
// reports it and the outro task empties it. The tasks share this one state, so their order in the
// flow matters.
class LockSpinExtension final : public Engine::Component {
 public:
  // The field is registered under a text name, so renaming the member alone does not change the
  // name by which its value is supplied.
  static void Describe(Core::TypeTable<LockSpinExtension>& type) {
    type.Base<Component>()
        .Inject(&LockSpinExtension::Init)
        .Field("reSpinResetEffectAnimator", &LockSpinExtension::reSpinResetEffectAnimator);
  }

  void Init(ISpinDataProvider& provider, Reels::IReelsContainerPM& reels, ILockSpinModel& model,
            JackpotPresenter& presenter, IJackpotModel& jackpotModel, const LockSpinFeatureConfig& settings,
            IVisibleStoppedTilesModel& stoppedTiles) {
    // The references are stored before the handlers are added because those handlers read them.
    // Only the address of the settings is kept, so the settings must outlive this component.
    spinData = provider;
    lockSpin = model;
    jackpots = presenter;
    jackpotValues = jackpotModel;
    config = &settings;
    tiles = stoppedTiles;
    provider.SpinDataUpdated.Add(this, &LockSpinExtension::OnSpinDataUpdated);
    reels.Started.Add(this, &LockSpinExtension::OnSpinStarted);
    reels.Completed.Add(this, &LockSpinExtension::OnSpinCompleted);
  }

  // Cells that show no locked symbol, and symbols that are not of the kit's kinds, are passed by.
  void RestoreInitialLockedSymbols() {
    for (const LockedSymbolVO& locked : lockedSymbolVos) {
      Core::Ref<ITileView> tile;
      try {
        // The lookup can throw for a cell it has no tile for. Catching inside the loop skips just
        // that symbol, and the remaining ones are still restored.
        tile = tiles->GetTileForCoord(locked.Cell());
      } catch (const std::exception&) {
        continue;
      }
      // A missing tile and a tile without a lock symbol view both end up as null here, so one
      // check covers them.
      auto* view = tile ? tile->TileNode().Get<LockSpinSymbolView>() : nullptr;
      if (view == nullptr) continue;
      const auto type = LockTypeOf(locked.SymbolType);
      if (!type) {
        // With no jackpot named, the view's JackpotType is left as it is and only the tokens and
        // the symbol's text are passed on.
        view->SetText(locked.Tokens, true, locked.SymbolType, false);
        continue;
      }
      // StartCollections classifies locked symbols by this same field, so it has to be set along
      // with the text.
      view->JackpotType = *type;
      // The presenter counts jackpots from 0 while lock types begin at Mini with 2, so Major, 4,
      // becomes index 2. The last argument below is the negated answer: true when that jackpot is
      // not enabled.
      const int index = static_cast<int>(*type) - 2;
      view->SetText(locked.Tokens, false, locked.SymbolType, !jackpots->IsJackpotEnabled(index));
    }
  }

  // Notes the jackpots that the collection is about to pay, then collects as the kit does.
  void StartCollections(Core::Action<> onComplete) {
    // Works on the symbols locked at the end of the respins, not on lockedSymbolVos, which holds
    // only those of the base game.
    for (const Core::Ref<LockSpinSymbolView>& symbol : lockSpin->AllLockedSymbols()) {
      if (!symbol) continue;
      const auto jackpot = JackpotOf(symbol->JackpotType);
      // A jackpot that is not enabled is not recorded, so the report lists only the ones the
      // presenter counts as enabled.
      if (!jackpot || !jackpots->IsJackpotEnabled(static_cast<int>(*jackpot))) continue;
      // The value is read once per symbol: two Mini symbols with the Mini at 500 add 500 twice,
      // and the total win grows by 1000.
      AddJackpotWonToList(*jackpot, jackpotValues->GetCurrentJackpotValue(*jackpot));
    }
    // The kit's collection starts only after the loop, so the amounts noted are the jackpot values
    // from before it runs. The caller's callback is handed on and not called here.
    lockSpin->StartCollections(std::move(onComplete));
  }

  // A jackpot without a list is dropped silently, so callers need not check the type first.
  void AddJackpotWonToList(Kit::Jackpot::JackpotType jackpot, std::int64_t amount) {
    if (std::vector<std::int64_t>* list = ListOf(jackpot)) list->push_back(amount);
  }

  // Empties all four lists for the next feature. The jackpot status must be published before this,
  // or it would report empty lists and a total of 0.
  void OnFeatureOutro() { won = {}; }

  std::string GetJackpotWonList() const { return won.ToJson(); }

  std::int64_t GetJackpotTotalWinAmount() const {
    std::int64_t total = 0;
    // The loop goes over pointers so that the lists are not copied. The addition saturates, so a
    // sum beyond the 64-bit range stays at the limit and does not wrap to a negative total.
    for (const auto* amounts : {&won.mini, &won.minor, &won.major, &won.super}) {
      for (const std::int64_t amount : *amounts) total = Core::SaturatingAdd(total, amount);
    }
    return total;
  }

 private:
  // The one place that ties a jackpot to its list. The pointer leads into won itself, so a push
  // through it changes what GetJackpotWonList and GetJackpotTotalWinAmount return.
  std::vector<std::int64_t>* ListOf(Kit::Jackpot::JackpotType jackpot) {
    switch (jackpot) {
      case Kit::Jackpot::JackpotType::Mini:
        return &won.mini;
      case Kit::Jackpot::JackpotType::Minor:
        return &won.minor;
      case Kit::Jackpot::JackpotType::Major:
        return &won.major;
      case Kit::Jackpot::JackpotType::Grand:
        return &won.super;
      default:
        return nullptr;
    }
  }

  void OnSpinDataUpdated() {
    // Returning before the clear keeps the base game's symbols through the respins' own updates,
    // so they are still there when the restore task asks for them.
    if (spinData->GameState() != kBaseGame) return;
    // Cleared before the new list is checked, so a base game result without locked symbols leaves
    // none behind from an earlier spin.
    lockedSymbolVos.clear();
    const Core::Value& list = spinData->CurrentSpinResult()->GameSpecificValues[config->LockedSymbolsKey];
    if (!list.IsArray()) return;
    for (const Core::Value& entry : list.Items()) {
      // An entry needs both coordinates, since without them no tile can be found. Tokens and type
      // may be missing: an entry with only x 2 and y 1 is kept with 0 tokens and no jackpot name.
      const auto x = entry[config->X].TryInt32();
      const auto y = entry[config->Y].TryInt32();
      if (!x || !y) continue;
      lockedSymbolVos.push_back({.XCord = *x,
                                 .YCord = *y,
                                 .Tokens = entry[config->TokensKey].TryInt64().value_or(0),
                                 .SymbolType = entry[config->SymbolTypeKey].TryText().value_or("")});
    }
  }

  // Each respin runs at the respins' own speed and stop delays, whatever the spin before it set.
  void OnSpinStarted() {
    // The next state counts too, so the spin that leads into the respins is covered as well as
    // those already in them. An empty configuration stands for no override.
    if (spinData->GameState() == kRespins || spinData->NextGameState() == kRespins)
      lockSpin->SetSpinAnimationConfigs({});
  }

  void OnSpinCompleted() {
    const SpinResultPtr result = spinData->CurrentSpinResult();
    // Results from other states return before previousSpinCount is touched, so a base game spin
    // between two features does not change the remembered count.
    if (!result || result->GameState != kRespins) return;
    const auto left = result->GameSpecificValues["respins"].TryInt64();
    if (!left) return;
    // The count must rise to 3 from 2 or less: after a reading of 1, a 3 plays the flash, while
    // going from 3 to 2 does not. The comparison comes before the new count is stored, as it needs
    // the old one.
    if (*left == 3 && previousSpinCount <= 2) Trigger(reSpinResetEffectAnimator, "TriggerWin");
    previousSpinCount = *left;
  }

  Core::Ref<Engine::Node> reSpinResetEffectAnimator;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<ILockSpinModel> lockSpin;
  Core::Ref<JackpotPresenter> jackpots;
  Core::Ref<IJackpotModel> jackpotValues;
  // Null until Init runs; OnSpinDataUpdated reads its key names through it.
  const LockSpinFeatureConfig* config = nullptr;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  std::vector<LockedSymbolVO> lockedSymbolVos;
  // Respins left at the last respins result that carried a count. It starts at 0, so the first
  // reading of 3 also passes the check in OnSpinCompleted.
  std::int64_t previousSpinCount = 0;
  JackpotWinAmountAnalyticsVO won;
};

namespace {

// Completes only when the kit's collection calls back. The won jackpots are already noted by then,
// so a later status task finds them in the extension.
class MRPStartLockSpinCollectionsTask final : public Sequences::EventTask {
 public:
  explicit MRPStartLockSpinCollectionsTask(LockSpinExtension& extension) : extension(extension) {}

 private:
  void Wait() override {
    extension.StartCollections({this, [this] { Complete(); }});
  }
  LockSpinExtension& extension;
};

// Finishes at once, as the symbols are set in a single pass. It draws on the list from the latest
// base game update, so that update must have arrived first.
class MRPRestoreInitialLockedSymbolsTask final : public Sequences::AbstractTask {
 public:
  explicit MRPRestoreInitialLockedSymbolsTask(LockSpinExtension& extension) : extension(extension) {}
  void Execute() override {
    extension.RestoreInitialLockedSymbols();
    Complete();
  }

 private:
  LockSpinExtension& extension;
};

// Clears the record of won jackpots, so it belongs after the task that publishes the jackpot
// status.
class MRPLockSpinFeatureOutroTask final : public Sequences::AbstractTask {
 public:
  explicit MRPLockSpinFeatureOutroTask(LockSpinExtension& extension) : extension(extension) {}
  void Execute() override {
    extension.OnFeatureOutro();
    Complete();
  }

 private:
  LockSpinExtension& extension;
};

// For a flow that credits the respins' tokens by itself, in place of the kit's credit of the session.
class MRPAddLockSpinTokensToUserbalanceTask final : public Sequences::AbstractTask {
 public:
  MRPAddLockSpinTokensToUserbalanceTask(ILockSpinModel& lockSpin,
                                        Qor::Services::NetworkServices::IBalanceModel& balance)
      : lockSpin(lockSpin), balance(balance) {}
  void Execute() override {
    // The tokens are read from the model as this runs, so the respins' win must be final by then.
    // Each run adds the whole amount again, so the flow should reach this once per session.
    balance.AddToBalance(lockSpin.TokensWon());
    Complete();
  }

 private:
  ILockSpinModel& lockSpin;
  Qor::Services::NetworkServices::IBalanceModel& balance;
};

// One task serves both ends of the feature: with the intro flag it reports the respins to play,
// without it the tokens won and the current bet. An event without a listener is a null pointer and
// is skipped, and the step still completes.
class MRPUpdateLockSpinAnalyticsTask final : public Sequences::AbstractTask {
 public:
  MRPUpdateLockSpinAnalyticsTask(bool intro, ILockSpinModel& lockSpin, IBetModel& bets,
                                 ISpinService& spinService,
                                 const Modules::Games::PublishMinigameBeginEvent* begin,
                                 const Modules::Games::PublishMinigameEndedEvent* ended)
      : intro(intro), lockSpin(lockSpin), bets(bets), spinService(spinService), begin(begin), ended(ended) {}
  void Execute() override {
    if (intro && begin != nullptr) (*begin)("RESPINS", Respins());
    if (!intro && ended != nullptr) (*ended)("RESPINS", lockSpin.TokensWon(), bets.CurrentTotalBet());
    Complete();
  }

 private:
  // The session's respins, which are all still to play as they start.
  std::int32_t Respins() const {
    const GameSessionPtr session = spinService.GetCurrentGameSession();
    // Without a session there is nothing to count, so the begin event reports 0 respins.
    if (!session) return 0;
    // Counts results by their own state: a session with one base game spin and three respins gives
    // 3. Null entries are passed over, and the count is clamped to fit the event's 32-bit number.
    return Core::Saturate<std::int32_t>(std::ranges::count_if(
        session->SpinResults,
        [](const SpinResultPtr& spin) { return spin && spin->GameState == "RESPINS"; }));
  }

  bool intro;
  ILockSpinModel& lockSpin;
  IBetModel& bets;
  ISpinService& spinService;
  const Modules::Games::PublishMinigameBeginEvent* begin;
  const Modules::Games::PublishMinigameEndedEvent* ended;
};

// Joins the extension's record of wins with the jackpot model's values and bets in one signal. It
// must run after the collection has filled that record and before the outro empties it.
class MRPPublishJackpotStatusSignalTask final : public Sequences::AbstractTask {
 public:
  MRPPublishJackpotStatusSignalTask(LockSpinExtension& extension, JackpotPresenter& presenter,
                                    IJackpotModel& model, const Kit::Jackpot::JackpotFeatureConfigVO& config,
                                    const Modules::Games::PublishPersonalJackpotStatusSignal* publish)
      : extension(extension), presenter(presenter), model(model), config(config), publish(publish) {}
  void Execute() override {
    // The arguments are built only when there is a listener, so the JSON and the total are not
    // computed otherwise.
    if (publish != nullptr) {
      (*publish)(config.JackpotsCount, presenter.GetJackpotQualifiedStatus(), extension.GetJackpotWonList(),
                 extension.GetJackpotTotalWinAmount(), model.GetSeedValuesForAnalytics(),
                 model.GetCurrentJackpotValues(), model.GetJackpotQualifyingBets());
    }
    Complete();
  }

 private:
  LockSpinExtension& extension;
  JackpotPresenter& presenter;
  IJackpotModel& model;
  const Kit::Jackpot::JackpotFeatureConfigVO& config;
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
};

}  // namespace

// The extension is bound from the game scene, which lets the tasks above take it as a constructor
// argument and share its state.
void BindLockSpinExtension(Core::Container& container) {
  Installers::BindFromGameScene<LockSpinExtension>(container);
}

// The component type is added along with the tasks that use it. "Intro" supplies the leading bool
// of the analytics task, so one registered name covers both the start and the end of the respins.
void RegisterLockSpin(Core::TypeRegistry& registry) {
  registry.Add<LockSpinExtension>();
  RFKTask<MRPStartLockSpinCollectionsTask>(registry, "MRPStartLockSpinCollectionsTask");
  RFKTask<MRPRestoreInitialLockedSymbolsTask>(registry, "MRPRestoreInitialLockedSymbolsTask");
  RFKTask<MRPLockSpinFeatureOutroTask>(registry, "MRPLockSpinFeatureOutroTask");
  RFKTask<MRPAddLockSpinTokensToUserbalanceTask>(registry, "MRPAddLockSpinTokensToUserbalanceTask");
  RFKTask<MRPUpdateLockSpinAnalyticsTask>(registry, "MRPUpdateLockSpinAnalyticsTask",
                                          {RFKParameter<bool>("Intro")});
  RFKTask<MRPPublishJackpotStatusSignalTask>(registry, "MRPPublishJackpotStatusSignalTask");
}

}  // namespace Qor::Slots::MarramPath
