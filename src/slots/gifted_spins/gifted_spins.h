/*
 * Holds the model that counts gifted spins, and the tasks and conditions through which a flow
 * drives and questions it. A flow first runs the init task, which fills the model from the host's
 * reply, then counts the spins down and finally triggers the completion. The conditions read the
 * same model, so their answers depend on whether they are asked before or after the counting task.
 */
#pragma once

#include "core/enum.h"
#include "core/signal_bus.h"
#include "host/game_activation.h"
#include "host/gifted_spins.h"
#include "slots/bets/bet_model.h"
#include "slots/gifted_spins/gifted_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/sequences/event_task.h"
#include "slots/spin/remote_config.h"
#include "slots/spin/spin_service.h"

// Spins that the player was given for this game. The backend has played them out beforehand.
namespace Qor::Slots::GiftedSpins {

using Modules::GiftedSpins::IGiftedSpinsService;

// The members of the reply that holds the gifted session.
CORE_ENUM(GiftSlotDataKey, SpinData, MetaData);

// Goes through three phases: spins left, none left with the completion still to be announced, and
// none left with it announced. The count and the flag together tell them apart.
class GiftedSpinsModel final : public Core::Object, public IGiftedSpinsModel {
 public:
  GiftedSpinsModel(Core::SignalBus& bus, Modules::Games::IGameActivationModel& activation,
                   IGiftedSpinsService& service);

  bool IsGiftedSpins() const override { return spinsLeft > 0; }
  std::int32_t SpinsLeft() const override { return spinsLeft; }
  void UpdateGiftedSpinsModel() override;
  void TriggerGiftSpinCompletion() override;
  void RequestSpins(std::int32_t spinsRequested) override;
  bool IsAllSpinExecuted() const override { return isAllSpinExecuted; }

 private:
  // Acts on the first return to NotRequested and then drops the subscription made in the
  // constructor.
  void OnGameStateChanged(Modules::Games::GameActivationState state);

  Core::SignalBus& bus;
  Modules::Games::IGameActivationModel& activation;
  IGiftedSpinsService& service;
  std::int32_t spinsLeft = 0;
  // Set once the count is zero; cleared by RequestSpins and by the announced completion.
  bool isAllSpinExecuted = false;
};

// Asks the host for the gifted session and hands it to the spin service. It waits without a time-out.
class GiftedSpinsInitRequestTask final : public Sequences::AbstractTask {
 public:
  // Looked up inside the MetaData member of the reply, not at its top level.
  static constexpr const char* NO_OF_SPIN_KEY = "giftedSpinsWon";

  // Of these, gameProvider is stored by value. The others are kept as references and have to live
  // until the reply has been handled.
  GiftedSpinsInitRequestTask(IGiftedSpinsService& service, Qor::GameIntegration::GameProvider gameProvider,
                             const Services::RemoteConfigVO& remoteConfig, IBetModel& bets,
                             ISpinResultParser& parser, ISpinService& spinService, IGiftedSpinsModel& model)
      : service(service),
        gameProvider(gameProvider),
        remoteConfig(remoteConfig),
        bets(bets),
        parser(parser),
        spinService(spinService),
        model(model) {}

  void Execute() override;

 private:
  void StartSession(const Core::Value& reply);

  IGiftedSpinsService& service;
  Qor::GameIntegration::GameProvider gameProvider;
  const Services::RemoteConfigVO& remoteConfig;
  IBetModel& bets;
  ISpinResultParser& parser;
  ISpinService& spinService;
  IGiftedSpinsModel& model;
};

// The operation is a template argument, so each alias below is a type of its own and can be
// registered under its own name. The call goes through the interface and reaches whichever model
// is bound.
template <void (IGiftedSpinsModel::*Operation)()>
class GiftedSpinsModelTask final : public Sequences::AbstractTask {
 public:
  explicit GiftedSpinsModelTask(IGiftedSpinsModel& model) : model(model) {}

  void Execute() override {
    (model.*Operation)();
    Complete();
  }

 private:
  IGiftedSpinsModel& model;
};

using GiftSpinTriggerCompletionTask = GiftedSpinsModelTask<&IGiftedSpinsModel::TriggerGiftSpinCompletion>;
using UpdateGiftedSpinsModelTask = GiftedSpinsModelTask<&IGiftedSpinsModel::UpdateGiftedSpinsModel>;

// It subscribes when Wait runs, so the task has to be started before the popup closes.
class WaitForGiftedSpinsPopupCloseTask final : public Sequences::EventTask {
 public:
  explicit WaitForGiftedSpinsPopupCloseTask(Core::SignalBus& bus) : bus(bus) {}

 private:
  void Wait() override;

  Core::SignalBus& bus;
};

// Holds the model reference that the derived conditions share; the model has to outlive them.
class GiftedSpinsCondition : public Sequences::AbstractCondition {
 public:
  explicit GiftedSpinsCondition(IGiftedSpinsModel& model) : model(model) {}

 protected:
  IGiftedSpinsModel& model;
};

// Turns false as soon as the last spin is counted, even though the completion may still be
// waiting.
class IsGiftedSpinsCondition final : public GiftedSpinsCondition {
 public:
  using GiftedSpinsCondition::GiftedSpinsCondition;
  bool isMet() override { return model.IsGiftedSpins(); }
};

// With 10 spins requested this holds after the ninth count and until the tenth. Asked after the
// tenth, it is false.
class IsGiftedSpinLastSpinRemaining final : public GiftedSpinsCondition {
 public:
  using GiftedSpinsCondition::GiftedSpinsCondition;
  bool isMet() override { return model.SpinsLeft() == 1; }
};

// Ask this before the completion task runs, since that clears the flag.
class IsAllSpinExecutedInGiftedSpin final : public GiftedSpinsCondition {
 public:
  using GiftedSpinsCondition::GiftedSpinsCondition;
  bool isMet() override { return model.IsAllSpinExecuted(); }
};

// The last gifted spin leads into the game state of that name.
class IsGiftedSpinHasBonusInLastSpin final : public GiftedSpinsCondition {
 public:
  IsGiftedSpinHasBonusInLastSpin(std::string featureId, IGiftedSpinsModel& model, ISpinDataProvider& spinData)
      : GiftedSpinsCondition(model), featureId(std::move(featureId)), spinData(spinData) {}

  // The name has to match exactly, and the count is tested first, so the spin data is not read on
  // earlier spins.
  bool isMet() override { return model.SpinsLeft() == 1 && spinData.NextGameState() == featureId; }

 private:
  std::string featureId;
  ISpinDataProvider& spinData;
};

// Asks the host's service by game id and not the model, so it does not depend on the session
// having been loaded.
class UserHasGiftedSpinsCondition final : public Sequences::AbstractCondition {
 public:
  UserHasGiftedSpinsCondition(IGiftedSpinsService& service, Modules::Games::IGameActivationModel& activation)
      : service(service), activation(activation) {}

  bool isMet() override { return service.IsGiftedSpinEnabled(activation.GameId()); }

 private:
  IGiftedSpinsService& service;
  Modules::Games::IGameActivationModel& activation;
};

}  // namespace Qor::Slots::GiftedSpins
