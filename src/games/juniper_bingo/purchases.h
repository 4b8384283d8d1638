// Boosts bought in the store: the product ids by price tier, the rocket, the bonus balls that bingos earn,
// and the discount badge of the set-up screen.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/tweens.h"
#include "engine/application.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/events.h"

namespace Games::JuniperBingo {

class BingoFinishButton;
class BingoReviewToggleButton;

class BingoPurchaseLookup final : public Engine::SceneSingleton<BingoPurchaseLookup> {
 public:
  using Tiers = std::array<std::int32_t, 3>;

  static void Describe(Core::TypeTable<BingoPurchaseLookup>& type);

  std::string LookupExtraBallPurchaseID(std::int32_t cards, std::int64_t betAmount,
                                        std::int32_t timesPurchased) const;
  std::string LookupExtraBallBingomillPurchaseID(std::int64_t betAmount, std::int32_t timesPurchased) const;
  std::string LookupRocketPurchaseID(std::int32_t cards, std::int64_t betAmount,
                                     std::int32_t timesPurchased) const;
  std::string LookupExtraPatternPurchaseID(std::int32_t cards, std::int64_t betAmount) const;
  std::string LookupBonusPatternPurchaseID(std::int32_t cards, std::int64_t betAmount) const;
  std::string LookupWildBallsPurchaseID(std::int32_t cards, std::int64_t betAmount) const;
  std::string LookupComboPackPurchaseID(std::int32_t cards, std::int64_t betAmount) const;
  std::string LookupExtraSpinPurchaseID(std::int32_t cards, std::int64_t betAmount) const;
  std::int64_t Clamp(std::int64_t num) const;
  std::int64_t ClampRocket(std::int64_t num) const;

  std::int64_t minBet = 5000;
  std::int64_t maxBet = 30000000;
  std::int64_t rocketMinBet = 1000;

 private:
  void OnCreateInstance() override { BuildTables(); }
  void BuildTables();
  static std::string Id(const std::string& prefix, const std::map<std::int64_t, Tiers>& table,
                        std::int64_t key, std::int32_t times);
  static std::string Id(const std::string& prefix, const std::map<std::int64_t, std::int32_t>& table,
                        std::int64_t key);

  std::map<std::int64_t, Tiers> extraBalls;
  std::map<std::int64_t, Tiers> extraBallsBingomill;
  std::map<std::int64_t, Tiers> rocket;
  std::map<std::int64_t, std::int32_t> extraPatterns;
  std::map<std::int64_t, std::int32_t> bonusPatterns;
  std::map<std::int64_t, std::int32_t> comboPack;
  std::map<std::int64_t, std::int32_t> extraSpin;
};

// The badge of the set-up screen, whose text follows the total bet.
class DiscountDisplay final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<DiscountDisplay>& type);
  static std::pair<std::string, std::string> TextsFor(std::int64_t totalBet);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Label> line1;
  Core::Ref<Engine::Label> line2;

 private:
  void OnCreate() override;
  Core::Routine RefreshNextFrame();
};

// Counts the bonus balls won, each adding a ball to the draw.
class BingoBonusBallTracker final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoBonusBallTracker>& type);

  std::int32_t BonusBalls() const { return bonusBalls; }
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Ref<Engine::Label> numberDisplay;
  Core::Own<Engine::Template> floatSprite;

 private:
  void OnCreate() override;
  Core::Routine TakeOneLater();

  std::int32_t bonusBalls = 0;
};

// The slots that show the bonus balls won in a round.
class BingoBonusBallsView final : public Engine::Component, public IBingoEventListener {
 public:
  static constexpr std::int32_t MAX_BONUS_BALLS = 10;

  static void Describe(Core::TypeTable<BingoBonusBallsView>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Core::Own<Engine::Template> bonusBallTemplate;
  Core::Own<Engine::Template> maxBonusBallsAnimTemplate;
  std::vector<Core::Ref<Engine::Node>> bonusBallSlots;
  std::vector<Core::Ref<Engine::Node>> spentBonusBalls;

 private:
  void OnCreate() override;
  void OnDestroy() override { CleanupListeners(); }
  void Clear();
  void AddBall();
  Core::Routine RunQueue();
  Core::Routine MaxAnimation();
  Core::Routine SpendOneLater();

  std::vector<Core::Ref<Engine::Node>> bonusBalls;
  Core::Ref<Engine::Node> maxBonusBallsAnim;
  std::int32_t totalBonusBalls = 0;
  std::int32_t bonusBallsAnimQueue = 0;
  bool queueLoopInProgress = false;
};

// On the rocket's template: its animation's events.
class RocketEffects final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<RocketEffects>& type);
  void DestroyIgnitionEffect();
  void PlayExplosionAudio();
  Core::Ref<Engine::Node> ignitionEffect;
};

// The rocket offered when a draw ends: fireworks that daub at least two uncalled numbers on every card.
class BingoRocketButton final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoRocketButton>& type);

  // The screen's density decides the button's placement.
  void Init(Engine::Application& application);
  void OnClicked();
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  // The review board's shrink, in layouts without a review board toggle.
  Core::Ref<Engine::ClipPlayer> reviewBoardTweenScale;
  Core::Ref<BingoReviewToggleButton> reviewBoardToggleScript;
  Core::Ref<Engine::Label> rocketMessageLabel;
  Core::Own<Engine::Template> rocketTemplate;
  Core::Own<Engine::Template> rocketDaubTemplate;
  Core::Ref<BingoFinishButton> bingoFinishButtonScript;
  std::vector<Core::Ref<Engine::Node>> phoneUIObjectsToHide;
  Core::Ref<Engine::Node> cardContainer;
  Core::Ref<Engine::Node> centerAnchorTransform;
  // Where and how large the button shows on a screen of at least 177 dots per inch; a scale of 0 keeps the
  // scene's placement.
  Engine::Vec3 iPhone5ButtonPosition{0};
  float iPhone5ButtonScale = 0;
  bool fireworkAlreadyPlayed = false;
  std::int32_t timesExtraPurchased = 0;
  bool lookingForOpenDialogues = false;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void ShowButton(bool shown);
  bool IsShown() const;
  Core::Routine RocketAnimation();
  Core::Routine DaubRoutine();
  void ChangeLayout();
  void RestoreLayout();
  // Puts the review board back at its full size, its shrink stopped.
  void ResetReviewBoard();
  // The clip that drops a firework daub from the top right corner onto its number.
  static Core::Own<Engine::AnimationClip> DaubDrop(Engine::Vec3 target);

  Core::Ref<Engine::Application> app;
  // The scale that the button pops in to.
  Engine::Vec3 shownScale{1};
  Core::Ref<Engine::Node> cardContainerOriginalParent;
  Engine::Vec3 cardContainerOriginalPosition{0};
  std::vector<Engine::Vec3> cardOriginalPositions;
};

}  // namespace Games::JuniperBingo
