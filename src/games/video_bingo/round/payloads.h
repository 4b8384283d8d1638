// The records that the round's signals carry. The sender makes them; a receiver that keeps one keeps that
// same object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/enum.h"
#include "games/video_bingo/views/bingo_number.h"

namespace Engine {
class Label;
class Node;
}  // namespace Engine

namespace com::qorgames::videobingo {

CORE_ENUM(ENUM_DAUB_TYPE, NONE, NORMAL, SINGLEDAUB_BOOST, EXTRADAUBS_BOOST, PRIZE, BONUS, WILD);
CORE_ENUM(GameLoadState, None = -1, GameDefaultLoad = 0, GameSavedReload = 1, GameReplayLoad = 2);
CORE_ENUM(ENUM_PAYOUT_BINGO_TYPE, Single, Double, Triple, Mega, Bonus, Prize);

struct VBSignalVO {
  virtual ~VBSignalVO() = default;
};

struct DaubVO : VBSignalVO {
  DaubVO(std::int32_t cardId, std::int32_t cellId, ENUM_DAUB_TYPE daubType)
      : cardId(cardId), cellId(cellId), daubType(daubType) {}

  std::int32_t cardId;
  std::int32_t cellId;
  ENUM_DAUB_TYPE daubType;
};

// A cell that is the only one missing from a pattern.
struct BingoAnticipationVO : DaubVO {
  BingoAnticipationVO(std::int32_t cardId, std::int32_t cellId)
      : DaubVO(cardId, cellId, ENUM_DAUB_TYPE::NORMAL) {}
};
// A cell whose number was called already, while a wild ball is picked.
struct CalledCardNumberVO : DaubVO {
  CalledCardNumberVO(std::int32_t cardId, std::int32_t cellId)
      : DaubVO(cardId, cellId, ENUM_DAUB_TYPE::NORMAL) {}
};
// A cell that holds the number picked for a wild ball.
struct WildBallSelectionVO : DaubVO {
  WildBallSelectionVO(std::int32_t cardId, std::int32_t cellId)
      : DaubVO(cardId, cellId, ENUM_DAUB_TYPE::NORMAL) {}
};

struct CollectibleDaubVO {
  std::int32_t cardId = 0;
  std::int32_t cellId = 0;
  std::int32_t collectibleId = 0;
  // Pieces won.
  std::int32_t count = 0;
};

CORE_ENUM(ENUM_AUDIO_STATE, Play, Pause, Stop);

struct AudioVO : VBSignalVO {
  explicit AudioVO(ENUM_AUDIO_STATE state) : state(state) {}
  ENUM_AUDIO_STATE state;
};

struct DataVO {
  DataVO() = default;
  DataVO(bool isPhone) : isPhone(isPhone) {}
  virtual ~DataVO() = default;
  bool isPhone = false;
};

struct ResetViewVO : DataVO {
  using DataVO::DataVO;
};
struct ResetViewPositionVO : ResetViewVO {
  using ResetViewVO::ResetViewVO;
};

struct GameStartDataVO : DataVO {
  GameStartDataVO() = default;
  GameStartDataVO(bool isPhone, std::int32_t cardsSelected, float animDuration, GameLoadState gameLoadType)
      : DataVO(isPhone),
        cardsSelected(cardsSelected),
        animDuration(animDuration),
        gameLoadType(gameLoadType) {}

  std::int32_t cardsSelected = 0;
  // 1 for a new round, 0 when a saved round is restored.
  float animDuration = 0;
  GameLoadState gameLoadType = GameLoadState::GameDefaultLoad;
};

struct BingoPayoutVO {
  std::int32_t bingoCount = 0;
  std::int64_t bingoWinning = 0;
};

// Keyed by the names of ENUM_PAYOUT_BINGO_TYPE.
using BingoPayouts = std::map<std::string, BingoPayoutVO>;

// What a dialog shows; its type names the kind.
struct IDialogVO {
  virtual ~IDialogVO() = default;
  virtual std::string type() const = 0;
};

struct DialogVO : IDialogVO {
  DialogVO() = default;
  explicit DialogVO(std::string type) : _type(std::move(type)) {}
  std::string type() const override { return _type; }

