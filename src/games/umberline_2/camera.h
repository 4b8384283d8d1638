// Umberline's camera rig, which moves between the reels, the pay board and the jackpot, and its paged
// paytable.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/widgets.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/paytable/views.h"
#include "slots/utils/text_field_wrapper.h"

namespace Qor::Slots::Umberline {

CORE_ENUM(CameraStates, Default, PayTable, Jackpot);

// A symbol's pay on the pay board.
struct PaytableViewSymbol {
  static void Describe(Core::TypeTable<PaytableViewSymbol>& type) {
    type.Field("Id", &PaytableViewSymbol::Id).Field("textField", &PaytableViewSymbol::textField);
  }

  std::string Id;
  TextFieldWrapper textField;
};

// The kit's paged paytable, which the handler turns back to its first page when the keypad returns. A symbol
// or one of its amounts listed twice, in the view or in the paytable's info, keeps it from opening.
class ULPaytableView final : public GameFeatures::Paytable::PaytableView {
 public:
  void ResetPaytBlePagePage() { ShowPage(0); }

 private:
  void Populate(const GameFeatures::Paytable::PaysBySymbol& info) override;
};

// Owns the camera's framings. The keypad and the toaster give way to the pay board and to the jackpot.
class PayTableHandler final : public Engine::Component {
 public:
  static constexpr char AudioID[] = "SFX_Paytable_Enter";

  static void Describe(Core::TypeTable<PayTableHandler>& type);
  void Init(GameFeatures::Paytable::IPaytablePM& pm,
            Audio::IAnimationDrivenAudioPlayerController& audioPlayer);

  void OnClickPayTableButton();
  void EnablePayTableCamAnimation();
  void EnableDefaultCamAnimation();
  void EnableDefaultCamAnimationFromJackpot();
  void EnableJackpotCamAnimation();
  void EnbaleAnimation(Engine::NameId hash);
  void ToggleKeypadToasterPayTable(bool enabled);
  void ToggleKeypadToaster(bool enabled);
  void EnableKeyPad();
  void OnClickCloseButton() {}

  CameraStates camStates = CameraStates::Default;

  Core::Ref<Engine::Button> payTableButton;
  Core::Ref<Engine::Button> payTableCloseButton;
  std::vector<PaytableViewSymbol> paytableViewSymbols;
  Core::Ref<Engine::Animator> animator;
  std::string defaultCamPos;
  std::string payTableCamPos;
  std::string jackpotCamPos;
  std::string showStr;
  Core::Ref<Engine::Node> keypadObject;
  Core::Ref<Engine::Node> toasterObject;
  Core::Ref<Engine::Node> payTableCloseObject;

 private:
  void OnStart() override;
  void FillPays();

  Core::Ref<GameFeatures::Paytable::IPaytablePM> pm;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<Engine::Animator> toasterAnimator;
  Core::Ref<ULPaytableView> _paytableView;
  bool paysFilled = false;
};

void RegisterCamera(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::Umberline
