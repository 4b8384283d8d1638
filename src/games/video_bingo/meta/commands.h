// The meta frame's signals and the six base commands that every meta game derives its own from: opening
// (InitMetaGameCommand), replaying a reply (MetaGameSpinResultCommand), completing a node
// (OnMetaProgressNodeComplete), saving on the way out (MetaGameSaveProgressCommand), loading the session
// state at bingo's start (UpdateMetaGameSessionStateCommand) and the milestone popups
// (CheckMileStoneCompleteCommand); and the node map's UpdateProgressionDataCommand, which bingo binds for
// every game.
//
// A deriver builds its request root, reads the reply as its own result record and adds its reactions; the
// base keeps the waits, the balance and collectible rules, and the way back to bingo on a failure. Routines
// run on runners named after the base command's full name, and each removes its runner when it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/routine.h"
#include "games/video_bingo/loader/game_state.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/round/meta_models.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/analytics.h"
#include "games/video_bingo/services/container_manager.h"

namespace com::qorgames::videobingo {
class DialogManager;
class IVideoBingoLoader;
class VBAudioController;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta {

class MetaGameInitialiser;
class MetaGameObjectRefs;

class InitMetaGameSignal final : public injection::Signal<> {};
class LoadMetaGameDataSignal final : public injection::Signal<> {};
// Whether the player pressed the way back to bingo.
class SaveMetaGameDataSignal final : public injection::Signal<bool> {};
class OnMetaGameCompleted final : public injection::Signal<> {};
// Whether the card was reset.
class ProcessMetaSpinResult final : public injection::Signal<bool> {};
class MetaNodeCompletionSignal final : public injection::Signal<> {};
// Whether the popup looked for is an intro.
class CheckMilestoneCompleteSignal final : public injection::Signal<bool> {};
// A tap anywhere on the meta screen, in screen points.
class OnClickSignal final : public injection::Signal<glm::vec2> {};
// The milestone popup's index; -1 for the whole meta game.
class ShowCompletionPopup final : public injection::Signal<std::int32_t> {};
class EnableUIInteraction final : public injection::Signal<bool> {};
class CollectionUnlocked final : public injection::Signal<std::int32_t> {};
class UpdateUnlockedCollectionStatus final : public injection::Signal<std::vector<std::int32_t>> {};
class ShowNodeTooltip final : public injection::Signal<NodeTooltipVO> {};
class ShowCollectionsPanel final : public injection::Signal<DialogVOPtr, IDialog*> {};

// Reads a reply's "result" as the game's result record; null for one that is missing or does not fit.
using ResultReader = std::function<std::shared_ptr<IMetaSpinResultVO>(const Core::Value&)>;

template <class U>
ResultReader ReaderOf() {
  return [](const Core::Value& result) -> std::shared_ptr<IMetaSpinResultVO> {
    return IVBNetworkService::ConvertOrNull<U>(result);
  };
}

// Leaves the reply read after `shown` as a breadcrumb, or `failed` when there is none: as a breadcrumb too,
// or as a handled exception where `report` says so. Returns the reply.
std::shared_ptr<IMetaSpinResultVO> LeaveReplyTrail(std::shared_ptr<IMetaSpinResultVO> result,
                                                   const std::string& shown, const std::string& failed,
                                                   bool report);

// As ReaderOf, leaving the reply's trail.
template <class U>
ResultReader LoggedReaderOf(std::string shown, std::string failed, bool report) {
  return [shown = std::move(shown), failed = std::move(failed), report](const Core::Value& reply) {
    return LeaveReplyTrail(IVBNetworkService::ConvertOrNull<U>(reply), shown, failed, report);
  };
}

// The session state that the adapter holds, read as the game's own record (a new one when it holds none, or
// one that does not read as it), with the balance that the player holds now: a move carries what the game
// holds, its version and its parameters, rather than an empty state.
template <class TState>
TState HeldStateAs(const IVBNetworkService& network, std::int64_t balance) {
  TState state;
  const std::shared_ptr<ILumoSessionState> held = network.GetSessionState();
  if (const auto* typed = dynamic_cast<const TState*>(held.get())) {
    state = *typed;
  } else if (const auto* data = dynamic_cast<const MetagameSessionStateData*>(held.get())) {
    if (std::shared_ptr<TState> read = IVBNetworkService::ConvertOrNull<TState>(data->ToValue()))
      state = *read;
  }
  state.TokenBalance = balance;
  return state;
}

// The state that a move carries: the one that the game's last reply brought, which is the state it plays now,
// else the one that the adapter holds; with the balance that the player holds now.
template <class TState, class TReply>
TState LatestStateAs(const IVBNetworkService& network, const std::shared_ptr<TReply>& lastReply,
                     std::int64_t balance) {
  if (lastReply == nullptr) return HeldStateAs<TState>(network, balance);
  TState state = lastReply->newSessionState;
  state.TokenBalance = balance;
  return state;
}

// Copies the engine name and game type of the session's own parameters into the request's, and sets the move.
void PrepareRequest(IVBNetworkService& network, IMiniGameRoot& root, E_MetaGameOptions option);

// What every meta game's show command derives from: it fetches the game's state with the root and reads the
// reply with the reader; a fetch that brings nothing readable takes the player back to bingo, since the meta
// screen has nothing to show.
class MetaGameShowCommand : public ShowMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<MetaGameShowCommand>& type);
  void InjectBack(OnBackToBingo& onBackToBingo) { backToBingo = &onBackToBingo; }

