// The menu of development builds that forces the hand of a card table's next draw.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "games/shared/poker/forced_hands.h"

namespace Engine {
class Gui;
}

namespace Qor::Services::ScreenManagerService {
class IScreenModel;
}

namespace Games::Shared::Poker {

// Drawn in the engine's immediate-mode pass while a hand waits for its draw and no modal dialog shows: a
// "Show Cheats" button opens a column of the table's hands, and "CUSTOM" an editor of the five cards on show,
// whose buttons step each card's rank and suit. The hand chosen is forced at the next draw. A release build
// draws nothing. Each table names its own menu on this, which reaches the table through its public members.
class PokerCheatMenu : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PokerCheatMenu>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  static constexpr char kCustomHand[] = "CUSTOM_DEBUG_HAND";

 protected:
  // Whether the table is there and its first hand waits for the draw.
  virtual bool IsWaitingForDraw() const = 0;
  virtual const std::string& SelectedCheat() const = 0;
  virtual void SelectCheat(std::string name) = 0;
  // The table's forced hands, which the column lists under their labels.
  virtual std::span<const ForcedHand> Presets() const = 0;
  // The custom hand becomes the hand on show, which the editor changes.
  virtual void FollowHandOnShow() = 0;
  virtual std::string RankName(std::size_t card) const = 0;
  virtual std::string SuitName(std::size_t card) const = 0;
  virtual void StepRank(std::size_t card) = 0;
  virtual void StepSuit(std::size_t card) = 0;
  // Whether the column ends with a "Metrics" switch.
  virtual bool HasMetrics() const { return false; }

  void OnCreate() override;

  bool showCheatButtons = false;
  bool showCheatHandMenu = false;
  bool showCurrentMetrics = false;
  Engine::Rect cheatMenuButtonRect;

 private:
  void Draw(Engine::Gui& gui);
  void DrawHandEditor(Engine::Gui& gui, Engine::Vec2 screen);

  Qor::Services::ScreenManagerService::IScreenModel* screenModel = nullptr;
  std::vector<std::string> presetLabels;
};

// The menu of one kind of table, which lies beside it and reaches it through its public members: the table
// lists its forced hands, and each menu names the texts of a card's rank and suit.
template <class Table>
class TableCheatMenu : public PokerCheatMenu {
 protected:
  using Card = typename Table::Card;

  virtual std::string RankOf(const Card& card) const = 0;
  virtual std::string SuitOf(const Card& card) const = 0;

  std::span<const ForcedHand> Presets() const override { return Table::ForcedHands(); }
  bool IsWaitingForDraw() const override {
    const Table* table = GetTable();
    return table != nullptr && table->IsWaitingForDraw();
  }
  const std::string& SelectedCheat() const override {
    static const std::string none;
    const Table* table = GetTable();
    return table != nullptr ? table->SelectedCheat() : none;
  }
  void SelectCheat(std::string name) override {
    if (Table* table = GetTable()) table->SelectCheat(std::move(name));
  }
  void FollowHandOnShow() override {
    if (Table* table = GetTable()) table->FollowHandOnShow();
  }
  std::string RankName(std::size_t card) const override {
    const Card* shown = CardOnShow(card);
    return shown != nullptr ? RankOf(*shown) : std::string();
  }
  std::string SuitName(std::size_t card) const override {
    const Card* shown = CardOnShow(card);
    return shown != nullptr ? SuitOf(*shown) : std::string();
  }
  void StepRank(std::size_t card) override {
    if (const Card* shown = CardOnShow(card))
      GetTable()->ReplaceCardOnShow(card, Table::NextCardRank(*shown));
  }
  void StepSuit(std::size_t card) override {
    if (const Card* shown = CardOnShow(card))
      GetTable()->ReplaceCardOnShow(card, Table::NextCardSuit(*shown));
  }

 private:
  Table* GetTable() const { return GetNode().template Get<Table>(); }
  const Card* CardOnShow(std::size_t card) const {
    const Table* table = GetTable();
    if (table == nullptr || card >= table->HandOnShow().size()) return nullptr;
    return table->HandOnShow()[card].get();
  }
};

}  // namespace Games::Shared::Poker
