// The round's signals. Those that every view hears are in views/view_signals.h, those of the door to the app
// in services/container_manager.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/object.h"
#include "core/value.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/loader/game_state.h"
#include "games/video_bingo/misc/debug_settings.h"
#include "games/video_bingo/round/analytics.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/payloads.h"
#include "games/video_bingo/round/protocol.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/views/screen_load.h"
#include "games/video_bingo/views/view_signals.h"

namespace Engine {
class Node;
}

namespace com::qorgames::videobingo {

using injection::Signal;
using GameOverData = std::shared_ptr<GameOverDataVO>;
// A first-time tutorial sequence, as its text gives it.
using FTUEDialogData = Core::Value;

// Set-up, loading and screens.
class OnConfigReceivedSignal final : public Signal<> {};
// Each signal is an empty class so that it has a type of its own. Commands receive their signals
// by parameter type in Init, and many here share the payload Signal<>, so the class is all that
// tells them apart. Two aliases of Signal<> would be one and the same type.
class OnGameRelationReceivedSignal final : public Signal<> {};
class InitSkinSignal final : public Signal<> {};
class InitTransformUpdateSignal final : public Signal<> {};
// InitGameCommand sends this when the meta game is not active and UpdateMetaGameSessionState when
// it is, so one opening gets one of the two.
class UpdateSessionState final : public Signal<> {};
class UpdateMetaGameSessionState final : public Signal<> {};
class UnloadActiveScreenSignal final : public Signal<> {};
class ToggleLoadingScreenSignal final : public Signal<bool> {};
class OnLoadingScreenActive final : public Signal<> {};
class OnLoadingScreenInactive final : public Signal<> {};
// InitGameScreenCommand sends this first; the device layout signal follows at the end of the same
// routine's frame wait.
class InitLoadedScreen final : public Signal<> {};
class ShowWagerScreen final : public Signal<> {};
class ShowMainGame final : public Signal<> {};
class ShowMetaGame final : public Signal<> {};
class ShowPuzzleProgression final : public Signal<> {};
class OnShowWagerScreen final : public Signal<> {};
class OnShowMainGame final : public Signal<> {};
class OnShowMetaGame final : public Signal<> {};
class OnBackToBingo final : public Signal<> {};
class LeaveMetagame final : public Signal<> {};
class OnMainGameActiveSignal final : public Signal<> {};

// Pause, reset, dialogs and audio.
class PauseGameSignal final : public Signal<ENUM_PAUSE_TYPE> {};
// Takes the type of pause to end, which should be the type it was begun with. The meta game is
// paused and resumed as METAGAME: the wager and main screen commands send it if any pause flag is
// set, and a failed mini game move sends it straight away.
class ResumeGameSignal final : public Signal<ENUM_PAUSE_TYPE> {};
// ShowGameOverDialogCommand sends this as its last step, so the end dialog's record is filled
// before the round is reset.
class ResetGameStateSignal final : public Signal<> {};
class HideDialogSignal final : public Signal<> {};
// A record and the node of the scene dialog that shows it.
class ShowDialogSignal final : public Signal<DialogVOPtr, IDialog*> {};
// Has the same arguments as ShowDialogSignal but is a separate type, so a listener of one does not
// hear the other.
class SignalCreateDialogHelpScreen final : public Signal<DialogVOPtr, IDialog*> {};
class ShowFullScreenRaycastBlocker final : public Signal<> {};
class HideFullScreenRaycastBlocker final : public Signal<> {};
// GameOverData is a shared pointer, so all who receive it look at one record, and a change made by
// one is seen by the others. The end commands read it without a null test, so a sender must supply
// a record.
class ShowGameOverDialog final : public Signal<GameOverData> {};
class PlayAudio final : public Signal<AudioVO> {};
class StopAudio final : public Signal<AudioVO> {};
class PauseAudio final : public Signal<AudioVO> {};
class MuteAudio final : public Signal<AudioVO> {};

// Round flow, balance, bet and analytics.
class OnClickPlayBingo final : public Signal<> {};
// ShowMainGameCommand sends this before PlayGameStartAnimSignal, after clearing the jackpot flag.
// A restored round does not get it.
class StartGameSignal final : public Signal<> {};
class PlayGameStartAnimSignal final : public Signal<GameStartDataVO> {};
// Has the payload of PlayGameStartAnimSignal, but stands for a round that already exists. The main
// screen command sends one or the other, depending on the load state, and not both.
class ReloadLastGameStatesSignal final : public Signal<GameStartDataVO> {};
// Both the start and the restore routine send this ahead of the first panel animation, so the
// cards are set up before any panel is told to play.
class PlayGameCardSetupSignal final : public Signal<GameStartDataVO> {};
class OnCardsReady final : public Signal<> {};
class GameOverSignal final : public Signal<> {};
class PlayGameOverAnimSignal final : public Signal<GameOverData> {};
// Sent 2.5 s after the last panel's end animation begins, with the same record the animation
// command was given.
class GameEndCallSignal final : public Signal<GameOverData> {};
class ToggleGameEndTimer final : public Signal<bool> {};
class ToggleGameEndPanel final : public Signal<bool> {};
class UpdateTokenBalanceSignal final : public Signal<std::int64_t, bool> {};
// The old balance, the new one and the change asked for.
class OnTokenBalanceChanged final : public Signal<std::int64_t, std::int64_t, std::int64_t> {};
class JackpotWonSignal final : public Signal<std::int64_t, std::string> {};
// Carries 32 bits, while OnBetAmountChanged below carries 64. A value sent here must not exceed
// 2,147,483,647; the wider signal has room for larger totals.
class OnBetAmountUpdate final : public Signal<std::int32_t> {};
class OnBetAmountChanged final : public Signal<std::int64_t> {};
class ResetDefaultBetAmount final : public Signal<> {};
class OnCardsSelectionChanged final : public Signal<std::int32_t> {};

// Caller.
class StartBallCallerSignal final : public Signal<> {};
class OnCallBallSignal final : public Signal<std::int32_t> {};
class OnBingoNumberCallSignal final : public Signal<BingoNumber> {};
class OutOfBallsSignal final : public Signal<> {};
class OnRollOutAllBalls final : public Signal<> {};
class CallerSpeedUpdate final : public Signal<std::int32_t> {};
class CallerSpeedChanged final : public Signal<std::int32_t> {};
// The caller has a pause type of its own, distinct from the ENUM_PAUSE_TYPE of PauseGameSignal, so
// a caller pause cannot be passed where a game pause is expected.
class CallerPauseStateUpdate final : public Signal<bool, ENUM_CALLER_PAUSE_TYPE> {};
class OnPauseBallCaller final : public Signal<> {};
class OnResumeBallCaller final : public Signal<> {};
// Carries no target state, so a sender that wants the board in a given state has to look at the
// present one first, as PlayGameOverAnimCommand does with isViewActive. OnCallerBoardToggle, by
// contrast, carries a bool.
class ToggleCallerBoard final : public Signal<> {};
class OnCallerBoardToggle final : public Signal<bool> {};

// Daubs and bingos.
class OnDaub final : public Signal<DaubVO> {};
// Shares DaubVO with OnDaub and OnInvalidDaub, so one record can be passed on from the daub to its
// verdict unchanged.
class OnValidDaub final : public Signal<DaubVO> {};
class OnInvalidDaub final : public Signal<DaubVO> {};
class OnAutoDaub final : public Signal<ENUM_DAUB_TYPE> {};
class UpdateMissedDaubCount final : public Signal<> {};
// The missed daubs, and the card.
class OnUpdateMissedDaubCount final : public Signal<std::int32_t, std::int32_t> {};
class HighlightBingoAnticipation final : public Signal<BingoAnticipationVO> {};
// Takes the same record type as the highlight signal, so the record that set a highlight can also
// be used to remove it.
class RemoveBingoAnticipationHighlight final : public Signal<BingoAnticipationVO> {};
class ResetBingoAnticipationHighlight final : public Signal<BingoAnticipationVO> {};
class OnBingo final : public Signal<std::int32_t> {};
// Has a single number, unlike OnPlayBingoAnimation, which adds the level. A listener that needs
// the level has to use that one.
class PlayBingoAnimation final : public Signal<std::int32_t> {};
// The card, and its level: 0 bonus, 1 single, 2 double, 3 triple, 4 or more mega.
class OnPlayBingoAnimation final : public Signal<std::int32_t, std::int32_t> {};

// Power-ups and the wild ball.
class ExtraBallsPurchasedSignal final : public Signal<> {};
class UpdateBallsList final : public Signal<VBSpinResultPtr> {};
class BallsListUpdated final : public Signal<> {};
class OnExtraBallsUpdatedSignal final : public Signal<> {};
class ExtraDaubsBoostPurchasedSignal final : public Signal<> {};
class ExtraDaubsBoostCompleteSignal final : public Signal<> {};
class SingleDaubBoostPurchasedSignal final : public Signal<> {};
class SingleDaubBoostCompleteSignal final : public Signal<> {};
class UpdateGuaranteedDaub final : public Signal<VBSpinResultPtr> {};
class OnGuaranteedDaubBallsListUpdated final : public Signal<> {};
class ApplyGuaranteedDaub final : public Signal<ENUM_DAUB_TYPE> {};
class WildBallStartSignal final : public Signal<> {};
class WildBallSelectionSignal final : public Signal<std::int32_t> {};
class WildBallConfirmSignal final : public Signal<> {};
class WildBallConfirmedSignal final : public Signal<> {};
class WildBallCompleteSignal final : public Signal<> {};
class HighlightWildBallSelection final : public Signal<WildBallSelectionVO> {};
// Mirrors HighlightWildBallSelection with the same record type; the two signals for unavailable
// numbers below form a pair in the same way.
class RemoveHighlightWildBallSelection final : public Signal<WildBallSelectionVO> {};
class HighlightNumberUnavailable final : public Signal<CalledCardNumberVO> {};
class RemoveHighlightNumberUnavailable final : public Signal<CalledCardNumberVO> {};

// Collectibles and the meta game.
class OnDaubCollectible final : public Signal<CollectibleDaubVO> {};
class ClearCollectible final : public Signal<> {};
// Sends a whole map at once. Being a std::map, it holds each key once and in ascending order, so
// two amounts for one key have to be added up before sending.
class UpdateCollectible final : public Signal<std::map<std::int32_t, std::int32_t>> {};
// Held, and required.
class UpdateCollectibleCount final : public Signal<std::int32_t, std::int32_t> {};
class UpdateMetagameButtonOption final : public Signal<E_Metagame_Button_Options> {};

// First-time dialogs.
class ShowWagerScreenFTUE final : public Signal<FTUEDialogData> {};
// The tutorial signals that carry FTUEDialogData share one payload type, so the compiler will not
// notice a sequence sent through the wrong one.
class ShowMainGameDaubFTUE final : public Signal<FTUEDialogData> {};
class ShowMainGameSwipeFTUE final : public Signal<FTUEDialogData> {};
class ShowMainGameEaglePowerupFTUE final : public Signal<FTUEDialogData> {};
class ShowMainGameRocketPowerupFTUE final : public Signal<FTUEDialogData> {};
class ToggleSwipe final : public Signal<bool> {};
class FTUESwipeCardsCompleteSignal final : public Signal<> {};
class FTUESwapCardsCompleteSignal final : public Signal<> {};
class OnShowSwipeFTUE final : public Signal<> {};
class ShowFreeRoundFTUE final : public Signal<> {};
class FreeRoundOptionSelectedSignal final : public Signal<> {};
// ShowWagerScreenCommand sends this, followed by the START event, to a player who is new to the
// meta game but not a first-time user; a first-time user gets ShowWagerScreenFTUE instead.
class MetaFTUEShowIntroSignal final : public Signal<> {};
class MetaFTUEShowHowToPlaySignal final : public Signal<> {};
class MetaFTUEShowInfoSignal final : public Signal<> {};
class OnMetaFTUEPopupClosed final : public Signal<> {};

}  // namespace com::qorgames::videobingo