 protected:
  void Open(IMiniGameRoot& root, ResultReader read);

 private:
  OnBackToBingo* backToBingo = nullptr;
};

class InitMetaGameCommand : public VBCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaGameCommand>& type);
  void InjectBase(OnMetaSpinResult& onMetaSpinResult, IMetaGameModel& metaGameModel,
                  CommonGameObjectRefs* commonGameObjectRefs, IVBNetworkService& networkService);
  void Execute() override;

 protected:
  // The game reads its engine configuration into its model.
  virtual void ExtractConfigData() {}
  void InitializeSlotConfig();

  OnMetaSpinResult* onMetaSpinResult = nullptr;
  IMetaGameModel* metaGameModel = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  IVBNetworkService* networkService = nullptr;
};

class MetaGameSpinResultCommand : public VBCommand {
 public:
  static void Describe(Core::TypeTable<MetaGameSpinResultCommand>& type);
  void InjectBase(std::shared_ptr<IMetaSpinResultVO> resultVO, UpdateCollectible& updateCollectible,
                  PlayerModel& playerModel, MetaFTUEShowInfoSignal& showInfoSignal);
  void Execute() override;

 protected:
  std::shared_ptr<IMetaSpinResultVO> resultVO;
  UpdateCollectible* updateCollectible = nullptr;
  PlayerModel* playerModel = nullptr;
  MetaFTUEShowInfoSignal* showInfoSignal = nullptr;
};

class OnMetaProgressNodeComplete : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.OnMetaProgressNodeComplete";

  static void Describe(Core::TypeTable<OnMetaProgressNodeComplete>& type);
  void InjectBase(OnMetaSpinResult& onMetaSpinResult, IMetaGameModel& metaGameModel,
                  CheckMilestoneCompleteSignal& checkMileStoneCompleteSignal,
                  SetTokenBalanceSignal& setTokenBalance, OnBackToBingo& onBackToBingo,
                  PlayerModel& playerModel, EnableUIInteraction& enableUIInteraction,
                  IVBNetworkService& networkService, MetaGameObjectRefs* metaGameObjectRefs,
                  DialogManager* dialogManager, IContainerManager* containerManager);
  void Execute() override;

 protected:
  // The balance that the host shows, or the player's when there is no host.
  std::int64_t HostBalance() const;
  // Posts the move once no dialog is open, and replays its reply; the command stays alive until then.
  void ProcessNodeComplete(std::shared_ptr<IMiniGameRoot> root, ResultReader read,
                           bool setCurrentNodeComplete = true,
                           E_MetaGameOptions option = E_MetaGameOptions::Save,
                           bool checkForIntroMilestone = true);
  virtual Core::Routine DispatchResult(std::shared_ptr<IMetaSpinResultVO> result, bool hasException,
                                       bool checkForIntroMilestone);

  OnMetaSpinResult* onMetaSpinResult = nullptr;
  IMetaGameModel* metaGameModel = nullptr;
  CheckMilestoneCompleteSignal* checkMileStoneCompleteSignal = nullptr;
  SetTokenBalanceSignal* setTokenBalanceSignal = nullptr;
  OnBackToBingo* onBackToBingo = nullptr;
  PlayerModel* playerModel = nullptr;
  EnableUIInteraction* enableUIInteraction = nullptr;
  IVBNetworkService* networkService = nullptr;
  MetaGameObjectRefs* metaGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
  IContainerManager* containerManager = nullptr;

 private:
  Core::Routine GetData(std::shared_ptr<IMiniGameRoot> root, ResultReader read, bool checkForIntroMilestone);
  void SetButtonsInteractable(bool interactable);
};

