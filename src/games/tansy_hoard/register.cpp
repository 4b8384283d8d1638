#include "games/tansy_hoard/register.h"

#include <algorithm>

#include "core/type_registry.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/scarabs.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/animation/executors.h"
#include "slots/balance/balance_box.h"
#include "slots/installers/module_installer.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/event_task.h"
#include "slots/sequences/registry.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::TansyHoard {
namespace {

using namespace TNHConstants;
using Qor::Services::NetworkServices::BalanceType;
using Qor::Services::NetworkServices::IBalanceModel;
using Sequences::AbstractCondition;
using Sequences::AbstractTask;
using Services::Providers::ISessionWinDataProvider;
using Services::Providers::IWinDataProvider;
using Utils::CoinFormat;
using Utils::FormattingTools::FormatCoins;
using WinTiersSystem::WinTiers;

// Marks nothing: a scene may carry it where a scarab win comes with a win line.
class TNHIsScarabWinWIthWinline final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHIsScarabWinWIthWinline>& type) { type.Base<Component>(); }
};

class TansyHoardGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<TansyHoardGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("betUpConfig",
                                                 &TansyHoardGameSpecificInstaller::betUpConfig);
  }

  void InstallBindings(Core::Container& container) override {
    container.Bind<TNHBetUpModel>().As<ITNHBetUpModel>();
    container.BindValue(betUpConfig);
    container.Bind<TNHBetUpPresenter>().As<ITNHBetUpPresenter, TNHBetUpPresenter>();
    // The collector's model, which the reel-top collector needs and nothing else binds.
    container.Bind<CollectionModelPresenter>().As<ITNHCollectionModel>();
    container.Bind<TNHScarabPresenter>().As<ITNHScarabModel, TNHScarabPresenter>().Eager();
    container.Bind<TNHScarabDataParser>().As<Parser::IInitParserPostprocessor>();
    container.Bind<TNHScarabDataModel>().As<ITNHScarabDataModel>();
    container.Bind<TNHScarabFeaturePresenter>().As<ITNHScarabFeatureManager, TNHScarabFeaturePresenter>();
    container.Bind<TNHFreeGamePresenter>().As<ITNHFreeGameModel, TNHFreeGamePresenter>();
    container.Bind<TNHPopUpPresenter>().As<ITNHPopUpModel, TNHPopUpPresenter>();
    container.Bind<TNHFreeSpinButtonPresenter>()
        .As<ITNHFreeSpinButtonPresenter, TNHFreeSpinButtonPresenter>();
    container.Bind<TNHWinLinesAnimationLooper>().As<ITNHWinLinesAnimationLooper>();
    container.Bind<TNHPickerPresenter>().As<ITNHPickerPresenter, TNHPickerPresenter>();
  }

 private:
  BetUpConfigVO betUpConfig;
};

bool IsFreeGame(const ISpinDataProvider& spins) {
  return spins.CurrentSpinResult() && spins.GameState() == GAME_FREE_SPINS_KEY;
}
bool IsBaseGame(const ISpinDataProvider& spins) {
  return spins.CurrentSpinResult() && spins.GameState() == "BASEGAME";
}

// Calls one operation of a service and completes.
template <class Service, auto Call>
class CallTask final : public AbstractTask {
 public:
  explicit CallTask(Service& service) : service(service) {}
  void Execute() override {
    (service.*Call)();
    Complete();
  }

 private:
  Service& service;
};

template <class Service, auto Call>
class CallWithTask final : public AbstractTask {
 public:
  CallWithTask(bool value, Service& service) : value(value), service(service) {}
  void Execute() override {
    (service.*Call)(value);
    Complete();
  }

 private:
  bool value;
  Service& service;
};

// Calls one operation of a service that calls back when its work is done, and completes then.
template <class Service, auto Call>
class CallbackTask final : public AbstractTask {
 public:
  explicit CallbackTask(Service& service) : service(service) {}
  void Execute() override {
    (service.*Call)({this, [this] { Complete(); }});
  }

 private:
  Service& service;
};

class NothingTask final : public AbstractTask {
 public:
  explicit NothingTask(bool) {}
  void Execute() override { Complete(); }
};

// Scarab tasks.

template <class Each>
void ForTiles(IVisibleStoppedTilesModel& tiles, int reel, const std::string& symbol, Each each) {
  if (reel < 0 || reel >= REELS) return;
  for (const Core::Ref<ITileView>& tile : tiles.GetTilesWithSymbolIDOnReel(reel, symbol)) {
    if (tile) each(*tile);
  }
}

std::int64_t Entry(const std::vector<std::int64_t>& list, int reel) {
  return reel >= 0 && reel < Core::Count(list) ? list[reel] : 0;
}

class TNHUpdateScarabTextTask final : public AbstractTask {
 public:
  TNHUpdateScarabTextTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                          ITNHScarabDataModel& data, ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), data(data), scarabs(scarabs) {}
  void Execute() override {
    const std::vector<std::int64_t>& values = data.ScarabFeatureSpinData.NewTokenValue;
    if (reel >= 0 && reel < Core::Count(values)) {
      const std::int64_t grown = values[reel] - scarabs.GetPreviousTokenValue(reel);
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
        if (auto* label = ScarabLabelOf(tile)) label->SetValue(FormatCoins(grown, CoinFormat::B_M_K_C));
      });
    }
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
  ITNHScarabFeatureManager& scarabs;
};

class TNHGenerateScarabSoulOnReelTask final : public AbstractTask {
 public:
  TNHGenerateScarabSoulOnReelTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                  ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
      tile.TileAnimator().Animate(ANIMATION_DEACTIVE_TRIGGER);
      if (!scarabs.IsProgressBarActive()) return;
      TNHFlyingScarabPool* pool = scarabs.GetScarabPool();
      Engine::Node* scarab = pool != nullptr ? pool->GetPooledObject() : nullptr;
      if (scarab == nullptr) return;
      scarab->SetPosition(tile.TileNode().Position());
      if (auto* manager = scarab->Get<TNHFlyingScarabManager>()) manager->startMoving(FLYING_TARGET_LOCATION);
    });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

