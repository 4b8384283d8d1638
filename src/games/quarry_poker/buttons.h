// The bonus-token poker machine's own controls: buttons that send a method name to a target, pay-table rows
// that broadcast a hand name, the cards' touch areas, and the camera that fits the table to the screen's
// width.
#pragma once

#include <cstdint>
#include <string>

#include "core/enum.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "host/presentation_services.h"

namespace Games::QuarryPoker {

// A press calls `messageName` on `targetObject`, unless the app shows a dialog or the button is inactive.
class QVPButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QVPButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  void SetEnabled(bool enabled);

  Core::Ref<Engine::Node> targetObject;
  std::string messageName;
  bool isActive = true;

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

CORE_ENUM(QVPEventType, ROYAL_FLUSH, STRAIGHT_FLUSH, FOUR_OF_A_KIND, FULL_HOUSE, FLUSH, STRAIGHT,
          THREE_OF_A_KIND, TWO_PAIR, JACKS_OR_BETTER, CARD_1_SELECTED, CARD_2_SELECTED, CARD_3_SELECTED,
          CARD_4_SELECTED, CARD_5_SELECTED);

// A pay-table row: a press broadcasts "QVPEvent" with its hand name, which nobody need hear.
class QvpMessageButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpMessageButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();
  // The argument of "QVPEvent": empty for the card rows.
  static std::string ArgumentOf(QVPEventType eventType);

  QVPEventType eventType = QVPEventType::ROYAL_FLUSH;

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// A card's touch area: a touch sends the card's name to the machine.
class QvpCardButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpCardButton>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  void OnPress();

  Core::Ref<Engine::Node> targetObject;
  std::string messageName = "ToggleCardHold";

 private:
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// Fits the design width to nine tenths of the screen's width, scaling `table`. A window with no width, as a
// minimised one has, leaves the last fit as it was.
class QvpCamera final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpCamera>& type);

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
class QvpCameraAnchor final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<QvpCameraAnchor>& type);

  void UpdateTransform();

  Anchor anchor = Anchor::MiddleCenter;
  Engine::Vec2 offset{0};
  Core::Ref<QvpCamera> camera;

 private:
  void OnStart() override { UpdateTransform(); }
  void OnUpdate() override { UpdateTransform(); }
};

}  // namespace Games::QuarryPoker
