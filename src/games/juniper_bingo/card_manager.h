// The card manager, which deals the cards, lays them out and lets the player swipe between them, and the
// strip under the phone layout's cards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/content/template.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/wallet.h"

namespace Games::JuniperBingo {

// A BingoCard moves itself on a switch event just in SHOW_DOUBLE. In the other modes its handler
// ignores the event.
CORE_ENUM(CARD_DISPLAY_TYPE, SHOW_ALL, SHOW_SINGLE, SHOW_DOUBLE, SHOW_ALL_ANIMATED);

class BingoCardManager final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoCardManager>& type);
  // Callers in cards.cpp test the result for null before using it, so number and card code keeps
  // working when there is no manager.
  static BingoCardManager* Instance();

  void Init(IScriptedBonusService& scriptedBonusService);

  bool AllowSwipe() const { return _allowSwipe; }
  void SetAllowSwipe(bool allow) { _allowSwipe = allow; }
  // While this is true, a tap on a number is offered to wildBallSelection and cannot daub
  // directly. The number must still be unplayed and must not be the centre.
  bool WildMode() const { return _wildMode; }
  void SetWildMode(bool wild);
  // The index counts from zero while card numbers count from one, so the results panel asks for
  // card n with n - 1. It treats a null result as no card to copy.
  BingoCard* GetCard(std::int32_t index) const;
  bool AllCardsDaubed() const;
  Core::Routine SetupCards();
  void SpawnCard(std::int32_t index, std::int32_t maxCards, const std::string* scriptedBonusResult);
  void InitCardToggles(std::int32_t count);
  void ClearCards();
  void DestroyCards();
  void DisplayDaubEffect(BingoCardNumber& daubedObject);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  CARD_DISPLAY_TYPE cardDisplayType = CARD_DISPLAY_TYPE::SHOW_ALL;
  std::vector<Core::Own<Engine::Template>> cardTemplates;
  std::vector<Core::Ref<Engine::Node>> cardToggleButtonPositions;
  std::vector<Core::Own<Engine::Template>> cardToggleButtonTemplates;
  float cardWidth = 250;
  float cardHeight = 250;
  float cardSpacing = 20;
  float cardPostScale = 1;
  std::vector<Core::Ref<Engine::Node>> switchArrows;
  std::vector<Core::Ref<BingoCard>> cardList;
  Core::Own<Engine::Template> daubEffect;
  // Carried by the scene; no step of the round shows it.
  Core::Own<Engine::Template> xpEffect;
  float daubEffectZPosition = -80;
  // Receives the number tapped in wild mode. When this is null the tap still plays its sound but
  // picks nothing.
  Core::Ref<BingoWildBallSelection> wildBallSelection;
  bool phoneLayout = false;
  // When set, a number that has been called but not yet daubed wears the "Called" stamp. Otherwise
  // the call leaves no stamp on the card.
  bool clickCardToDaub = false;
  Core::Ref<Engine::Node> puzzlePieceAnimTarget;
  std::int32_t totalCards = 1;
  std::int32_t currentCard = 1;
  bool scriptedBonusEnabled = false;
  std::int32_t swipeThreshold = 40;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void ShowCard(BingoCard& card, Engine::Vec3 position);
  void HideCard(BingoCard& card);
  void InitCardVisibilityState(BingoCard& card);

  // Held through a shared pointer, so another holder of the same vector sees changes made to its
  // elements and keeps it alive after this manager lets go.
  std::shared_ptr<std::vector<Engine::Vec3>> cardPositions;
  std::vector<Core::Ref<Engine::Node>> cardToggleButtons;
  Core::Ref<IScriptedBonusService> _scriptedBonusService;
  bool _allowSwipe = true;
  bool firstTime = true;
  bool _wildMode = false;
  bool tracking = false;
  float swipeXStart = -1;
};

// The strip under the phone layout's cards, which slides when the player switches cards.
class CardMovementPhone final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<CardMovementPhone>& type);

  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  Engine::Vec3 distance{0};

 private:
  void OnCreate() override;

  Engine::Vec3 _startPos{0};
  std::int32_t _pos = 0;
};
}  // namespace Games::JuniperBingo