// A golden scarab takes its reel's meter: the value flies from the meter to the symbol.
void CollectGolden(ITNHScarabFeatureManager& scarabs, ITileView& tile, int reel) {
  scarabs.ReSetTokenCounter(reel);
  if (auto* label = ScarabLabelOf(tile)) label->Reset();
  TNHFlyingTextPool* pool = scarabs.GetTextPool();
  TNHFlyingTextManager* text = pool != nullptr ? pool->GetPooledObject() : nullptr;
  if (text == nullptr) {
    // No text to fly: the symbol shows its value at once.
    if (auto* label = ScarabLabelOf(tile))
      label->SetValue(FormatCoins(scarabs.GetClaimedTokenValue(reel), CoinFormat::B_M_K_C));
    return;
  }
  text->GetNode().SetPosition(scarabs.GetTargetLocationForFlyingText(reel));
  text->SetValueText(FormatCoins(scarabs.GetClaimedTokenValue(reel), CoinFormat::B_M_K_C));
  text->startMovingReverse(tile.TileNode().Position(), reel);
}

class FSCollectGoldenScarabOnReel final : public AbstractTask {
 public:
  FSCollectGoldenScarabOnReel(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                              ITNHScarabFeatureManager& scarabs)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    if (reel >= 0 && reel < REELS && scarabs.GetClaimedTokenValue(reel) >= 1)
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { CollectGolden(scarabs, tile, reel); });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

class FSCollectWinOnGoldenScarabTask final : public AbstractTask {
 public:
  FSCollectWinOnGoldenScarabTask(int, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                 ITNHScarabFeatureManager& scarabs, ITNHScarabDataModel& data)
      : symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs), data(data) {}
  void Execute() override {
    for (int reel = 0; reel < REELS; ++reel) {
      if (Entry(data.ScarabFeatureSpinData.ClaimedTokenValue, reel) < 1) continue;
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { CollectGolden(scarabs, tile, reel); });
    }
    Complete();
  }

 private:
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
  ITNHScarabDataModel& data;
};

class FSResetGoldNBlueScarbTask final : public AbstractTask {
 public:
  FSResetGoldNBlueScarbTask(IVisibleStoppedTilesModel& tiles, ITNHScarabFeatureManager& scarabs)
      : tiles(tiles), scarabs(scarabs) {}
  void Execute() override {
    for (int reel = 0; reel < REELS; ++reel) {
      const std::int64_t claimed = scarabs.GetClaimedTokenValue(reel);
      if (claimed < 1) continue;
      ForTiles(tiles, reel, GOLDEN_SCARAB, [&](ITileView& tile) {
        scarabs.ReSetTokenCounter(reel);
        if (auto* label = ScarabLabelOf(tile)) {
          label->Reset();
          label->SetValue(FormatCoins(claimed, CoinFormat::B_M_K_C));
        }
      });
    }
    Complete();
  }

 private:
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
};

class TNHUpdateBlueScarabValueOnReel final : public AbstractTask {
 public:
  TNHUpdateBlueScarabValueOnReel(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                                 ITNHScarabDataModel& data)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), data(data) {}
  void Execute() override {
    const std::vector<std::int64_t>& claimed = data.ScarabFeatureSpinData.ClaimedTokenValue;
    if (reel >= 0 && reel < Core::Count(claimed)) {
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
        tile.TileAnimator().Animate("TriggerFSWin");
        if (auto* label = ScarabLabelOf(tile))
          label->SetValue(FormatCoins(claimed[reel], CoinFormat::B_M_K_C));
      });
    }
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
};

class TNHGenerateFlyingTextTask final : public AbstractTask {
 public:
  TNHGenerateFlyingTextTask(int reel, std::string symbol, IVisibleStoppedTilesModel& tiles,
                            ITNHScarabFeatureManager& scarabs, ITNHScarabDataModel& data)
      : reel(reel), symbol(std::move(symbol)), tiles(tiles), scarabs(scarabs), data(data) {}
  void Execute() override {
    const std::int64_t grown =
        Entry(data.ScarabFeatureSpinData.NewTokenValue, reel) - scarabs.GetPreviousTokenValue(reel);
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) {
      if (auto* label = ScarabLabelOf(tile)) label->Reset();
      TNHFlyingTextPool* pool = scarabs.GetTextPool();
      TNHFlyingTextManager* text = pool != nullptr ? pool->GetPooledObject() : nullptr;
      if (text == nullptr) return;
      text->SetValueText(FormatCoins(grown, CoinFormat::B_M_K_C));
      text->GetNode().SetPosition(tile.TileNode().Position());
      text->startMoving(scarabs.GetTargetLocationForFlyingText(reel), reel);
    });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabFeatureManager& scarabs;
  ITNHScarabDataModel& data;
};

// Scarab wins.

class TNHUpdateScarabWinTask final : public AbstractTask {
 public:
  TNHUpdateScarabWinTask(ISpinDataProvider& spins, IBalanceModel& balance) : spins(spins), balance(balance) {}
  void Execute() override {
    const Core::Value claimed = SpinValue(spins, GAME_CLAIMED_TOKEN_VALUES_KEY);
    if (claimed.IsMap()) {
      std::int64_t total = 0;
      for (const auto& [key, value] : claimed.Members())
        total = Core::SaturatingAdd(total, ParseInt64(value));
      balance.AddToBalance(total, BalanceType::token);
    }
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IBalanceModel& balance;
};

enum class ScarabMessage { Collective, Total, GoldTotal };

template <ScarabMessage Kind>
class ScarabMessageTask final : public AbstractTask {
 public:
  ScarabMessageTask(bool, std::string containerId, bool, bool onlyWinBox, ISpinDataProvider& spins,
                    IWinDataProvider& wins, ISessionWinDataProvider& session,
                    ITNHScarabFeatureManager& scarabs, MessageDisplay::IMessageDisplayExecutor& messages,
                    Keypad::IWinBoxExecutor& winBox)
      : containerId(std::move(containerId)),
        onlyWinBox(onlyWinBox),
        spins(spins),
        wins(wins),
        session(session),
        scarabs(scarabs),
        messages(messages),
        winBox(winBox) {}

