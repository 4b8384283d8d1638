/*
 * Declares the contract through which the rest of the game asks about jackpot wins, the presenter
 * that fulfils it, and two scene components that hold the animators. A win enters through
 * OnJackpotWon with its tier and amount and is read back through const getters, so readers need
 * only the contract and not the presenter. The presenter keeps one list of amounts for each tier
 * and, apart from them, a single optional saved win. The components have no link to the presenter
 * in their declarations; they are driven through their public methods.
 */
#pragma once

// The four fixed jackpots of the fifth reel: the symbol that each spin's placeholder becomes, a hit and its
// win line, the HUD's lights by bet zone, and the popup that credits a hit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/container.h"
#include "core/timer.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "games/larkmere/models.h"
#include "slots/bets/bet_up.h"
#include "slots/jackpots/jackpot_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::CommonModules::Jackpot {
class JackpotPresenter;
}

namespace Qor::Slots::Larkmere {

using CommonModules::Jackpot::JackpotType;

struct JackpotWonInfo {
  // A default record reads like a Mini win of 0 at cell (0, 0), so its fields alone cannot tell
  // that nothing was won.
  Engine::Vec2 Cord{0, 0};
  JackpotType Type = JackpotType::Mini;
  std::int64_t WinAmount = 0;
};

class ILMJackpotFeatureModel {
 public:
  virtual ~ILMJackpotFeatureModel() = default;
  virtual bool IsJackpotWon() const = 0;
  virtual JackpotWonInfo GetJackpotWonInfo() const = 0;
  virtual void OnJackpotWon(JackpotType type, std::int64_t winAmount) = 0;
  virtual std::string GetJackpotWonList() const = 0;
  // An empty optional means that no win is saved, which a plain JackpotWonInfo could not express.
  virtual std::optional<JackpotWonInfo> GetSavedJackpotInfo() const = 0;
  virtual std::int64_t TotalJackpotWinAmount() const = 0;
  virtual void ResetJackpotWonList() = 0;
  virtual WinLineVO JackpotWinLine() const = 0;
};

// The tier of a jackpot symbol, in the order that scans follow.
std::optional<JackpotType> TierOfSymbol(const std::string& symbolId);
inline const std::vector<std::string> JackpotSymbolIds{"MI", "MO", "MJ", "GR"};

class LMJackpotFeaturePresenter final : public Core::Object, public ILMJackpotFeatureModel {
 public:
  LMJackpotFeaturePresenter(ISpinDataProvider& spinData, IReelsModel& reels, IReelsGridStateModel& grid,
                            Reels::IReelsContainerPM& container, IVisibleStoppedTilesModel& tiles,
                            Core::Container& game);

  bool IsJackpotWon() const override;
  JackpotWonInfo GetJackpotWonInfo() const override;
  void OnJackpotWon(JackpotType type, std::int64_t winAmount) override;
  std::string GetJackpotWonList() const override;
  // Returns a copy: the caller may keep it after the saved win changes, and cannot alter the
  // presenter's own.
  std::optional<JackpotWonInfo> GetSavedJackpotInfo() const override { return savedJackpotWonInfo; }
  std::int64_t TotalJackpotWinAmount() const override;
  void ResetJackpotWonList() override;
  WinLineVO JackpotWinLine() const override;

 private:
  void OnSpinDataUpdated();
  void PlaceReplacement();
  void OnReelsStarted();
  void OnTileCreated(int reel, ITileView& tile);
  void SaveCurrentJackpotInfo();
  bool IsEnabled(JackpotType tier) const;

  // These references are bound once, in the constructor, and own nothing, so the objects behind
  // them must outlive the presenter.
  ISpinDataProvider& spinData;
  IReelsModel& reels;
  IReelsGridStateModel& grid;
  IVisibleStoppedTilesModel& tiles;
  Core::Container& game;
  std::string replacementId;
  // A list for each tier lets repeated wins stay apart, such as two Mini wins of 100 and 250,
  // where a single sum would lose the parts.
  std::vector<std::int64_t> miniJackpotWinAmounts;
  std::vector<std::int64_t> minorJackpotWinAmounts;
  std::vector<std::int64_t> majorJackpotWinAmounts;
  std::vector<std::int64_t> superJackpotWinAmounts;
  std::optional<JackpotWonInfo> savedJackpotWonInfo;
  // Members are destroyed in reverse order, so these three scopes go before the lists and the
  // saved win declared above them.
  Core::Scope delays{this};
  Core::Scope tileHandlers{this};
  Core::Scope bounce{this};
};

// On the tiles of the jackpot symbols.
class LMJackpotSymbolView final : public Engine::Component {
 public:
  enum class AnimationType { Idle = 0, Dim = 1, Win = 2 };

  static void Describe(Core::TypeTable<LMJackpotSymbolView>& type);
  void PlayAnimation(AnimationType animationType);
  void ResetAnimationTriggers();

  Core::Ref<Engine::Animator> symbolAnimator;
};

class LMJackpotFeatureView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LMJackpotFeatureView>& type);
  void Init(Bets::IBetUpModel& betUp);
  void ToggleJackpotAnimations(bool value);
  void ShowJPWinAnimation(int index);

  std::vector<Core::Ref<Engine::Animator>> jackpotAnimators;
  Core::Ref<Engine::Button> infoButton;

 private:
  // Empty until it is set; Init is the one method here that receives a bet model.
  Core::Ref<Bets::IBetUpModel> betUpModel;
};

void RegisterJackpot(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Larkmere
