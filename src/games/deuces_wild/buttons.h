// The deuces wild machine's own controls: buttons that send a method name to a target, pay-table rows that
// broadcast a hand name, the cards' touch areas, and the camera that fits the table to the screen's width.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "host/presentation_services.h"

namespace Games::DeucesWild {

// A press calls `messageName` on `targetObject`, unless the app shows a dialog or the button is inactive.
class DWButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DWButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  void SetEnabled(bool enabled);

  Core::Ref<Engine::Node> targetObject;
  std::string messageName;
  bool isActive = true;

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

CORE_ENUM(DWEventType, ROYAL_FLUSH, STRAIGHT_FLUSH, FOUR_OF_A_KIND, FULL_HOUSE, FLUSH, STRAIGHT,
          THREE_OF_A_KIND, TWO_PAIR, FIVE_OF_A_KIND, NATURAL_ROYAL_FLUSH, WILD_ROYAL_FLUSH, JACKS_OR_BETTER,
          FOUR_WILD_CARDS, CARD_1_SELECTED, CARD_2_SELECTED, CARD_3_SELECTED, CARD_4_SELECTED,
          CARD_5_SELECTED);

// A pay-table row: a press broadcasts "DWEvent" with its hand name, which nobody need hear.
class DWMessageButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DWMessageButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  // The argument of "DWEvent": empty for the card rows.
  static std::string ArgumentOf(DWEventType eventType);

  DWEventType eventType = DWEventType::ROYAL_FLUSH;

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// A card's touch area: a touch sends the card's name to the machine.
class DwPokerCardButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DwPokerCardButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();

  Core::Ref<Engine::Node> targetObject;
  std::string messageName = "ToggleCardHold";

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// Fits the design width to nine tenths of the screen's width, scaling `table`. A window with no width, as a
// minimised one has, leaves the last fit as it was.
class DWCamera final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DWCamera>& type);

  void UpdateCameraMatrix();
  // The view in scene units.
  Engine::Vec2 resolution{0};
  Engine::Vec2 AssetResolution{1, 1};
  Core::Ref<Engine::Node> table;
  float scale = 1;

 private:
  void OnStart() override { UpdateCameraMatrix(); }
  void OnUpdate() override;

  Engine::Vec2 lastScreen{-1};
};

CORE_ENUM(Anchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
          LowerCenter, LowerRight);

// Pins its node to a corner, an edge or the middle of the camera's view.
class DWCameraAnchor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DWCameraAnchor>& type);

  void UpdateTransform();

  Anchor anchor = Anchor::MiddleCenter;
  Engine::Vec2 offset{0};
  Core::Ref<DWCamera> camera;

 private:
  void OnStart() override { UpdateTransform(); }
  void OnUpdate() override { UpdateTransform(); }
};

}  // namespace Games::DeucesWild