  void Execute() override {
    const std::int64_t scarabTotal = scarabs.GetTotalScarabWin();
    if constexpr (Kind == ScarabMessage::Collective) {
      if (IsBaseGame(spins)) winBox.ShowWinAmount(scarabTotal + wins.TotalWin());
    } else if constexpr (Kind == ScarabMessage::GoldTotal) {
      if (IsBaseGame(spins)) {
        messages.Show("SCATTER PAYS " + FormatCoins(scarabTotal, CoinFormat::Commas), containerId);
        winBox.ShowWinAmount(scarabTotal);
      }
    } else if (IsBaseGame(spins)) {
      const std::int64_t won = session.TotalSessionWin();
      messages.Show("SCATTER PAYS " + FormatCoins(won, CoinFormat::Commas), containerId);
      winBox.ShowWinAmount(won);
    } else if (IsFreeGame(spins)) {
      const Core::Value running = SpinValue(spins, "runningTotalWin");
      const Core::Value tokens = SpinValue(spins, "freespinHTWTokenWin");
      if (running.HasValue()) winBox.ShowWinAmount(ParseInt64(running));
      if (!onlyWinBox && tokens.HasValue())
        messages.Show("SCATTER PAYS " + FormatCoins(ParseInt64(tokens), CoinFormat::Commas), containerId);
    }
    Complete();
  }

 private:
  std::string containerId;
  bool onlyWinBox;
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ISessionWinDataProvider& session;
  ITNHScarabFeatureManager& scarabs;
  MessageDisplay::IMessageDisplayExecutor& messages;
  Keypad::IWinBoxExecutor& winBox;
};

class TNHUpdateGoldScarabWInToAnalyticsTask final : public AbstractTask {
 public:
  TNHUpdateGoldScarabWInToAnalyticsTask(const Modules::Games::PublishSpecialAndMultiFeatureSignal* publish,
                                        ITNHScarabFeatureManager& scarabs, IFreeSpinsModel& freeSpins,
                                        ISessionWinDataProvider& session)
      : publish(publish), scarabs(scarabs), freeSpins(freeSpins), session(session) {}
  void Execute() override {
    const std::int64_t total = scarabs.GetTotalScarabWin();
    if (publish != nullptr && total > 0) {
      if (freeSpins.IsEnteringFreespins()) {
        (*publish)("freespins", total, false, 0, "", "");
        const std::int64_t rest = session.TotalSessionWin() - total - freeSpins.BaseGameTotalWin();
        const std::string info =
            FeatureDataText({{"feature", "gold_scarab", total}, {"feature", "freespins", rest}});
        (*publish)("Multiple", total, true, 0, info, "");
      } else {
        (*publish)("gold_scarab", total, false, 0, "", "");
      }
    }
    Complete();
  }

 private:
  const Modules::Games::PublishSpecialAndMultiFeatureSignal* publish;
  ITNHScarabFeatureManager& scarabs;
  IFreeSpinsModel& freeSpins;
  ISessionWinDataProvider& session;
};

class TNHIsGoldScarabWinCondition final : public AbstractCondition {
 public:
  explicit TNHIsGoldScarabWinCondition(ITNHScarabFeatureManager& scarabs) : scarabs(scarabs) {}
  bool isMet() override { return scarabs.GetTotalScarabWin() > 0; }

 private:
  ITNHScarabFeatureManager& scarabs;
};

class TNHIsScarabOnlyWin final : public AbstractCondition {
 public:
  TNHIsScarabOnlyWin(ISpinDataProvider& spins, IWinDataProvider& wins, ITNHScarabFeatureManager& scarabs)
      : spins(spins), wins(wins), scarabs(scarabs) {}
  bool isMet() override {
    if (wins.HasWin()) return false;
    if (IsBaseGame(spins)) return scarabs.GetTotalScarabWin() > 0;
    return IsFreeGame(spins) && scarabs.GetTotalScarabWinInFs() > 0;
  }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
};

class TNHIsScrabWinInFS final : public AbstractCondition {
 public:
  TNHIsScrabWinInFS(ISpinDataProvider& spins, IWinDataProvider& wins, ITNHScarabFeatureManager& scarabs)
      : spins(spins), wins(wins), scarabs(scarabs) {}
  bool isMet() override { return IsFreeGame(spins) && wins.HasWin() && scarabs.GetTotalScarabWinInFs() > 0; }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
};

class TNHIsGoldScarabWinAlone final : public AbstractCondition {
 public:
  TNHIsGoldScarabWinAlone(IWinDataProvider& wins, ISessionWinDataProvider& session)
      : wins(wins), session(session) {}
  bool isMet() override {
    const std::int64_t won = session.TotalSessionWin();
    Core::Log(Core::LogLevel::Error, " GameSessionWin " + std::to_string(won));
    Core::Log(Core::LogLevel::Error, " TotalSessionWin " + std::to_string(won));
    Core::Log(Core::LogLevel::Error, " TotalWin " + std::to_string(wins.TotalWin()));
    return !wins.HasWin() && won >= 1;
  }

