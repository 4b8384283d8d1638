// The theme board: a 5 x 5 card of theme symbols on which the backend places a daub for each collectible won
// in the rounds. The game only replays what each reply lists, entry by entry: the daubs one at a time with
// the count left in the centre, the pattern of a meta bingo with its award, the next card, and the meter
// toward the board's last bingo. Cell ids are row + 5 x column; every grid on the wire is five rows of five
// columns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/meta/records.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo::meta::metaBingo {

class MetaBingoReferenceCache;

inline constexpr std::int32_t CENTRE_CELL = 12;

struct VBMetaBingoEngine : VBMetaGameEngine {
  static void Describe(Core::TypeTable<VBMetaBingoEngine>& type);
  std::string ToString() const;

  std::optional<std::vector<Pattern>> patterns;
  std::int32_t bingoTokenAmount = 0;
  std::int32_t maxProgress = 0;
  std::int32_t metaGameCompleteBonusTokens = 0;
};

struct VBMetaBingoDaub {
  static void Describe(Core::TypeTable<VBMetaBingoDaub>& type);
  std::int32_t GetCellId() const { return rowIndex + columnIndex * 5; }

  std::int32_t rowIndex = 0;
  std::int32_t columnIndex = 0;
};

struct VBMetaBingoDaubData {
  static void Describe(Core::TypeTable<VBMetaBingoDaubData>& type);

  std::vector<std::vector<std::int32_t>> daubConfig;
  std::vector<VBMetaBingoDaub> daubList;
  std::vector<VBMetaBingoDaub> anticipationCells;
  bool isPatternMatch = false;
  std::vector<std::int32_t> matchedPatternIds;
  std::vector<std::vector<std::string>> cardConfig;
  std::int32_t tokensEarned = 0;
  std::int32_t currentBingoCount = 0;
};

struct VBMetaBingoSpinResultVO : IMetaSpinResultVO {
  static void Describe(Core::TypeTable<VBMetaBingoSpinResultVO>& type);

  std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const override {
    return newSessionState.GetCollectibles();
  }
  std::int64_t GetTokenBalance() const override { return newSessionState.TokenBalance; }
  bool IsTLCCompleted() const override { return isMetaGameCompleted; }
  std::int32_t GetCurrentLevel() const override {
    return newSessionState.miniGameSpinParams.GetCurrentMetagameLevel();
  }
  Core::Value ToValue() const override;

  std::int32_t totalPayout = 0;
  std::vector<std::int32_t> badgesWon;
  std::int32_t collectibleCount = 0;
  std::vector<VBMetaBingoDaubData> metaDaubData;
  std::int32_t preProcessBingoCount = 0;
  bool isMetaGameCompleted = false;
  VBLumoSessionState newSessionState;
};

// The request of the theme board: the session state it holds, which the backend does not believe.
class MetaBingoMiniGameRoot final : public IMiniGameRoot {
 public:
  explicit MetaBingoMiniGameRoot(std::shared_ptr<VBLumoSessionState> state) : rootObject(std::move(state)) {}
  IMiniGameSpinParams* GetMiniGameSpinParams() override {
    return rootObject ? &rootObject->miniGameSpinParams : nullptr;
  }
  Core::Value ToValue() const override;
  VBLumoSessionState* GetLumoSessionState() const { return rootObject.get(); }

  std::shared_ptr<VBLumoSessionState> rootObject;
  std::string engineConfig = "useSUMM";
  std::int32_t tokensBet = 100;
};

class MetaBingoTheme1Model final : public MetagameModel {
 public:
  // Keeps the patterns in order, each overlay turned from rows of columns into columns of rows.
  void UpdatePatterns(const std::vector<Pattern>& newPatterns);
  // The first with that id, or null.
  const Pattern* GetPatternById(std::int32_t patternId) const;
  // The first entry, or null when none is left.
  VBMetaBingoDaubData* GetDaubData() const;
  VBMetaBingoDaub GetDaub();
  void RemoveDaubData();
  std::int32_t GetCollectibleCount();

  std::int32_t availableDaubCount() const;
  bool isMetaBingo() const;
  std::vector<std::int32_t> patternId() const;
  std::int32_t tokensEarned() const;
  std::int32_t currentBingoCount() const;
  float progressPercentage() const;
  std::int32_t availableCount() const;
  bool isMetaGameCompleted() const { return resultVo != nullptr && resultVo->isMetaGameCompleted; }

  std::vector<Pattern> patterns;
  std::int32_t maxProgress = 0;
  std::int32_t metaGameCompleteBonusTokens = 0;
  std::shared_ptr<VBMetaBingoSpinResultVO> resultVo;
};

