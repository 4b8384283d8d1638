/*
 * Describes the machine's buttons and camera parts to the type table and handles a press on a
 * pay-table row. Most classes here only name a shared base, the camera and its anchor adding one
 * field each. A row's press passes the dialog check in OnPress, gets its text from ArgumentOf and
 * goes out as a broadcast.
 */
#include "games/deuces_wild/buttons.h"

#include "core/type_table.h"
#include "engine/scene/node.h"
#include "games/shared/messenger.h"

namespace Games::DeucesWild {

void DWButton::Describe(Core::TypeTable<DWButton>& type) {
  type.Base<PokerCommandButton>();
}

void DwQORPokerButton::Describe(Core::TypeTable<DwQORPokerButton>& type) {
  type.Base<PokerReferenceButton>();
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
  // Relies on the enum's order: the card values must stay last, since anything from
  // CARD_1_SELECTED on sends empty text.
  if (eventType >= DWEventType::CARD_1_SELECTED) return {};
  return std::string(Core::EnumName(eventType));
}

void DWMessageButton::OnPress() {
  // Without a screen model the press goes through unchecked.
  if (_screenModel != nullptr && _screenModel->ModalState()) return;
  Shared::Messenger::Broadcast("DWEvent", ArgumentOf(eventType), Shared::MessengerMode::DontRequireListener);
}

void DwPokerCardButton::Describe(Core::TypeTable<DwPokerCardButton>& type) {
  type.Base<PokerCardButton>();
}

void DWCamera::Describe(Core::TypeTable<DWCamera>& type) {
  type.Base<Shared::PixelCamera>().Field("AssetResolution", &DWCamera::AssetResolution);
}

void DWCameraAnchor::Describe(Core::TypeTable<DWCameraAnchor>& type) {
  type.Base<Shared::PixelCameraAnchor>().Field("camera", &DWCameraAnchor::camera);
}

}  // namespace Games::DeucesWild
