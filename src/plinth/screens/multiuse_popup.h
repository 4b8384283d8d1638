/*
 * Declares the generic dialog view and the reconnect service built on the popup service. The view
 * is driven by a single parameter object: SetParams stores it, the private helpers lay out and
 * fill the parts from it, and the click handlers read their callbacks from it later.
 */
#pragma once

#include <cstdint>

#include "core/signal_bus.h"
#include "engine/render/canvas.h"
#include "engine/ui/input_field.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/popup_view.h"
#include "plinth/screens/reconnect_dialog.h"

namespace Plinth::ScreenManagement {

// One set of measures for the dialog's column; the view holds two and picks one by whether there
// is content.
struct PopupLayoutParams {
  static void Describe(Core::TypeTable<PopupLayoutParams>& type);

  std::int32_t LayoutGroupTopPadding = 0;
  Engine::Vec2 ParagraphSize;
};

// The generic dialog, which lays itself out from a MultiusePopUpParams. Every part but the canvas is
// optional.
class MultiusePopUpView final : public PopupScreenView {
 public:
  static void Describe(Core::TypeTable<MultiusePopUpView>& type);

  PopUpType Type() const { return params.Type; }
  // May be called after SetParams to change the kind of dialog; the texts are not written again.
  void SetType(PopUpType type);
  void SetParams(const std::any& paramsObject) override;
  void CleanButtons() override;
  void Close();

 private:
  void Init(Core::SignalBus& signalBus) { bus = signalBus; }
  void OnCreate() override;
  void OnDestroy() override;

  void MapBackButton();
  void ApplyContentLayout();
  void WriteTexts();
  void EmbedContent();
  // Null when the dialog has no input part or that part holds no field.
  Engine::InputField* Input() const;
  void OnClick(const std::string& buttonName, bool closes, Core::Action<> callback);
  void OnPositiveClick();

  Core::Ref<Core::SignalBus> bus;
  // SetParams uses it unchecked, so it must be assigned in the template.
  Core::Ref<Engine::Canvas> canvas;
  // Used when the dialog carries a content node; onlyTextLayout serves otherwise.
  PopupLayoutParams adLayout;
  PopupLayoutParams onlyTextLayout;
  Core::Ref<Engine::Node> contentGroup;
  Core::Ref<Engine::Node> popUpTitle;
  Core::Ref<Engine::Node> popUpTextArea;
  Core::Ref<Engine::Node> popUpInputText;
  Core::Ref<Engine::Node> popUpFootNote;
  Core::Ref<Engine::Node> gameObjectContainer;
  Core::Ref<Engine::Button> buttonNegative;
  Core::Ref<Engine::Button> buttonPositive;
  Core::Ref<Engine::Button> buttonSmall1;
  Core::Ref<Engine::Button> buttonSmall2;
  // Kept for the whole life of the view, because clicks, the closing signal and the Closed
  // callback all read it.
  MultiusePopUpParams params;
};

class ReconnectDialogService final : public Core::Object, public IReconnectDialogService {
 public:
  explicit ReconnectDialogService(IPopupService& popupService) : popupService(popupService) {}

  // The response and the message are not shown.
  void ShowReconnectDialog(Core::Action<> reconnectCallback, Core::Action<> cancelCallback = {},
                           const std::string& weftResponse = "", const std::string& message = "") override;

 private:
  // A plain reference, so the popup service must outlive this one.
  IPopupService& popupService;
};

}  // namespace Plinth::ScreenManagement