// The board's sprite cache, once the board has set it.
class MetaBingoAssets final : public Core::Object {
 public:
  Core::Ref<MetaBingoReferenceCache> References;
};

class OnUpdateDaubbedData final : public injection::Signal<> {};
class PlayMetaBingoAutoDaub final : public injection::Signal<VBMetaBingoDaub> {};
class OnPlayAutoDaubCellComplete final : public injection::Signal<> {};
class PlayMetaBingoAnimation final : public injection::Signal<std::vector<std::int32_t>> {};
class MetaBingoResetCard final : public injection::Signal<> {};
class UpdateMetaDaubCount final : public injection::Signal<std::int32_t> {};
class UpdateMetaBingoCount final : public injection::Signal<std::int32_t> {};
class ShowAnticipationHighlightSignal final : public injection::Signal<std::int32_t> {};

class MetaBingoTheme1 final : public MetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetaBingoTheme1>& type) { type.Base<MetaGameBinder>(); }
  void InstallBindings(Core::Container& container) override;
  void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) override;
  bool EnableCollections() const override { return false; }
  void UnbindInjections() override;

 private:
  Core::Ref<Core::Container> container;
};

class InitMetaBingoCommand final : public InitMetaGameCommand {
 public:
  static void Describe(Core::TypeTable<InitMetaBingoCommand>& type);
  void Init(MetaBingoTheme1Model& model, MetaGameObjectRefs& refs);

 protected:
  void ExtractConfigData() override;

 private:
  MetaBingoTheme1Model* model = nullptr;
  MetaGameObjectRefs* refs = nullptr;
};

class ShowMetaBingoCommand final : public MetaGameShowCommand {
 public:
  static void Describe(Core::TypeTable<ShowMetaBingoCommand>& type);
  void Init(InitMetaGameSignal& initMetaGame);
  void Execute() override;

 private:
  InitMetaGameSignal* initMetaGame = nullptr;
};

class MetaBingoSpinResultCommand final : public MetaGameSpinResultCommand {
 public:
  static void Describe(Core::TypeTable<MetaBingoSpinResultCommand>& type);
  // `bingoMetaModel` is the one that bingo's screens read.
  void Init(MetaBingoTheme1Model& model, OnMetaGameProgressUpdate& progress, UpdateMetaBingoCount& bingoCount,
            ProcessMetaSpinResult& process, MetagameModel& bingoMetaModel);
  void Execute() override;

 private:
  MetaBingoTheme1Model* model = nullptr;
  MetagameModel* bingoMetaModel = nullptr;
  OnMetaGameProgressUpdate* progress = nullptr;
  UpdateMetaBingoCount* bingoCount = nullptr;
  ProcessMetaSpinResult* process = nullptr;
};

class OnUpdateDaubbedDataCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<OnUpdateDaubbedDataCommand>& type);
  void Init(MetaBingoTheme1Model& model, PlayMetaBingoAnimation& animation, ProcessMetaSpinResult& process,
            UpdateMetaDaubCount& daubCount, PlayMetaBingoAutoDaub& autoDaub,
            ShowAnticipationHighlightSignal& anticipation);
  void Execute() override;

 private:
  MetaBingoTheme1Model* model = nullptr;
  PlayMetaBingoAnimation* animation = nullptr;
  ProcessMetaSpinResult* process = nullptr;
  UpdateMetaDaubCount* daubCount = nullptr;
  PlayMetaBingoAutoDaub* autoDaub = nullptr;
  ShowAnticipationHighlightSignal* anticipation = nullptr;
};

class MetaBingoResetCardCommand final : public VBCommand {
 public:
  static void Describe(Core::TypeTable<MetaBingoResetCardCommand>& type);
  void Init(MetaBingoTheme1Model& model, ProcessMetaSpinResult& process);
  void Execute() override;

 private:
  MetaBingoTheme1Model* model = nullptr;
  ProcessMetaSpinResult* process = nullptr;
};

class SaveMetaBingoDataCommand final : public MetaGameSaveProgressCommand {
 public:
  static void Describe(Core::TypeTable<SaveMetaBingoDataCommand>& type) {
    type.Base<MetaGameSaveProgressCommand>();
  }
  void Execute() override;
};

class UpdateMetaBingoSessionStateCommand final : public UpdateMetaGameSessionStateCommand {
 public:
  static void Describe(Core::TypeTable<UpdateMetaBingoSessionStateCommand>& type) {
    type.Base<UpdateMetaGameSessionStateCommand>();
  }

 protected:
  bool RequestTypedState() override;
};

// The session state that the adapter holds, when it is the theme board's own.
std::shared_ptr<VBLumoSessionState> HeldLumoState(const IVBNetworkService& network);

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta::metaBingo