class MetaGameSaveProgressCommand : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.MetaGameSaveProgressCommand";
  static constexpr char LOADING_TEXT[] = "LOADING...";

  static void Describe(Core::TypeTable<MetaGameSaveProgressCommand>& type);
  void InjectBase(bool IsBackToBingoClicked, IMetaGameModel& metagameModel,
                  UpdateCollectible& updateCollectible, SetTokenBalanceSignal& setTokenBalance,
                  OnBackToBingo& onBackToBingo, PlayerModel& playerModel, IContainerManager& containerManager,
                  IVBNetworkService& networkService, MetaGameInitialiser* metaGameInitialiser);
  void Execute() override;

 protected:
  // Posts the progress when the initialiser asks for it and the game is not complete, or when the player is
  // new to meta games; the player goes back to bingo either way.
  void SendSaveData(std::shared_ptr<IMiniGameRoot> root, ResultReader read,
                    E_MetaGameOptions option = E_MetaGameOptions::Save);

  bool isBackToBingoClicked = false;
  IMetaGameModel* metagameModel = nullptr;
  UpdateCollectible* updateCollectibleSignal = nullptr;
  SetTokenBalanceSignal* setTokenBalanceSignal = nullptr;
  OnBackToBingo* onBackToBingo = nullptr;
  PlayerModel* playerModel = nullptr;
  IContainerManager* containerManager = nullptr;
  IVBNetworkService* networkService = nullptr;
  MetaGameInitialiser* metaGameInitialiser = nullptr;

 private:
  void OnCallback(std::shared_ptr<IMetaSpinResultVO> result);
  Core::Routine DispatchResult(bool hasException);
};

class UpdateMetaGameSessionStateCommand : public VBCommand {
 public:
  static constexpr char COROUTINE_KEY[] = "com.qorgames.videobingo.meta.UpdateMetaGameSessionStateCommand";

  static void Describe(Core::TypeTable<UpdateMetaGameSessionStateCommand>& type);
  void InjectBase(CommonGameObjectRefs* commonGameObjectRefs, CollectionsModel& collectionsModel,
                  HideLoadingScreenSignal& hideLoadingScreen, UpdateCollectible& updateCollectible,
                  PlayerModel& playerModel, ConfigModel& configModel,
                  UpdateMetagameButtonOption& metagameBtnOption, IMetaGameModel& metagameModel,
                  GameModel& gameModel, NodeStatus& nodeStatus, INodeProgressionModel& nodeProgressionModel,
                  IContainerManager& containerManager, IVBNetworkService& networkService,
                  IVideoBingoLoader* videoBingoLoader, VBAudioController* audioController);
  void Execute() override;

 protected:
  // A game whose parameters are a record of its own asks for the state again as that record once this routine
  // has ended, and answers true; its reply then runs the routine again and is the state kept.
  virtual bool RequestTypedState() { return false; }
  void OnSessionDataReceived(bool hasException, std::shared_ptr<MetagameSessionStateData> state,
                             bool typed = false);

 private:
  Core::Routine DispatchResult(bool hasException, std::shared_ptr<MetagameSessionStateData> state,
                               bool typed);
  void Apply(const std::shared_ptr<MetagameSessionStateData>& state);

  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  CollectionsModel* collectionsModel = nullptr;
  HideLoadingScreenSignal* hideLoadingScreen = nullptr;
  UpdateCollectible* updateCollectibleSignal = nullptr;
  PlayerModel* playerModel = nullptr;
  ConfigModel* configModel = nullptr;
  UpdateMetagameButtonOption* metagameBtnOption = nullptr;
  IMetaGameModel* metagameModel = nullptr;
  GameModel* gameModel = nullptr;
  NodeStatus* nodeStatus = nullptr;
  INodeProgressionModel* nodeProgressionModel = nullptr;
  IContainerManager* containerManager = nullptr;

 protected:
  IVBNetworkService* networkService = nullptr;

 private:
  IVideoBingoLoader* videoBingoLoader = nullptr;
  VBAudioController* audioController = nullptr;
};

class CheckMileStoneCompleteCommand final : public VBCommand {
 public:
  static constexpr char FANFARE[] = "MUSIC_Collection_Completion_Fanfare";

  static void Describe(Core::TypeTable<CheckMileStoneCompleteCommand>& type);
  void Init(bool isIntroPopup, IMetaGameModel& metaGameModel, ShowCompletionPopup& showCompletionPopupSignal,
            VbSendAnalytics& vbAnalytics, CommonGameObjectRefs* commonGameObjectRefs);
  void Execute() override;

 private:
  bool isIntroPopup = false;
  IMetaGameModel* metaGameModel = nullptr;
  ShowCompletionPopup* showCompletionPopupSignal = nullptr;
  VbSendAnalytics* vbAnalytics = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
};

// Turns a node-status table into the current node and tells the map.
class UpdateProgressionDataCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<UpdateProgressionDataCommand>& type);
  void Init(std::map<std::int32_t, std::string> nodeStatus, bool checkForTLCComplete,
            INodeProgressionModel& nodeProgressionModel, OnUpdateProgressionData& onUpdateProgressionData,
            IMetaGameModel& metaGameModel, OnTLCCompleteSignal& onTLCCompleteSignal);
  void Execute() override;

 private:
  std::map<std::int32_t, std::string> nodeStatus;
  bool checkForTLCComplete = false;
  INodeProgressionModel* nodeProgressionModel = nullptr;
  OnUpdateProgressionData* onUpdateProgressionData = nullptr;
  IMetaGameModel* metaGameModel = nullptr;
  OnTLCCompleteSignal* onTLCCompleteSignal = nullptr;
};

}  // namespace com::qorgames::videobingo::meta
