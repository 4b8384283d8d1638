#include "games/quarry_poker/buttons.h"

#include "core/type_table.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "games/shared/messenger.h"

namespace Games::QuarryPoker {
namespace {

bool Modal(const Qor::Services::ScreenManagerService::IScreenModel* screenModel) {
  return screenModel != nullptr && screenModel->ModalState();
}

}  // namespace

void QVPButton::Describe(Core::TypeTable<QVPButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&QVPButton::Init)
      .Field("targetObject", &QVPButton::targetObject)
      .Field("messageName", &QVPButton::messageName)
      .Field("isActive", &QVPButton::isActive)
      .Method("OnPress", &QVPButton::OnPress);
}

void QVPButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void QVPButton::OnPress() {
  if (Modal(_screenModel) || !isActive || !Enabled()) return;
  // A missing method is no error.
  if (targetObject && !messageName.empty()) targetObject->CallByName(messageName);
}

void QVPButton::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  if (Engine::Button* button = GetNode().Get<Engine::Button>()) button->SetInteractable(enabled && isActive);
}

void QvpMessageButton::Describe(Core::TypeTable<QvpMessageButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&QvpMessageButton::Init)
      .Field("eventType", &QvpMessageButton::eventType)
      .Method("OnPress", &QvpMessageButton::OnPress);
}

void QvpMessageButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

std::string QvpMessageButton::ArgumentOf(QVPEventType eventType) {
  if (eventType >= QVPEventType::CARD_1_SELECTED) return {};
  return std::string(Core::EnumName(eventType));
}

void QvpMessageButton::OnPress() {
  if (Modal(_screenModel)) return;
  Shared::Messenger::Broadcast("QVPEvent", ArgumentOf(eventType), Shared::MessengerMode::DontRequireListener);
}

void QvpCardButton::Describe(Core::TypeTable<QvpCardButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&QvpCardButton::Init)
      .Field("targetObject", &QvpCardButton::targetObject)
      .Field("messageName", &QvpCardButton::messageName)
      .Method("OnPress", &QvpCardButton::OnPress);
}

void QvpCardButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void QvpCardButton::OnPress() {
  if (Modal(_screenModel) || !targetObject) return;
  const Engine::Node* card = GetNode().Parent();
  targetObject->CallByName(messageName, Core::Value(card != nullptr ? card->name : GetNode().name));
}

void QvpCamera::Describe(Core::TypeTable<QvpCamera>& type) {
  type.Base<Engine::Component>()
      .Field("AssetResolution", &QvpCamera::AssetResolution)
      .Field("table", &QvpCamera::table);
}

void QvpCamera::OnUpdate() {
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  if (screen != lastScreen) UpdateCameraMatrix();
}

void QvpCamera::UpdateCameraMatrix() {
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  lastScreen = screen;
  if (screen.x <= 0 || screen.y <= 0 || AssetResolution.x <= 0) return;
  scale = screen.x / AssetResolution.x * 0.9f;
  resolution = screen / scale;
  if (table) table->SetLocalScale(scale);
}

void QvpCameraAnchor::Describe(Core::TypeTable<QvpCameraAnchor>& type) {
  type.Base<Engine::Component>()
      .Field("anchor", &QvpCameraAnchor::anchor)
      .Field("offset", &QvpCameraAnchor::offset)
      .Field("camera", &QvpCameraAnchor::camera);
}

// The design's anchor points are measured from the lower-left corner; the scene's origin is in its middle.
void QvpCameraAnchor::UpdateTransform() {
  if (!camera) return;
  const Engine::Vec2 r = camera->resolution;
  Engine::Vec2 point(0);
  switch (anchor) {
    case Anchor::UpperLeft:
      point = {0, r.y};
      break;
    case Anchor::UpperCenter:
      point = {r.x / 2, r.y};
      break;
    case Anchor::UpperRight:
      point = {r.x, r.y};
      break;
    case Anchor::MiddleLeft:
      point = {0, r.y / 2};
      break;
    case Anchor::MiddleCenter:
      point = {r.x / 2, r.y / 2};
      break;
    case Anchor::MiddleRight:
      point = {r.x, r.y / 2};
      break;
    case Anchor::LowerLeft:
      point = {0, 0};
      break;
    case Anchor::LowerCenter:
      point = {r.x / 2, 0};
      break;
    case Anchor::LowerRight:
      point = {r.x, 0};
      break;
  }
  const Engine::Vec3 position = GetNode().LocalPosition();
  const Engine::Vec2 placed = point - r / 2.0f + offset;
  GetNode().SetLocalPosition(Engine::Vec3(placed, position.z));
}

}  // namespace Games::QuarryPoker