 private:
  IWinDataProvider& wins;
  ISessionWinDataProvider& session;
};

// The super bonus.

class TNHIsPickerFeatureInCurrentSpin final : public AbstractCondition {
 public:
  explicit TNHIsPickerFeatureInCurrentSpin(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override {
    const Core::Value superBonus = SpinValue(spins, DATA_SUPER_BONUS_KEY);
    return superBonus.IsMap() && superBonus.Contains(PICKER_DATA_WON_KEY);
  }

 private:
  ISpinDataProvider& spins;
};

class TNHActivateDeactivatePickerTask final : public AbstractTask {
 public:
  TNHActivateDeactivatePickerTask(bool show, ITNHPickerPresenter& picker) : show(show), picker(picker) {}
  void Execute() override {
    picker.ShowHidePickerFeature(show, {this, [this] { Complete(); }});
  }

 private:
  bool show;
  ITNHPickerPresenter& picker;
};

std::int64_t SuperBonusWon(const ISpinDataProvider& spins, const char* key) {
  const Core::Value superBonus = SpinValue(spins, DATA_SUPER_BONUS_KEY);
  if (!superBonus.IsMap() || !superBonus.Contains(PICKER_DATA_WON_KEY) || !superBonus[key].HasValue())
    return 0;
  return ParseInt64(superBonus[key]);
}

class TNHShowPickerWinTotal final : public AbstractTask {
 public:
  TNHShowPickerWinTotal(bool, std::string containerId, bool, bool, ISpinDataProvider& spins,
                        Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                        ITNHWinLinesAnimationLooper& looper, Keypad::IWinBoxExecutor& winBox)
      : containerId(std::move(containerId)), spins(spins), views(views), looper(looper), winBox(winBox) {}
  void Execute() override {
    const std::int64_t won = SuperBonusWon(spins, PICKER_DATA_WON_KEY);
    if (!containerId.empty()) views.SetBool(containerId, "Show", false);
    looper.StopLooping({});
    winBox.ShowWinAmount(won);
    Complete();
  }

 private:
  std::string containerId;
  ISpinDataProvider& spins;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  ITNHWinLinesAnimationLooper& looper;
  Keypad::IWinBoxExecutor& winBox;
};

class TNHPickerFeatureStatusUpdateSignalTask final : public AbstractTask {
 public:
  TNHPickerFeatureStatusUpdateSignalTask(ISpinDataProvider& spins, IBetUpModel& betUp,
                                         const Modules::Games::PublishPersonalJackpotStatusSignal* publish)
      : spins(spins), betUp(betUp), publish(publish) {}
  void Execute() override {
    const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
    const std::int64_t qualifying =
        zones.size() >= 2 && !zones[1].BetMultipliers.empty()
            ? Core::SaturatingMultiply(zones[1].BaseBet, zones[1].BetMultipliers.front())
            : 0;
    if (publish != nullptr) {
      (*publish)(0, "0", "", SuperBonusWon(spins, PICKER_DATA_WON_KEY),
                 std::to_string(SuperBonusWon(spins, PICKER_DATA_VALUE_KEY)), "", std::to_string(qualifying));
    }
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IBetUpModel& betUp;
  const Modules::Games::PublishPersonalJackpotStatusSignal* publish;
};

class TNHAdjustSoundLevelTask final : public AbstractTask {
 public:
  TNHAdjustSoundLevelTask(float volume, Audio::IAnimationDrivenAudioPlayerController& audio)
      : volume(volume), audio(audio) {}
  void Execute() override {
    audio.ChangeMusicVolume(volume);
    Complete();
  }

 private:
  float volume;
  Audio::IAnimationDrivenAudioPlayerController& audio;
};

class TNHHasTansyTroveOnCurrentSpinCondition final : public AbstractCondition {
 public:
  explicit TNHHasTansyTroveOnCurrentSpinCondition(ISpinDataProvider& spins) : spins(spins) {}
  bool isMet() override { return TNHIsPickerFeatureInCurrentSpin(spins).isMet(); }

 private:
  ISpinDataProvider& spins;
};

// Bet zones.

class TNHPublishBetUpAnalyticsTask final : public AbstractTask {
 public:
  TNHPublishBetUpAnalyticsTask(IBetUpModel& betUp, const Modules::Games::PublishBetZoneUpdatedEvent* publish)
      : betUp(betUp), publish(publish) {}
  void Execute() override {
    const std::vector<Bets::BetUpZoneConfig>& zones = betUp.BetUpZones();
    const std::int32_t zone = betUp.GetCurrentBetZoneIndex();
    if (publish != nullptr && zone >= 0 && zone < Core::Count(zones)) {
      (*publish)(zone, Core::Saturate<std::int32_t>(zones[zone].BaseBet - zones.front().BaseBet));
    }
    Complete();
  }

 private:
  IBetUpModel& betUp;
  const Modules::Games::PublishBetZoneUpdatedEvent* publish;
};

class TNHSHowBetUpNotificationTask final : public AbstractTask {
 public:
  explicit TNHSHowBetUpNotificationTask(ITNHBetUpPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.ActivateBetupFeature();
    presenter.UpdateLaunchStatus();
    Complete();
  }

 private:
  ITNHBetUpPresenter& presenter;
};

class TNHDisableToasterOnBetChange final : public AbstractTask {
 public:
  TNHDisableToasterOnBetChange(std::string viewId, std::string parameter, bool value, IBetModel& bets,
                               Animation::AnimatedViews::IAnimatedViewsExecutor& views,
                               ITNHWinLinesAnimationLooper& looper)
      : viewId(std::move(viewId)),
        parameter(std::move(parameter)),
        value(value),
        bets(bets),
        views(views),
        looper(looper) {}
  void Execute() override {
    once.Clear();
    bets.Updated.Add(&once, [this] {
      once.Clear();
      views.SetBool(viewId, parameter, value);
      looper.StopLooping({});
    });
    Complete();
  }

