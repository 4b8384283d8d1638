/*
 * Wraps the respin feature's steps as sequence tasks, and a check of the game state as a
 * condition. Execute hands the model and a completion callback to Run, and the task completes once
 * that callback is called. The intro swaps in the cell reels, so it comes first, and collecting
 * has to run before the outro, because the outro empties the locked symbols that collecting walks
 * through.
 */
#pragma once

#include "slots/common_features/win_popup.h"
#include "slots/lock_n_spin/presenter.h"
#include "slots/logging/log.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::CommonModules::LockSpin {

namespace Tasks {

// Completes at once in a game without the feature.
class LockSpinTask : public Sequences::AbstractTask {
 public:
  explicit LockSpinTask(ILockSpinModel* model) : model(model) {}
  void Execute() final {
    if (model == nullptr) return Complete();
    Run(*model, {this, &LockSpinTask::Complete});
  }

 private:
  // Has to lead to done being called, at once or later, or the task stays open.
  virtual void Run(ILockSpinModel& feature, Core::Action<> done) = 0;

  ILockSpinModel* model;
};

// Nothing is waited for after OnFeatureStart returns, so the task completes within the same call.
struct LockSpinFeatureIntroTask final : LockSpinTask {
  using LockSpinTask::LockSpinTask;
  void Run(ILockSpinModel& feature, Core::Action<> done) override {
    feature.OnFeatureStart();
    done();
  }
};

struct LockSpinFeatureOutroTask final : LockSpinTask {
  using LockSpinTask::LockSpinTask;
  void Run(ILockSpinModel& feature, Core::Action<> done) override {
    feature.OnFeatureEnd();
    done();
  }
};

struct SetLockFeatureSpinConfigTask final : LockSpinTask {
  using LockSpinTask::LockSpinTask;
  void Run(ILockSpinModel& feature, Core::Action<> done) override { feature.SetSpinAnimationConfigs(done); }
};

struct StartCollectingLockSpinTokensTask final : LockSpinTask {
  using LockSpinTask::LockSpinTask;
  // The task completes after the last symbol is collected, or when the collection is skipped.
  void Run(ILockSpinModel& feature, Core::Action<> done) override { feature.StartCollections(done); }
};

class ShowLockSpinSummaryPopupTask final : public LockSpinTask {
 public:
  ShowLockSpinSummaryPopupTask(ILockSpinModel* model, IWinPopupModel* popup)
      : LockSpinTask(popup != nullptr ? model : nullptr), popup(popup) {}

 private:
  void Run(ILockSpinModel& feature, Core::Action<> done) override {
    try {
      // Index 0 is the summary, as the jackpot popups are numbered from 1.
      popup->ShowFeaturePopup(0, feature.TokensWon(), done);
    } catch (const std::out_of_range& error) {
      // The flow goes on to credit the win.
      Log::ERROR("No summary popup: {0}", error.what());
      done();
    }
  }

  IWinPopupModel* popup;
};

// The tier follows from the win, whichever was authored.
class ShowLockSpinWinTierTask final : public LockSpinTask {
 public:
  ShowLockSpinWinTierTask(WinTiers, ILockSpinModel* model, WinTiersSystem::WinTiersModel* tiers,
                          IWinTiersPresentation* presentation, WinSequence::IWinSequenceModel& sequence,
                          IBetModel& bets)
      : LockSpinTask(tiers != nullptr && presentation != nullptr ? model : nullptr),
        tiers(tiers),
        presentation(presentation),
        sequence(sequence),
        bets(bets) {}

 private:
  void Run(ILockSpinModel& feature, Core::Action<> done) override {
    const std::int64_t win = feature.TokensWon();
    // A bet below 1 counts as 1, which avoids dividing by zero. A win of 500 on a bet of 100 gives
    // a ratio of 5 to choose the tier by.
    const auto bet = static_cast<float>(std::max<std::int64_t>(bets.CurrentTotalBet(), 1));
    sequence.StartWinSequence();
    presentation->ShowWin(tiers->GetTierForWin(static_cast<float>(win) / bet), 0, win, 0, done);
  }

  WinTiersSystem::WinTiersModel* tiers;
  IWinTiersPresentation* presentation;
  WinSequence::IWinSequenceModel& sequence;
  IBetModel& bets;
};

}  // namespace Tasks

namespace Conditions {

CORE_ENUM(GameStateType, Previous, Current, Next);

class IsGameStateRespinsCondition final : public Sequences::AbstractCondition {
 public:
  IsGameStateRespinsCondition(GameStateType type, ISpinDataProvider& spinData)
      : type(type), spinData(spinData) {}
  bool isMet() override {
    if (type == GameStateType::Previous)
      return spinData.PreviousGameState() == CommonConstants::RESPINS_GAME_STATE;
    if (type == GameStateType::Current) return spinData.GameState() == CommonConstants::RESPINS_GAME_STATE;
    // A type outside the three values isn't met.
    return type == GameStateType::Next && spinData.NextGameState() == CommonConstants::RESPINS_GAME_STATE;
  }

 private:
  GameStateType type;
  ISpinDataProvider& spinData;
};

}  // namespace Conditions

}  // namespace Qor::Slots::CommonModules::LockSpin
