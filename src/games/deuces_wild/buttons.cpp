#include "games/deuces_wild/buttons.h"

#include "core/type_table.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "games/shared/messenger.h"

namespace Games::DeucesWild {
namespace {

bool Modal(const Qor::Services::ScreenManagerService::IScreenModel* screenModel) {
  return screenModel != nullptr && screenModel->ModalState();
}

}  // namespace

void DWButton::Describe(Core::TypeTable<DWButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&DWButton::Init)
      .Field("targetObject", &DWButton::targetObject)
      .Field("messageName", &DWButton::messageName)
      .Field("isActive", &DWButton::isActive)
      .Method("OnPress", &DWButton::OnPress);
}

void DWButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void DWButton::OnPress() {
  if (Modal(_screenModel) || !isActive || !Enabled()) return;
  // A missing method is no error.
  if (targetObject && !messageName.empty()) targetObject->CallByName(messageName);
}

void DWButton::SetEnabled(bool enabled) {
  Component::SetEnabled(enabled);
  if (Engine::Button* button = GetNode().Get<Engine::Button>()) button->SetInteractable(enabled && isActive);
}

void DWMessageButton::Describe(Core::TypeTable<DWMessageButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&DWMessageButton::Init)
      .Field("eventType", &DWMessageButton::eventType)
      .Method("OnPress", &DWMessageButton::OnPress);
}

void DWMessageButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

std::string DWMessageButton::ArgumentOf(DWEventType eventType) {
  if (eventType >= DWEventType::CARD_1_SELECTED) return {};
  return std::string(Core::EnumName(eventType));
}

void DWMessageButton::OnPress() {
  if (Modal(_screenModel)) return;
  Shared::Messenger::Broadcast("DWEvent", ArgumentOf(eventType), Shared::MessengerMode::DontRequireListener);
}

void DwPokerCardButton::Describe(Core::TypeTable<DwPokerCardButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&DwPokerCardButton::Init)
      .Field("targetObject", &DwPokerCardButton::targetObject)
      .Field("messageName", &DwPokerCardButton::messageName)
      .Method("OnPress", &DwPokerCardButton::OnPress);
}

void DwPokerCardButton::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void DwPokerCardButton::OnPress() {
  if (Modal(_screenModel) || !targetObject) return;
  const Engine::Node* card = GetNode().Parent();
  targetObject->CallByName(messageName, Core::Value(card != nullptr ? card->name : GetNode().name));
}

void DWCamera::Describe(Core::TypeTable<DWCamera>& type) {
  type.Base<Engine::Component>()
      .Field("AssetResolution", &DWCamera::AssetResolution)
      .Field("table", &DWCamera::table);
}

void DWCamera::OnUpdate() {
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  if (screen != lastScreen) UpdateCameraMatrix();
}

void DWCamera::UpdateCameraMatrix() {
  const Engine::Vec2 screen = Engine::Scene::Current().ViewSize();
  lastScreen = screen;
  if (screen.x <= 0 || screen.y <= 0 || AssetResolution.x <= 0) return;
  scale = screen.x / AssetResolution.x * 0.9f;
  resolution = screen / scale;
  if (table) table->SetLocalScale(scale);
}

void DWCameraAnchor::Describe(Core::TypeTable<DWCameraAnchor>& type) {
  type.Base<Engine::Component>()
      .Field("anchor", &DWCameraAnchor::anchor)
      .Field("offset", &DWCameraAnchor::offset)
      .Field("camera", &DWCameraAnchor::camera);
}

// The design's anchor points are measured from the lower-left corner; the scene's origin is in its middle.
void DWCameraAnchor::UpdateTransform() {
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

}  // namespace Games::DeucesWild