 private:
  std::string viewId;
  std::string parameter;
  bool value;
  IBetModel& bets;
  Animation::AnimatedViews::IAnimatedViewsExecutor& views;
  ITNHWinLinesAnimationLooper& looper;
  Core::Scope once{this};
};

// Reel grids and symbols.

class TNHSetReelGridIDTask final : public AbstractTask {
 public:
  TNHSetReelGridIDTask(std::string id, ISpinDataProvider& spins) : id(std::move(id)), spins(spins) {}
  void Execute() override {
    spins.SetCurrentReelGridId(id);
    Complete();
  }

 private:
  std::string id;
  ISpinDataProvider& spins;
};

class TNHSetReelGreedRromSavedResult final : public AbstractTask {
 public:
  explicit TNHSetReelGreedRromSavedResult(ISpinDataProvider& spins) : spins(spins) {}
  void Execute() override {
    if (const auto saved = spins.SavedSpinResult()) spins.SetCurrentReelGridId(saved->ReelGridId);
    Complete();
  }

 private:
  ISpinDataProvider& spins;
};

class TNHAnimateOrStopSymbolTillXReel final : public AbstractTask {
 public:
  TNHAnimateOrStopSymbolTillXReel(std::string symbol, std::string trigger, int tillReel,
                                  IVisibleStoppedTilesModel& tiles)
      : symbol(std::move(symbol)), trigger(std::move(trigger)), tillReel(tillReel), tiles(tiles) {}
  void Execute() override {
    for (int reel = 0; reel < std::min(tillReel, tiles.GetNumReels()); ++reel)
      ForTiles(tiles, reel, symbol, [&](ITileView& tile) { tile.TileAnimator().Animate(trigger); });
    Complete();
  }

 private:
  std::string symbol;
  std::string trigger;
  int tillReel;
  IVisibleStoppedTilesModel& tiles;
};

class TNHAnimateSymbolWithID final : public Sequences::EventTask {
 public:
  TNHAnimateSymbolWithID(std::string symbol, std::string trigger, IVisibleStoppedTilesModel& tiles)
      : symbol(std::move(symbol)), trigger(std::move(trigger)), tiles(tiles) {}

 private:
  void Wait() override {
    TileList found = tiles.GetTilesWithSymbolID(symbol);
    std::erase_if(found, [](const Core::Ref<ITileView>& tile) { return !tile; });
    if (found.empty()) return Complete();
    // Its end may be reported from inside Animate.
    CompleteOn(found.front()->TileAnimator().Completed);
    for (const Core::Ref<ITileView>& tile : found) tile->TileAnimator().Animate(trigger);
  }

  std::string symbol;
  std::string trigger;
  IVisibleStoppedTilesModel& tiles;
};

class FSAnimateSymbolOnReelTask final : public AbstractTask {
 public:
  FSAnimateSymbolOnReelTask(int reel, std::string symbol, std::string trigger,
                            IVisibleStoppedTilesModel& tiles)
      : reel(reel), symbol(std::move(symbol)), trigger(std::move(trigger)), tiles(tiles) {}
  void Execute() override {
    ForTiles(tiles, reel, symbol, [&](ITileView& tile) { tile.TileAnimator().Animate(trigger); });
    Complete();
  }

 private:
  int reel;
  std::string symbol;
  std::string trigger;
  IVisibleStoppedTilesModel& tiles;
};

template <bool AtLeast>
class SymbolCountCondition final : public AbstractCondition {
 public:
  SymbolCountCondition(std::string symbol, int tillReel, int symbolCount, ISpinDataProvider& spins)
      : symbol(std::move(symbol)), tillReel(tillReel), symbolCount(symbolCount), spins(spins) {}
  bool isMet() override {
    const int count =
        spins.CurrentSpinResult() ? CountReelsWithSymbol(spins.GetReelGridSymbols(), symbol, tillReel) : 0;
    return AtLeast ? count >= symbolCount : count <= symbolCount;
  }

 private:
  std::string symbol;
  int tillReel;
  int symbolCount;
  ISpinDataProvider& spins;
};

// The win-line loop.

class TNHStartLoopingWinlinesAnimations final : public AbstractTask {
 public:
  TNHStartLoopingWinlinesAnimations(bool dark, bool audio, bool message, bool icons, std::string containerId,
                                    std::string format, CoinFormat coins, bool ways, std::string waysFormat,
                                    CoinFormat lineCoins, std::string symbol, IWinDataProvider& wins,
                                    ITNHWinLinesAnimationLooper& looper, ITNHScarabFeatureManager& scarabs,
                                    IVisibleStoppedTilesModel& tiles, ITNHScarabDataModel& data)
      : symbol(std::move(symbol)), wins(wins), looper(looper), scarabs(scarabs), tiles(tiles), data(data) {
    options = {.withDarkOverlay = dark,
               .withAudio = audio,
               .shouldShowMessage = message,
               .withIconsOnMessage = icons,
               .messageContainerId = std::move(containerId),
               .messageFormat = std::move(format),
               .coinFormat = coins,
               .withWaysMessageFormat = ways,
               .waysMessageFormat = std::move(waysFormat),
               .winLineCoinFormat = lineCoins};
  }
  void Execute() override {
    std::vector<WinLineVO> lines = wins.GetWinLines();
    const std::int64_t scarabTotal = scarabs.GetTotalScarabWin();
    const std::vector<GridCoord> coords = tiles.GetCoordsForTilesWithSymbolID(symbol);
    if (scarabTotal >= 1 && !coords.empty()) {
      WinLineVO scatter;
      scatter.SymbolID = "S";
      scatter.PaylineID = "Scatter";
      for (const GridCoord coord : coords) {
        if (Entry(data.ScarabFeatureSpinData.ClaimedTokenValue, coord.x) >= 1)
          scatter.WinCoordinates.push_back(coord);
      }
      scatter.WinValue = scarabTotal;
      scatter.WinsInARow = 1;
      scatter.Ways = 1;
      lines.insert(lines.begin(), scatter);
    }
    looper.StartLooping(std::move(lines), options);
    Complete();
  }

