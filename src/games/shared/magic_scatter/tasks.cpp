// The tasks and conditions by which a title's flow drives the magic scatter.
#include "core/type_registry.h"
#include "games/shared/magic_scatter/jackpots.h"
#include "games/shared/magic_scatter/magic_scatter.h"
#include "games/shared/magic_scatter/register.h"
#include "host/network_services.h"
#include "slots/keypad/executors.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::MagicScatter {
namespace {

constexpr const char* kFeatureState = "RESPINS";

// Forwards one call to the presenter and completes at once.
template <void (NTMagicScatterPresenter::*Call)()>
class ForwardTask final : public Sequences::AbstractTask {
 public:
  explicit ForwardTask(NTMagicScatterPresenter& presenter) : presenter(presenter) {}
  void Execute() override {
    (presenter.*Call)();
    Complete();
  }

 private:
  NTMagicScatterPresenter& presenter;
};

class UpdateGoldCoinTask final : public Sequences::AbstractTask {
 public:
  UpdateGoldCoinTask(std::int32_t reelIndex, NTMagicScatterPresenter& presenter)
      : reelIndex(reelIndex), presenter(presenter) {}
  void Execute() override {
    presenter.UpdateCoinPrize(reelIndex);
    Complete();
  }

 private:
  std::int32_t reelIndex;
  NTMagicScatterPresenter& presenter;
};

class ShowMSIntroTask final : public Sequences::AbstractTask {
 public:
  explicit ShowMSIntroTask(NTWinPresnter& presenter) : presenter(presenter) {}
  void Execute() override {
    presenter.ActivatePanel();
    Complete();
  }

 private:
  NTWinPresnter& presenter;
};

// Completes when the panel is told that the collection has reached its last coin.
class ShowWinTask final : public Sequences::AbstractTask {
 public:
  ShowWinTask(NTWinPresnter& presenter, ISpinDataProvider& spinData)
      : presenter(presenter), spinData(spinData) {}
  void Execute() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    const std::int64_t total =
        result ? result->GameSpecificValues["respinsTotalWin"].TryInt64().value_or(0) : 0;
    if (!presenter.View) return Complete();
    presenter.Start(total, {this, [this] { Complete(); }});
  }

 private:
  NTWinPresnter& presenter;
  ISpinDataProvider& spinData;
};

bool InFeature(ISpinDataProvider& spinData) {
  return spinData.CurrentSpinResult() && spinData.GameState() == kFeatureState;
}

// In the feature the win box shows the feature's win, which the spin's own win leaves out.
class ShowTotalWinAmountTask final : public Sequences::AbstractTask {
 public:
  ShowTotalWinAmountTask(bool accumulated, Keypad::IWinBoxExecutor& winBox, IWinDataProvider& wins,
                         ISpinDataProvider& spinData, NTMagicScatterPresenter& presenter)
      : accumulated(accumulated), winBox(winBox), wins(wins), spinData(spinData), presenter(presenter) {}
  void Execute() override {
    winBox.ShowWinAmount(accumulated ? wins.AcummulatedTumblingWin() : wins.TotalWin());
    if (InFeature(spinData) && presenter.View) winBox.ShowWinAmount(presenter.View->GetAccumulatedPrize());
    Complete();
  }

 private:
  bool accumulated;
  Keypad::IWinBoxExecutor& winBox;
  IWinDataProvider& wins;
  ISpinDataProvider& spinData;
  NTMagicScatterPresenter& presenter;
};

// The feature's win, which the backend paid as a feature win and the kit's credit of the spin leaves out.
class UpdateBalanceTask final : public Sequences::AbstractTask {
 public:
  UpdateBalanceTask(Qor::Services::NetworkServices::IBalanceModel& balance, ISpinDataProvider& spinData,
                    NTMagicScatterPresenter& presenter)
      : balance(balance), spinData(spinData), presenter(presenter) {}
  void Execute() override {
    if (InFeature(spinData) && presenter.View) {
      balance.AddToBalance(presenter.View->GetAccumulatedPrize());
      presenter.View->AnimateTopBar();
    }
    Complete();
  }

 private:
  Qor::Services::NetworkServices::IBalanceModel& balance;
  ISpinDataProvider& spinData;
  NTMagicScatterPresenter& presenter;
};

class IsMagicScatterCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsMagicScatterCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override { return spinData.CurrentSpinResult() && spinData.NextGameState() == kFeatureState; }

 private:
  ISpinDataProvider& spinData;
};

class IsThreeRespinCondition final : public Sequences::AbstractCondition {
 public:
  explicit IsThreeRespinCondition(ISpinDataProvider& spinData) : spinData(spinData) {}
  bool isMet() override {
    const SpinResultPtr result = spinData.CurrentSpinResult();
    return result && result->GameSpecificValues["respins"].TryInt32() == 3;
  }

 private:
  ISpinDataProvider& spinData;
};

}  // namespace

void Register(Core::TypeRegistry& registry, const TitleNames& names) {
  registry.Add<MagicScatterView, NTMagicSymbolController, NTWinPresentaionView, NTJackPotController,
               NTJackpotView>();
  RFKTask<ForwardTask<&NTMagicScatterPresenter::Start>>(registry, names("MagicScatterTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::DoReelSetCalculation>>(registry, names("ReelSetCalTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::UpdatePrize>>(registry, names("UpdatePrizeTask"));
  RFKTask<UpdateGoldCoinTask>(registry, names("UpdateGoldCoin"), {RFKParameter<std::int32_t>("ReelIndex")});
  RFKTask<ForwardTask<&NTMagicScatterPresenter::DecrementRespin>>(registry, names("DecrementRespinTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::CollectCoins>>(registry, names("CoinCollectionTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::HideExtraReel>>(registry, names("HideExtraReelTask"));
  RFKTask<ForwardTask<&NTMagicScatterPresenter::Cleanup>>(registry, names.cleanUpTask);
  RFKTask<ShowMSIntroTask>(registry, names("ShowMSIntroTask"));
  RFKTask<ShowWinTask>(registry, names("ShowWinTask"));
  RFKTask<ShowTotalWinAmountTask>(registry, names.totalWinTask,
                                  {RFKParameter<bool>("ShouldShowAccumulatedTumblingWin")});
  RFKTask<UpdateBalanceTask>(registry, names("UpdateBalanceTask"));
  RFKCondition<IsMagicScatterCondition>(registry, names("IsMagicScatterCondition"));
  RFKCondition<IsThreeRespinCondition>(registry, names("IsThreeRespinCondition"));
}

}  // namespace Qor::Slots::MagicScatter