  std::string _type;
};

// The help buttons close the help screen when the dialog on screen has this record.
struct DialogHelpScreenVO : IDialogVO {
  static constexpr char TYPE[] = "HelpScreenVO";
  std::string type() const override { return TYPE; }
};

struct BigWinDialogVO : DialogVO {
  BigWinDialogVO(std::string type, std::string bigWinText)
      : DialogVO(std::move(type)), _BigWinText(std::move(bigWinText)) {}

  std::string _BigWinText;
};

// The outcome of a round as its end dialog shows it: the to-menu dialog's record, and the play-again
// dialog's, which has the same fields.
struct GameOverDialogVO : DialogVO {
  GameOverDialogVO(std::string type, std::string header, std::string info, std::int64_t coinBalance,
                   bool isWinner, bool hasBingo, BingoPayouts bingoPayouts)
      : DialogVO(std::move(type)),
        Header(std::move(header)),
        Info(std::move(info)),
        CoinBalance(coinBalance),
        IsWinner(isWinner),
        HasBingo(hasBingo),
        BingoPayouts(std::move(bingoPayouts)) {}

  std::string Header;
  std::string Info;
  std::int64_t CoinBalance = 0;
  bool IsWinner = false;
  bool HasBingo = false;
  videobingo::BingoPayouts BingoPayouts;
};

struct PlayAgainDialogVO : GameOverDialogVO {
  using GameOverDialogVO::GameOverDialogVO;
};

using DialogVOPtr = std::shared_ptr<IDialogVO>;

// A higher priority is shown earlier; DEFAULT is LOW.
CORE_ENUM(ENUM_DIALOG_PRIORITY, LOW = 0, MEDIUM = 1, HIGH = 2);
inline constexpr ENUM_DIALOG_PRIORITY DEFAULT_DIALOG_PRIORITY = ENUM_DIALOG_PRIORITY::LOW;

// What the dialog manager asks of a dialog that it queues and shows.
class IDialog {
 public:
  virtual ~IDialog() = default;
  // The record it shows, set by whoever queues it.
  virtual const DialogVOPtr& vo() const = 0;
  virtual void SetVo(DialogVOPtr vo) = 0;
  // When it becomes current, before it shows.
  virtual void Load() = 0;
  // After Hide, when it is closed.
  virtual void Unload() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual ENUM_DIALOG_PRIORITY priority() const = 0;
  // The object that the manager switches on and off and takes under itself.
  virtual Engine::Node& gameObj() = 0;
};

// The dialog of a scene object: its first component that is one; null for none.
IDialog* DialogOf(Engine::Node* node);

struct GameOverDataVO : DataVO {
  GameOverDataVO(bool isPhone, bool isContinue, float animDuration, std::int32_t type)
      : DataVO(isPhone), isContinue(isContinue), animDuration(animDuration), type(type) {}
  GameOverDataVO(bool isPhone, bool isContinue, std::int64_t totalPayout, float animDuration,
                 std::int64_t tokenBalance, std::int32_t type)
      : DataVO(isPhone),
        isContinue(isContinue),
        totalPayout(totalPayout),
        tokenBalance(tokenBalance),
        animDuration(animDuration),
        type(type) {}
  GameOverDataVO(bool isPhone, bool isContinue, std::int64_t totalPayout, float animDuration,
                 std::int64_t tokenBalance, std::int32_t type, BingoPayouts payouts)
      : GameOverDataVO(isPhone, isContinue, totalPayout, animDuration, tokenBalance, type) {
    bingoPayouts = std::move(payouts);
  }

  bool isContinue = false;
  std::int64_t totalPayout = 0;
  // After the round, from the verify reply.
  std::int64_t tokenBalance = 0;
  float animDuration = 0;
  bool hasBingo = false;
  // 1 the round ran out, 2 the player goes on, 3 the player chose the menu.
  std::int32_t type = 0;
  std::optional<BingoPayouts> bingoPayouts;
};

// How a jackpot amount is shown: the label it is written into, with its caption or without, in full or short.
struct JackpotPayoutVO {
  JackpotPayoutVO(Engine::Label* label, bool addLabel, bool shortFormat)
      : label(label), addLabel(addLabel), shortFormat(shortFormat) {}

  Engine::Label* const label;
  const bool addLabel;
  const bool shortFormat;
};

// Enables or disables the controls whose interaction ids all lie within the mask.
struct InteractionVO {
  // A mask of the interaction ids of UIConstants.
  std::int32_t toggleObjectId = 0;
  bool value = false;
};

}  // namespace com::qorgames::videobingo