 private:
  InformationPhase::LoopingOptions options;
  std::string symbol;
  IWinDataProvider& wins;
  ITNHWinLinesAnimationLooper& looper;
  ITNHScarabFeatureManager& scarabs;
  IVisibleStoppedTilesModel& tiles;
  ITNHScarabDataModel& data;
};

// Win tiers and keypad modes with the scarab wins in.

class TNHShowScarabWinTire final : public AbstractTask {
 public:
  TNHShowScarabWinTire(bool removeBaseWin, ISpinDataProvider& spins, IWinDataProvider& wins,
                       IFreeSpinsModel& freeSpins, ITNHScarabFeatureManager& scarabs, IBetModel& bets,
                       WinTiersSystem::WinTiersModel& tiers,
                       WinTiersSystem::IWinTiersPresentation& presentation)
      : removeBaseWin(removeBaseWin),
        spins(spins),
        wins(wins),
        freeSpins(freeSpins),
        scarabs(scarabs),
        bets(bets),
        tiers(tiers),
        presentation(presentation) {}
  void Execute() override {
    const bool inFreeSpins = freeSpins.IsInFreespins() || freeSpins.IsExitingFreeSpins();
    std::int64_t win =
        inFreeSpins ? freeSpins.GetRunningTotalWin() - freeSpins.LastSpinRunningTotalWin() : wins.TotalWin();
    std::int64_t start = inFreeSpins ? freeSpins.LastSpinRunningTotalWin() : 0;
    if (removeBaseWin) start -= freeSpins.BaseGameTotalWin();
    if (IsBaseGame(spins)) win += scarabs.GetTotalScarabWin();
    if (IsFreeGame(spins)) {
      win += scarabs.GetTotalScarabWinInFs();
      start -= scarabs.GetTotalScarabWinInFs();
    }
    const double bet = std::max<double>(1, static_cast<double>(bets.CurrentTotalBet()));
    const WinTiers tier = tiers.GetTierForWin(static_cast<float>(static_cast<double>(win) / bet));
    presentation.ShowWin(tier, start, win + start, 0, {this, [this] { Complete(); }});
  }

 private:
  bool removeBaseWin;
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  IFreeSpinsModel& freeSpins;
  ITNHScarabFeatureManager& scarabs;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  WinTiersSystem::IWinTiersPresentation& presentation;
};

template <bool Truncated>
class KeypadModeTask final : public AbstractTask {
 public:
  KeypadModeTask(WinTiers, ISpinDataProvider& spins, IWinDataProvider& wins,
                 ITNHScarabFeatureManager& scarabs, IBetModel& bets, WinTiersSystem::WinTiersModel& tiers,
                 IAutoSpinModel& autoSpins, Keypad::IGlobalKeypadExecutor& keypad)
      : spins(spins),
        wins(wins),
        scarabs(scarabs),
        bets(bets),
        tiers(tiers),
        autoSpins(autoSpins),
        keypad(keypad) {}
  void Execute() override {
    const std::int64_t bet = std::max<std::int64_t>(1, bets.CurrentTotalBet());
    const double multiple = Truncated
                                ? static_cast<double>(scarabs.GetTotalScarabWin() / bet)
                                : static_cast<double>(wins.TotalWin() + scarabs.GetTotalScarabWin()) / bet;
    const WinTiers tier = tiers.GetTierForWin(static_cast<float>(multiple));
    const bool autoSpin = autoSpins.IsAutoSpins();
    if (tier <= WinTiers::SmallWin2) {
      keypad.SetMode(autoSpin ? "SMALL_WIN_CELEBRATION_AUTOSPIN_SKIP" : "SMALL_WIN_CELEBRATION_SKIP");
    } else if (tier <= WinTiers::MediumWin2) {
      keypad.SetMode(autoSpin ? "CELEBRATION_AUTOSPIN_SKIP" : "CELEBRATION_SKIP");
    } else {
      keypad.SetMode(autoSpin ? "CELEBRATION_AUTO_SPIN" : "CELEBRATION");
    }
    if (IsFreeGame(spins)) keypad.SetMode("FREESPINS_CELEBRATION");
    Complete();
  }

 private:
  ISpinDataProvider& spins;
  IWinDataProvider& wins;
  ITNHScarabFeatureManager& scarabs;
  IBetModel& bets;
  WinTiersSystem::WinTiersModel& tiers;
  IAutoSpinModel& autoSpins;
  Keypad::IGlobalKeypadExecutor& keypad;
};

class TNHShowBonusCummulativeWinAmount final : public AbstractTask {
 public:
  TNHShowBonusCummulativeWinAmount(IFreeSpinsModel& freeSpins, ITNHScarabModel& collector,
                                   Keypad::IWinBoxExecutor& winBox)
      : freeSpins(freeSpins), collector(collector), winBox(winBox) {}
  void Execute() override {
    std::int64_t total = freeSpins.GetRunningTotalWin() + collector.GetTotalScatterWin();
    if (freeSpins.RunningTotalShouldIncludeBaseGameWin()) total += freeSpins.BaseGameTotalWin();
    winBox.ShowWinAmount(total);
    Complete();
  }

 private:
  IFreeSpinsModel& freeSpins;
  ITNHScarabModel& collector;
  Keypad::IWinBoxExecutor& winBox;
};

class TNHGoldenScarabCollectionCompleteTask final : public AbstractTask {
 public:
  explicit TNHGoldenScarabCollectionCompleteTask(ITNHScarabModel& collector) : collector(collector) {}
  void Execute() override {
    collector.GoldenScarabCollectionCompleted = {this, [this] {
                                                   collector.GoldenScarabCollectionCompleted = {};
                                                   Complete();
                                                 }};
  }

