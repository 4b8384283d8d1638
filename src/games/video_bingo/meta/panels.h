// What the meta games' screens share: small guards around the parts that a screen's content may leave out,
// and the level reward dialog, which shows a level's payout as "<award> Coins" until its button closes it.
// A game derives its own reward view and mediator from these and names its closed signal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/screens/dialog_bases.h"

namespace com::qorgames::videobingo {
class CommonGameObjectRefs;
class DialogManager;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta {

class MetaGameObjectRefs;

namespace parts {

template <class T>
void Show(const Core::Ref<T>& part, bool shown) {
  if constexpr (std::is_same_v<T, Engine::Node>) {
    if (part) part->SetActive(shown);
  } else {
    if (part) part->GetNode().SetActive(shown);
  }
}

inline void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// A count against what it needs, as "3/5".
std::string Ratio(std::int64_t count, std::int64_t required);
// Shows the sprite in the image, where the screen has the image.
void SetSprite(const Core::Ref<Engine::Image>& image, const Engine::Sprite& sprite);
// A basket of a level: its count against what it needs, capped there, and its check mark once it is full.
// The count shown, or none where the basket has no text to show it in.
std::optional<std::int32_t> ShowBasket(const Core::Ref<Engine::Label>& text,
                                       const Core::Ref<Engine::Node>& checkmark, std::int32_t count,
                                       std::int32_t required);
// The offer of a move: while it is offered, the hint to make it and a usable button; otherwise the hint to
// get more and the button shut.
void ShowOffer(const Core::Ref<Engine::Node>& make, const Core::Ref<Engine::Node>& getMore,
               const Core::Ref<Engine::Button>& button, bool offered);
// Neither hint, and the button shut: a move is under way or the level is over.
void WithdrawOffer(const Core::Ref<Engine::Node>& make, const Core::Ref<Engine::Node>& getMore,
                   const Core::Ref<Engine::Button>& button);
// The first "{0}" of the text replaced.
std::string Fill(std::string text, const std::string& value);
// Thousands separators and no decimals; a negative amount shows as 0.
std::string Amount(std::int64_t amount);
void PlaySound(CommonGameObjectRefs* refs, const std::string& name, bool loop = false);
void StopSound(CommonGameObjectRefs* refs, const std::string& name);
// The way back to bingo and the help button, made usable or not together.
void SetSharedButtonsInteractable(const MetaGameObjectRefs* refs, bool interactable);
// While a completion plays the way back to bingo is hidden and the help button unusable; once the map has its
// reply both come back.
void ShowSharedButtons(const MetaGameObjectRefs* refs, bool shown);
// Draws the node and its children over a board and its characters, on the layer of the screen's panels, at
// the order given.
void OnPanelLayer(Engine::Node& node, int order = 4);
// Where a point of the world lies for the node's parent: a board may scroll while a character on it moves,
// and carries it along.
Engine::Vec3 InParentOf(const Engine::Node& node, Engine::Vec3 world);

}  // namespace parts

// A level's payout, for the level reward dialog.
struct MetaLevelRewardVO : DialogVO {
  MetaLevelRewardVO(std::int32_t levelId, std::int64_t levelAward)
      : LevelId(levelId), LevelAward(levelAward) {}
  std::int32_t LevelId = 0;
  std::int64_t LevelAward = 0;
};

class LevelRewardDialogView : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<LevelRewardDialogView>& type);
  void SetAward(std::int64_t award);

  Core::Ref<Engine::Label> TxtReward;
  Core::Ref<Engine::Button> BtnClose;
};

// Hides its view at start, writes the award of the dialog's record as it shows, asks the dialog manager to
// close it on its button, and raises the game's closed signal once it has hidden.
class LevelRewardDialogMediator : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<LevelRewardDialogMediator>& type) { type.Base<VBSceneMediator>(); }
  void OnInit() override;
  void Cleanup() override;
  void OnShow() override;
  void OnHide() override;

 protected:
  // `cleanupError` opens the report of a failed clean-up.
  void Keep(LevelRewardDialogView& view, injection::Signal<>& closed, DialogManager* dialogManager,
            std::string cleanupError);

 private:
  void OnClose();

  LevelRewardDialogView* reward = nullptr;
  Core::Ref<injection::Signal<>> closed;
  DialogManager* dialogManager = nullptr;
  std::string cleanupError;
};

}  // namespace com::qorgames::videobingo::meta
