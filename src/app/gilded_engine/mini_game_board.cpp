// The board's pieces that the machine screen's steps call by name.
#include "app/gilded_engine/gilded_engine_service.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/mini_game.h"
#include "app/gilded_engine/model.h"
#include "core/format.h"
#include "core/runtime.h"
#include "engine/animation/tweens.h"
#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Modules::GildedEngine {

// The lower line invites a tap only while the service allows a drop, and otherwise names the
// level. The number of tries is written in both cases.
void WhirlboxMiniGame::UpdateWhirlboxBallCounter() {
  if (WhirlboxChipCounterSubText) {
    WhirlboxChipCounterSubText->text =
        service->UserCanDrop() ? "TAP TO PLAY" : "Level " + std::to_string(model->MachineLevel());
  }
  if (WhirlboxChipCounterText)
    WhirlboxChipCounterText->text = "x" + std::to_string(service->NumberOfTriesLeft());
}

// Long amounts are cut, not rounded, to fit a narrow pocket: 2000 gives four stacked digits, 15999
// gives 1, 5, K, and 12000000 gives 1, 2, M.
std::string WhirlboxMiniGame::SlotText(std::int64_t amount) {
  const std::string digits = std::to_string(amount);
  // Every digit brings its own line break, so the unit lands on the last line.
  const auto stacked = [&](std::size_t count, const std::string& unit) {
    std::string text;
    for (std::size_t i = 0; i < count && i < digits.size(); ++i) text += std::string(1, digits[i]) + "\n";
    return text + unit;
  };
  if (amount <= 9'999) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) text += (i == 0 ? "" : "\n") + std::string(1, digits[i]);
    return text;
  }
  if (amount <= 999'999) return stacked(digits.size() - 3, "K");
  // One decimal stays on the first digit's line: 1500000 gives "1.5" above "M", while 2000000
  // gives "2" above "M".
  if (amount <= 9'999'999) {
    std::string text(1, digits[0]);
    text += amount % 1'000'000 != 0 ? "." + std::string(1, digits[1]) + "\n" : "\n";
    return text + "M";
  }
  return stacked(digits.size() - 6, "M");
}

void WhirlboxMiniGame::UpdateWhirlboxWinAmounts(bool fx) {
  Plinth::QorLog::LeaveBreadcrumbTrail("Gilded Engine slot amounts");
  const GildedEngineConfig& config = model->CurrentMachineConfig();
  for (std::size_t i = 0; i < slotRewards.size(); ++i) {
    // The pockets mirror around the middle one: pocket 4 takes reward 4, pocket 5 takes 3 and
    // pocket 8 takes 0. Reward 5 is therefore never written to a pocket here.
    const auto index = static_cast<std::size_t>(i <= 4 ? i : 8 - i);
    const std::int64_t amount = config.Rewards[index];
    if (i < slotsText.size() && slotsText[i]) slotsText[i]->text = SlotText(amount);
    // Must come before the new amount is stored, or no change would be seen. Going from level 3 to
    // 4 only reward 3 differs, 200 against 500, so pockets 3 and 5 burst.
    if (fx && slotRewards[i] != amount && i < slotsFx.size() && slotsFx[i]) slotsFx[i]->Spawn();
    slotRewards[i] = amount;
  }
  if (fx) Jukebox::Inst().PlaySFX("sfx_unlockGldn", 1);
}

void WhirlboxMiniGame::ShowPegs() {
  if (!Pegs) return;
  if (!pegsShown) {
    pegsShown = true;
    bumperHeads = std::make_shared<BumperHeads>();
    bumperHeads->reserve(64);
    // Handed over before it is filled; both sides hold the same list, so the heads added below
    // reach the playback too.
    if (playback) playback->bumperHeads = bumperHeads;
    for (const Core::Own<Engine::Node>& row : Pegs->Children()) {
      for (const Core::Own<Engine::Node>& marker : row->Children()) {
        if (!Peg || !PegGrp) continue;
        Engine::Node& peg = Peg->Instantiate(PegGrp.Get());
        // Position is used and not LocalPosition, because the marker and the peg have different
        // parents.
        peg.SetPosition(marker->Position());
        peg.SetActive(true);
        if (Engine::Node* head = peg.FindDescendant("bumperHead")) {
          if (auto* image = head->Get<Engine::Image>()) {
            bumperHeads->push_back({marker->Position(), Core::Ref<Engine::Image>(image)});
          }
        }
      }
    }
  }
  if (!PegGrp) return;
  // The pegs drop into place from a little above.
  const Engine::Vec3 rest = PegGrp->LocalPosition();
  PegGrp->SetLocalPosition(rest + Engine::Vec3(0, 40, 0));
  // The OutBack ease overshoots the resting place slightly before settling.
  Engine::Tweens::MoveLocal(*PegGrp, rest, 1).WithEase(Engine::Ease::OutBack);
}

void WhirlboxMiniGame::HidePegs() {
  if (!PegGrp) return;
  Engine::Tweens::Fade(*PegGrp, 0, 0.5f)
      .WithEase(Engine::Ease::InBack)
      .OnComplete({this, &WhirlboxMiniGame::DestroyPegs});
}

void WhirlboxMiniGame::DestroyPegs() {
  if (!PegGrp) return;
  PegGrp->DestroyChildren();
  // A fade of zero length makes the emptied group opaque again, since HidePegs left it at zero and
  // new children would be invisible.
  Engine::Tweens::Fade(*PegGrp, 1, 0);
}

void WhirlboxMiniGame::ShowBucket() {
  Plinth::QorLog::LeaveBreadcrumbTrail("Gilded Engine shows its bucket");
  if (!jackpotBucket || jackpotBucket->ActiveSelf()) return;
  jackpotBucket->SetActive(true);
  // Set before the tween so that the bucket grows from a fifth of its size.
  jackpotBucket->SetLocalScale(0.2f);
  // The spawner waits for the end of the growth, so its effect meets a full-sized bucket.
  Engine::Tweens::Scale(*jackpotBucket, Engine::Vec3(1), 0.75f)
      .WithEase(Engine::Ease::OutQuad)
      .OnComplete({this, [this] {
                     if (!levelUpJackpotSpawner) return;
                     if (auto* spawner = levelUpJackpotSpawner->Get<LVL::Spawner>()) spawner->Spawn();
                   }});
}

void WhirlboxMiniGame::UpdateXpBar(bool playSound) {
  if (model->HasReachedMaxLevel()) return ResetXpBar();
  float progress = model->LevelProgress();
  // A level that was just completed fills the bar instead of emptying it.
  if (progress == 0 && XpFx && XpFx->LocalPosition().y != 0) progress = 1;
  if (XpFx) {
    XpFx->SetActive(true);
    const Engine::Vec3 at = XpFx->LocalPosition();
    // Progress 0.5 sends the marker to 150.
    Engine::Tweens::MoveLocal(*XpFx, {at.x, xpMarkerRise * progress, at.z}, 1);
  }
  if (XpBar) {
    const Engine::Vec3 scale = XpBar->LocalScale();
    // The empty height is kept as a base and progress fills the rest: 0.5 gives 0.19 + 0.81 * 0.5
    // = 0.595.
    Engine::Tweens::Scale(*XpBar, {scale.x, xpBarEmpty + (1 - xpBarEmpty) * progress, scale.z}, 1);
  }
  if (playSound) Jukebox::Inst().PlaySFX("sfx_wbx_xp", 1);
}

void WhirlboxMiniGame::ResetXpBar() {
  if (XpBar) {
    const Engine::Vec3 scale = XpBar->LocalScale();
    Engine::Tweens::Scale(*XpBar, {scale.x, xpBarEmpty, scale.z}, 1);
  }
  if (XpFx) {
    const Engine::Vec3 at = XpFx->LocalPosition();
    Engine::Tweens::MoveLocal(*XpFx, {at.x, 0, at.z}, 1);
  }
}

void WhirlboxMiniGame::ToggleLevelLabel() {
  StopToggleLevelLabel();
  toggleLevelLabelCoro = StartRoutine(DoToggleLevelLabel());
}

// The routine is cancelled before the tween, so it cannot start another one afterwards.
void WhirlboxMiniGame::StopToggleLevelLabel() {
  toggleLevelLabelCoro.Cancel();
  if (MachineLevelText && MachineLevelText->HasNode()) Engine::Tweens::Cancel(MachineLevelText->GetNode());
}

Core::Routine WhirlboxMiniGame::DoToggleLevelLabel() {
  if (!MachineLevelText) co_return;
  Engine::Node& label = MachineLevelText->GetNode();
  // Read once before the first flip, so each stretch returns to the same size.
  const Engine::Vec3 scale = label.LocalScale();
  // The text changes while the label is squashed flat. The extra hundredth of a second lets the
  // squash finish first, and the stretch back runs on during the caller's next wait.
  const auto flip = [&, this](std::string text) -> Core::Routine {
    Engine::Tweens::Scale(label, {scale.x, 0.01f, scale.z}, scaleTime);
    co_await Core::Seconds(scaleTime + 0.01f);
    MachineLevelText->text = std::move(text);
    Engine::Tweens::Scale(label, scale, scaleTime);
  };
  // Checked once per round, so a round in progress finishes, about 8.6 seconds with the default
  // times.
  while (!WhirlboxStationAnim || !WhirlboxStationAnim->CurrentState().IsName("Idle")) {
    co_await Core::Seconds(showTime);
    // Right after a level-up the label still names the level just left: level 4 reads "Level 3"
    // while JustLeveledUp holds.
    const std::int32_t level = model->MachineLevel() - (model->JustLeveledUp() ? 1 : 0);
    co_await flip("Level " + std::to_string(level));
    co_await Core::Seconds(showTime);
    co_await flip("JACKPOT");
  }
}

void WhirlboxMiniGame::ShowWinnerBoard() {
  if (WhirlboxWinnerboardAnim && WhirlboxWinnerboardAnim->CurrentState().IsName("off")) {
    // Drops an earlier subscription so that the handler is not registered twice.
    StopWinnerBoard();
    WhirlboxWinnerboardAnim->SetTrigger("show");
    winnerBoardSubscription =
        service->LastJackpotWinnerUpdated.Add(this, &WhirlboxMiniGame::UpdateWinnerBoard);
    // The event reports later changes only, so the current winner is filled in at once.
    UpdateWinnerBoard();
    Jukebox::Inst().PlaySFX("sfx_wbx_machineArm", 1);
    return;
  }
  UpdateWinnerBoard();
}

// Seconds are dropped, so a win less than a minute old reads "0d 0h 0m ago".
std::string WhirlboxMiniGame::ElapsedText(Core::TimeSpan elapsed) {
  return Core::Format("{0}d {1}h {2}m ago", elapsed.Days(), elapsed.Hours(), elapsed.Minutes());
}

void WhirlboxMiniGame::UpdateWinnerBoard() {
  // With no winner known, the labels keep what they show.
  if (model->LastJackpotWinner.empty()) return;
  // Another player's name is shown as it is, never read as markup.
  if (PreviousWinnerNameText) {
    PreviousWinnerNameText->richText = false;
    PreviousWinnerNameText->text = model->LastJackpotWinner;
  }
  if (PreviousWinnerAmountText)
    PreviousWinnerAmountText->text = Plinth::Utils::FormattingTools::FormatCoins(model->LastJackpotReward);
  if (PreviousWinnerTimeText) {
    const Core::DateTime now = Core::UtcNow();
    // Both times must be in UTC before they are compared and subtracted.
    const Core::DateTime won = model->LastJackpotWinTime.ToUniversalTime();
    PreviousWinnerTimeText->text = won < now ? ElapsedText(now - won) : "";
  }
}

// The updates end in any state, but the slide out needs a board that is fully shown.
void WhirlboxMiniGame::HideWinnerBoard() {
  StopWinnerBoard();
  if (WhirlboxWinnerboardAnim && WhirlboxWinnerboardAnim->CurrentState().IsName("winnerBoard_idle")) {
    WhirlboxWinnerboardAnim->SetTrigger("hide");
    Jukebox::Inst().PlaySFX("sfx_wbx_machineArm", 1);
  }
}

void WhirlboxMiniGame::StopWinnerBoard() {
  winnerBoardSubscription.Cancel();
}

Engine::Vec2 WhirlboxMiniGame::BallViewportPosition() const {
  if (!WhirlboxBallObj) return {0.5f, 0.5f};
  const Engine::Vec3 at = WhirlboxBallObj->Position();
  if (MainCam) return Engine::Vec2(MainCam->WorldToViewport(at));
  // Without a camera the design's origin is the middle of the view: x of 0 gives 0.5, and a
  // quarter of the width gives 0.75.
  return {at.x / Engine::kDesignWidth + 0.5f, at.y / Engine::kDesignHeight + 0.5f};
}

}  // namespace Qor::Modules::GildedEngine