 private:
  ITNHScarabModel& collector;
};

class TNHHasReelTokenValuesCondition final : public AbstractCondition {
 public:
  explicit TNHHasReelTokenValuesCondition(ITNHScarabModel& collector) : collector(collector) {}
  bool isMet() override { return collector.HasScatterWin(); }

 private:
  ITNHScarabModel& collector;
};

template <class Task>
void Reel(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name, {RFKParameter<int>("Reel index"), RFKParameter<std::string>("Symbol ID")});
}

template <class Task>
void Message(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name,
                {RFKParameter<bool>("OnlyToasterDisplay"), RFKParameter<std::string>("MessageContainerId"),
                 RFKParameter<bool>("IsPayLineWIn"), RFKParameter<bool>("SetOnlyWInBoxValue")});
}

template <class Task>
void Show(Core::TypeRegistry& registry, const char* name) {
  RFKTask<Task>(registry, name, {RFKParameter<bool>("Show")});
}

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<TansyHoardGameSpecificInstaller, TNHScarabDataParser, TNHScarabCollectionManagerView,
               TNHScarabSymbolManager, TNHFlyingScarabManager, TNHFlyingScarabPool, TNHFlyingTextManager,
               TNHFlyingTextPool, TNHPickerManager, TNHPickerFlyingText, TNHPickerView, TNHReelContainerView,
               FSFreeGameView, TNHFreeSpinButtonView, TNHBetupView, TNHDynamicPayTable,
               TNHWinLinesAnimationLooper, TNHScarabPresenter, BetUpConfigVO, TNHDeactivatedScarabManager,
               TNHIsScarabWinWIthWinline>();
  RegisterWinTiers(registry);

  using Manager = ITNHScarabFeatureManager;
  RFKTask<CallTask<Manager, &Manager::PopulateFeatureDataFromSpinResult>>(registry,
                                                                          "TNHPopulateFeatureDataTask");
  RFKTask<CallTask<Manager, &Manager::RestorePastSessionProgress>>(registry,
                                                                   "TNHRestorePreviousSessionProgressTask");
  RFKTask<CallTask<Manager, &Manager::ReFillStashDefaultValue>>(registry, "TNHSetDefaultStashValueTask");
  RFKTask<CallTask<Manager, &Manager::PopulateFsFeatureDataFromSpinResult>>(registry,
                                                                            "TNHPopulateFSSpinDataTask");
  RFKTask<CallTask<Manager, &Manager::ShowFullScreenTransition>>(registry, "TNHShowFullScreenTransitionTask");
  Show<CallWithTask<Manager, &Manager::EnableDisableSparkle>>(registry, "TNHToggleSparkleEffectTask");

  Reel<TNHUpdateScarabTextTask>(registry, "TNHUpdateScarabTextTask");
  Reel<TNHGenerateScarabSoulOnReelTask>(registry, "TNHGenerateScarabSoulOnReelTask");
  Reel<FSCollectGoldenScarabOnReel>(registry, "FSCollectGoldenScarabOnReel");
  Reel<FSCollectWinOnGoldenScarabTask>(registry, "FSCollectWinOnGoldenScarabTask");
  RFKTask<FSResetGoldNBlueScarbTask>(registry, "FSResetGoldNBlueScarbTask");
  Reel<TNHUpdateBlueScarabValueOnReel>(registry, "TNHUpdateBlueScarabValueOnReel");
  Reel<TNHGenerateFlyingTextTask>(registry, "TNHGenerateFlyingTextTask");

  Message<ScarabMessageTask<ScarabMessage::Collective>>(registry, "TNHShowCollectiveWinTokanTask");
  Message<ScarabMessageTask<ScarabMessage::Total>>(registry, "TNHSHowScarabTotalWin");
  Message<ScarabMessageTask<ScarabMessage::GoldTotal>>(registry, "TNHShowScrabFSGoldTotal");
  RFKTask<TNHUpdateScarabWinTask>(registry, "TNHUpdateScarabWinTask");
  RFKTask<TNHUpdateGoldScarabWInToAnalyticsTask>(registry, "TNHUpdateGoldScarabWInToAnalyticsTask");
  RFKCondition<TNHIsGoldScarabWinCondition>(registry, "TNHIsGoldScarabWinCondition");
  RFKCondition<TNHIsScarabOnlyWin>(registry, "TNHIsScarabOnlyWin");
  RFKCondition<TNHIsScrabWinInFS>(registry, "TNHIsScrabWinInFS");
  RFKCondition<TNHIsGoldScarabWinAlone>(registry, "TNHIsGoldScarabWinAlone");

  Show<CallWithTask<TNHPopUpPresenter, &TNHPopUpPresenter::ShowWin>>(registry, "TNHSHowWinPopUpTask");
  Show<CallWithTask<TNHPopUpPresenter, &TNHPopUpPresenter::ShowFreeSpin>>(registry,
                                                                          "TNHShowFreeSpinPopUpTask");
  RFKTask<CallTask<ITNHFreeGameModel, &ITNHFreeGameModel::RegisterFreeGameReels>>(registry,
                                                                                  "InitFreeGameTask");
  RFKTask<CallTask<ITNHFreeGameModel, &ITNHFreeGameModel::UnRegisterFreeGameReels>>(registry,
                                                                                    "FSInitBaseGameTask");
  Show<CallWithTask<ITNHFreeSpinButtonPresenter, &ITNHFreeSpinButtonPresenter::ShowHideFSButton>>(
      registry, "TNHActivateOrDeactivateFSButtonTask");

  RFKCondition<TNHIsPickerFeatureInCurrentSpin>(registry, "TNHIsPickerFeatureInCurrentSpin");
  using Picker = ITNHPickerPresenter;
  RFKTask<CallTask<Picker, &Picker::PopulatePickerData>>(registry, "TNHPopulatePickerDataTask");
  Show<CallWithTask<Picker, &Picker::ShowPickerFeaturePopUP>>(registry, "TNHActivatePickerFeaturePopUPTask");
  Show<TNHActivateDeactivatePickerTask>(registry, "TNHActivateDeactivatePickerTask");
  RFKTask<CallTask<Picker, &Picker::StartTimerFromTask>>(registry, "TNHStartTimerTask");
  RFKTask<CallTask<Picker, &Picker::RevealAllPicker>>(registry, "TNHRevealAllPickerTask");
  RFKTask<CallbackTask<Picker, &Picker::StartCollection>>(registry, "TNHStartPickerCollection");
  Show<CallWithTask<Picker, &Picker::ShowPickerFeatureWinPopUP>>(registry,
                                                                 "TNHActivatePickerWinFeaturePopUPTask");
  Message<TNHShowPickerWinTotal>(registry, "TNHShowPickerWinTotal");
  RFKTask<TNHPickerFeatureStatusUpdateSignalTask>(registry, "TNHPickerFeatureStatusUpdateSignalTask");
  RFKTask<TNHAdjustSoundLevelTask>(registry, "TNHAdjustSoundLevelTask", {RFKParameter<float>("volumeLevel")})
      .Description = "Stop playing audio clip";

  using BetUp = ITNHBetUpPresenter;
  RFKTask<TNHSHowBetUpNotificationTask>(registry, "TNHSHowBetUpNotificationTask");
  RFKTask<CallTask<BetUp, &BetUp::SetProgressBarState>>(registry, "TNHResetProgressBarTask");
  RFKTask<TNHPublishBetUpAnalyticsTask>(registry, "TNHPublishBetUpAnalyticsTask");
  RFKTask<CallWithTask<BetUp, &BetUp::HideOrShowToaster>>(registry, "TNHSHowHideSlidingToasterTask",
                                                          {RFKParameter<bool>("Active")});
  RFKTask<NothingTask>(registry, "TNHToggleProgressBarTask", {RFKParameter<bool>("Active")});
  RFKTask<TNHDisableToasterOnBetChange>(
      registry, "TNHDisableToasterOnBetChange",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")});

  RFKTask<TNHSetReelGridIDTask>(registry, "TNHSetReelGridIDTask",
                                {RFKParameter<std::string>("Reel Grid ID")});
  RFKTask<TNHSetReelGreedRromSavedResult>(registry, "TNHSetReelGreedRromSavedResult");
  RFKTask<TNHAnimateOrStopSymbolTillXReel>(
      registry, "TNHAnimateOrStopSymbolTillXReel",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Animation Trigger"),
       RFKParameter<int>("Till Reel")});
  RFKTask<TNHAnimateSymbolWithID>(
      registry, "TNHAnimateSymbolWithID",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Animation Trigger")});
  RFKTask<FSAnimateSymbolOnReelTask>(registry, "FSAnimateSymbolOnReelTask",
                                     {RFKParameter<int>("Reel index"), RFKParameter<std::string>("Symbol ID"),
                                      RFKParameter<std::string>("Animation Trigger")});
  const std::vector counts{RFKParameter<std::string>("Symbol"), RFKParameter<int>("TillReel"),
                           RFKParameter<int>("symbolCount")};
  RFKCondition<SymbolCountCondition<true>>(registry, "TNHHasXcountSymbolOnReelsTillReelY", counts);
  RFKCondition<SymbolCountCondition<false>>(registry, "TNHSymbolCountTillReelLessThanX", counts);

  RFKTask<TNHStartLoopingWinlinesAnimations>(
      registry, "TNHStartLoopingWinlinesAnimations",
      {RFKParameter<bool>("WithDarkOverlay"), RFKParameter<bool>("WithAudio"),
       RFKParameter<bool>("ShouldShowMessage"), RFKParameter<bool>("WithIconsOnMessage"),
       RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<std::string>("MessageFormat (eg. pays {0})"), RFKParameter<CoinFormat>("Coins Format"),
       RFKParameter<bool>("HasSpecialMessageForWays"),
       RFKParameter<std::string>("MessageFormatWithWays (eg. x {2} pays {0})"),
       RFKParameter<CoinFormat>("Win Line Coins Format"), RFKParameter<std::string>("Symbol ID")})
      .Description = "For the message format {0}=CoinsWon {1}=PaylineId {2}=Ways";
  RFKTask<CallbackTask<ITNHWinLinesAnimationLooper, &ITNHWinLinesAnimationLooper::StopLooping>>(
      registry, "TNHStopLoopingWinlinesAnimations");

  RFKTask<TNHShowScarabWinTire>(registry, "TNHShowScarabWinTire",
                                {RFKParameter<bool>("Should not update balance box")});
  RFKTask<KeypadModeTask<false>>(registry, "TNHSetKeyPadBasedOnWIn", {RFKParameter<WinTiers>("Tier")});
  RFKTask<KeypadModeTask<true>>(registry, "TNHFSSetKeyPadModeBasedOnWin", {RFKParameter<WinTiers>("Tier")});
  RFKTask<TNHShowBonusCummulativeWinAmount>(registry, "TNHShowBonusCummulativeWinAmount");
  RFKTask<TNHGoldenScarabCollectionCompleteTask>(registry, "TNHWaitForGoldenScarabCollection");
  RFKCondition<TNHHasReelTokenValuesCondition>(registry, "TNHHasReelTokenValues");
  RFKCondition<TNHHasTansyTroveOnCurrentSpinCondition>(registry, "TNHHasTansyTroveOnCurrentSpinCondition");
}

}  // namespace Qor::Slots::TansyHoard
