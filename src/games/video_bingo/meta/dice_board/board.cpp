/*
 * Runs the dice board: lays out a level's tiles, walks the character from tile to tile after a
 * roll and plays the award where it lands. The layout mediator owns the walk and holds the
 * position in currentTile, a 1-based tile number that may be 0 just before a step onto tile 1. A
 * board must be loaded before a walk starts, since loading fills TileViews and the per-tile layout
 * data. On landing, the layout calls the tile view, whose signal hands control to the tile's own
 * mediator. That mediator reads the roll from the shared model and ends by dispatching either the
 * roll-complete signal or the level-info update.
 */
#include "games/video_bingo/meta/dice_board/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/type_registry.h"
#include "engine/render/graphic.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/dice_board/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::diceBoard {
using namespace screen;

// The board

void DiceBoardLayoutView::Describe(Core::TypeTable<DiceBoardLayoutView>& type) {
  type.Base<VBSceneView>()
      .Field("NPCAnim", &DiceBoardLayoutView::NPCAnim)
      .Field("BoardLevelObjects", &DiceBoardLayoutView::BoardLevelObjects);
}

bool DiceBoardLayoutView::InitView() {
  VBSceneView::InitView();
  try {
    // Inactive nodes are included so that tiles under levels that are switched off get initialised
    // too. An exception ends the loop, leaving the remaining views without Init, but the levels
    // are still hidden and the method still returns true.
    for (VBSceneView* view : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      if (view != this) view->Init();
    }
  } catch (const std::exception& error) {
    Core::LogError(std::string("[Exception][DiceBoardLayoutView]: ") + error.what());
  }
  HideLevelObjects();
  return true;
}

void DiceBoardLayoutView::HideLevelObjects() {
  for (const Core::Ref<Engine::Node>& level : BoardLevelObjects) Show(level, false);
}

// Takes a 1-based tile number: position 1 reads slot 0. Returns null for a number outside the
// board and also for a slot whose tile was not found at load, so callers check the result.
DiceBoardTileView* DiceBoardLayoutView::operator[](std::int32_t position) const {
  if (position < 1 || position > static_cast<std::int32_t>(TileViews.size())) return nullptr;
  return TileViews[static_cast<std::size_t>(position - 1)].Get();
}

void DiceBoardLayoutView::Cleanup() {
  try {
    TileViews.clear();
    NPCAnim = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLayoutView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

void DiceBoardLayoutMediator::Describe(Core::TypeTable<DiceBoardLayoutMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardLayoutMediator::Init);
}

void DiceBoardLayoutMediator::Init(DiceBoardLayoutView& view, MetaDiceBoardAssets& assets,
                                   MetaDiceBoardModel& model, OnLoadNewBoardSignal& load,
                                   ResetDiceBoardSignal& reset, StartNPCMovement& start,
                                   CommonGameObjectRefs* refs) {
  layout = &view;
  assetManager = &assets;
  diceBoardModel = &model;
  onLoadNewBoardSignal = &load;
  resetDiceBoardSignal = &reset;
  startNPCMovement = &start;
  commonGameObjectRefs = refs;
}

void DiceBoardLayoutMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Must come before a board is loaded: InitView switches every level object off, and
  // OnLoadNewBoard then switches on the one it needs.
  layout->InitView();
  using Self = DiceBoardLayoutMediator;
  onLoadNewBoardSignal->AddListener(this, &Self::OnLoadNewBoard);
  resetDiceBoardSignal->AddListener(this, &Self::OnResetBoard);
  startNPCMovement->AddListener(this, &Self::InitializeNPCPosition);
}

// The pointers are checked because they stay null until Init has run. The base Cleanup sits
// outside the try block so that it runs even when a step above it throws.
void DiceBoardLayoutMediator::Cleanup() {
  try {
    using Self = DiceBoardLayoutMediator;
    if (onLoadNewBoardSignal) onLoadNewBoardSignal->RemoveListener(this, &Self::OnLoadNewBoard);
    if (resetDiceBoardSignal) resetDiceBoardSignal->RemoveListener(this, &Self::OnResetBoard);
    if (startNPCMovement) startNPCMovement->RemoveListener(this, &Self::InitializeNPCPosition);
    // The celebration listener, the tween and the delayed routine all call back into this object,
    // so each is stopped here before the mediator goes away.
    celebrationDone.Cancel();
    RemoveTween();
    StopSound(commonGameObjectRefs, "SFX_Walking");
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardLayoutMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardLayoutMediator::OnLoadNewBoard() {
  layout->BoardId = diceBoardModel->GetBoardId(diceBoardModel->currentLevel);
  const auto index = static_cast<std::size_t>(layout->BoardId - 1);
  // Board ids start at 1, so id 1 uses slot 0. For id 0 the unsigned index wraps to a huge value,
  // but the first test already rejects it. A bad id throws before any level is switched on or any
  // tile list replaced.
  if (layout->BoardId < 1 || index >= layout->BoardLevelObjects.size() || !layout->BoardLevelObjects[index])
    throw std::out_of_range(fmt::format("The board has no level object {}.", layout->BoardId));
  Engine::Node& level = *layout->BoardLevelObjects[index];
  level.SetActive(true);
  std::vector<DiceBoardTileView*> found =
      level.GetAllInChildren<DiceBoardTileView>(Engine::Inactive::Include);
  layout->TileViews.clear();
  // Orders the tiles by TileID rather than by their place in the scene, so that slot k - 1 holds
  // tile k. With the ids 1, 2 and 4 there are three slots: tile 1, tile 2 and null; tile 4 is left
  // out because only ids up to the number found are looked up. Of two tiles with the same id, the
  // first found is used.
  for (std::int32_t k = 1; k <= static_cast<std::int32_t>(found.size()); ++k) {
    const auto tile = std::ranges::find(found, k, &DiceBoardTileView::TileID);
    layout->TileViews.emplace_back(tile != found.end() ? *tile : nullptr);
  }
  // Hides each item first, because the model's table may not name every tile; those it leaves out
  // stay without a picture. Positions in the table that have no tile view are skipped.
  for (const Core::Ref<DiceBoardTileView>& tile : layout->TileViews) {
    if (tile) tile->ResetItem();
  }
  for (const auto& [position, info] : diceBoardModel->currentTilesState) {
    if (DiceBoardTileView* tile = (*layout)[position]) tile->InitItem(info);
  }
  currentTile = diceBoardModel->currentLevelInfoState.startPosition;
  if (MetaDiceBoardAssetReferences* assets = assetManager->References.Get())
    metaGameDiceBoardTileData = assets->LoadTileDataByLayoutId(layout->BoardId);
  // Comes last because it reads currentTile, the tile views and the layout data set just above.
  SetCharacterStartPosition();
}

// Takes a 0-based index, so tile number t has its data at t - 1. An index out of range yields a
// shared default record, which lets callers go on without a check when the data is not loaded or
// is shorter than the board.
const DiceBoardTileData& DiceBoardLayoutMediator::LayoutTile(std::int32_t index) const {
  static const DiceBoardTileData kPlain;
  if (index < 0 || index >= static_cast<std::int32_t>(metaGameDiceBoardTileData.size())) return kPlain;
  return metaGameDiceBoardTileData[static_cast<std::size_t>(index)];
}

void DiceBoardLayoutMediator::SetCharacterStartPosition() {
  DiceBoardTileView* tile = (*layout)[currentTile];
  if (!layout->NPCAnim || tile == nullptr) return;
  Engine::Node& npc = layout->NPCAnim->GetNode();
  const DiceBoardTileData& data = LayoutTile(currentTile - 1);
  const Engine::Vec3 scale = npc.LocalScale();
  npc.SetLocalScale(Engine::Vec3(static_cast<float>(data.xScale), scale.y, scale.z));
  // The tile's position is converted into the space of the walker's parent, because the walker and
  // the tiles need not share a parent.
  npc.SetLocalPosition(InParentOf(npc, tile->GetNode().Position()));
  SetIdle(data.animType);
  tile->ShowItem(false);
}

// Turns a walking direction into the matching standing pose. Any other type leaves the current
// animation as it is.
void DiceBoardLayoutMediator::SetIdle(AnimType walk) {
  if (walk == AnimType::Back_Walk) PlayNpcCharacterAnimation(AnimType::Idle_Back);
  if (walk == AnimType::Front_Walk) PlayNpcCharacterAnimation(AnimType::Idle_Front);
}

// A request for the type already playing is ignored, so a walk across several tiles with the same
// direction keeps its loop running instead of restarting at each tile. The type is recorded even
// when there is no skeleton to play it.
void DiceBoardLayoutMediator::PlayNpcCharacterAnimation(AnimType type) {
  if (type == layout->curAnimtype) return;
  layout->curAnimtype = type;
  Engine::Skeleton* npc = layout->NPCAnim.Get();
  if (npc == nullptr) return;
  npc->ClearAnimation();
  switch (type) {
    case AnimType::Back_Walk:
      npc->SetAnimation("back_walk", true);
      break;
    case AnimType::Front_Walk:
      npc->SetAnimation("front_walk", true);
      break;
    case AnimType::Celebration:
      celebrationDone.Cancel();
      // The animation is not looped, so its completion marks the end of the celebration. The name
      // is compared because the event reports other animations as well, and the listener removes
      // itself so that it acts once per celebration.
      celebrationDone = npc->Completed.Add(this, [this](const std::string& name) {
        if (name != "celebration") return;
        celebrationDone.Cancel();
        OnMovementComplete();
      });
      npc->SetAnimation("celebration", false);
      break;
    case AnimType::Idle_Back:
      npc->SetAnimation("Idle_Back", false);
      break;
    case AnimType::Idle_Front:
      npc->SetAnimation("Idle_Front", false);
      break;
    case AnimType::None:
      break;
  }
}

void DiceBoardLayoutMediator::RemoveTween() {
  if (tween) tween->Cancel();
  tween = nullptr;
}

// Brings back the item of the tile that the walker leaves, once he has had time to move off it.
// The tile is looked up after the wait, so if the board was reset meanwhile, the lookup returns
// null and nothing happens.
Core::Routine DiceBoardLayoutMediator::ShowItemAfter(std::int32_t position) {
  co_await Core::Seconds(Constants::WAIT_TIME_TO_SHOW_ITEM);
  if (DiceBoardTileView* tile = (*layout)[position]) tile->ShowItem(true);
}

void DiceBoardLayoutMediator::InitializeNPCPosition() {
  // Replaces the layout data read at load; while the assets are not available, the earlier data
  // stays in use.
  if (MetaDiceBoardAssetReferences* assets = assetManager->References.Get())
    metaGameDiceBoardTileData = assets->DiceBoardTileDataList();
  RemoveTween();
  // Has to precede the assignment to currentTile below: the routine takes its own copy of the
  // number of the tile being left.
  CoroutineManager::StartCoroutine(ROUTINES, ShowItemAfter(currentTile));
  const std::optional<DiceResult>& roll = diceBoardModel->currentDiceResult;
  const auto n = static_cast<std::int32_t>(layout->TileViews.size());
  // Without a roll the count of 0 makes OnCharacterMovement go straight to its landing branch, so
  // the tile's award step still runs and can report the roll as complete.
  if (!roll || n == 0) {
    diceTileMovementCount = 0;
    OnCharacterMovement();
    return;
  }
  // Tile n becomes 0 here, which stands for the place just before tile 1. A destination behind the
  // start means passing the end of the board, so one lap is added. With 20 tiles, a roll from 18
  // to 3 gives 23 - 18 = 5 steps: 19, 20, 1, 2, 3.
  destinationTile = roll->toPosition % n;
  currentTile = roll->fromPosition % n;
  if (destinationTile < currentTile) destinationTile += n;
  diceTileMovementCount = destinationTile - currentTile;
  OnCharacterMovement();
  PlaySound(commonGameObjectRefs, "SFX_Walking", true);
}

// Runs once at the start of a walk and again after each step. It uses up one step from the count
// and either starts the next move or, when the count falls below 0, handles the landing.
void DiceBoardLayoutMediator::OnCharacterMovement() {
  // The tween that led here has finished, so its pointer is dropped and a later RemoveTween cannot
  // cancel it.
  tween = nullptr;
  --diceTileMovementCount;
  const auto n = static_cast<std::int32_t>(layout->TileViews.size());
  if (diceTileMovementCount >= 0) {
    // Wraps only when another step remains. A walk that ends on the last tile therefore keeps
    // currentTile at n, and the landing code below finds that tile.
    if (currentTile >= n) currentTile = 0;
    StartCharacterMovement();
    return;
  }
  StopSound(commonGameObjectRefs, "SFX_Walking");
  RemoveTween();
  // The walk becomes a standing pose before prevAnimtype is saved. After Back_Walk, for example,
  // Idle_Back is saved, so the end of the celebration returns to standing and not to walking.
  SetIdle(layout->curAnimtype);
  if (LayoutTile(currentTile - 1).IsHousePresent) {
    layout->prevAnimtype = layout->curAnimtype;
    PlayNpcCharacterAnimation(AnimType::Celebration);
  } else {
    OnMovementComplete();
  }
  DiceBoardTileView* tile = (*layout)[currentTile];
  if (tile == nullptr) throw std::out_of_range(fmt::format("The board has no tile {}.", currentTile));
  // Only the picture is hidden. ItemInfo stays in place, and the award started on the next line
  // reads its type and count.
  tile->ShowItem(false);
  tile->ShowAwardAnim();
}

void DiceBoardLayoutMediator::StartCharacterMovement() {
  // Index currentTile is the data of the tile being walked to, number currentTile + 1, not of the
  // one being left. The step onto tile 1 uses the front walk whatever its data says.
  const DiceBoardTileData& data = LayoutTile(currentTile);
  PlayNpcCharacterAnimation(currentTile == 0 ? AnimType::Front_Walk : data.animType);
  DiceBoardTileView* tile = (*layout)[currentTile + 1];
  // Advanced before the move begins, so currentTile names the target while the tween runs. If that
  // tile or the walker is missing, the step is counted without a move; the falling count keeps
  // this recursion finite.
  ++currentTile;
  if (!layout->NPCAnim || tile == nullptr) {
    OnCharacterMovement();
    return;
  }
  Engine::Node& npc = layout->NPCAnim->GetNode();
  const Engine::Vec3 scale = npc.LocalScale();
  npc.SetLocalScale(Engine::Vec3(static_cast<float>(data.xScale), scale.y, scale.z));
  tween = &Engine::Tweens::MoveLocal(npc, InParentOf(npc, tile->GetNode().Position()),
                                     Constants::NPC_MOVEMENT_SPEED)
               .OnComplete({this, [this] { OnCharacterMovement(); }});
}

// After a celebration, returns to the pose saved on landing. On a tile without a house there is
// nothing to restore, and the current pose stays.
void DiceBoardLayoutMediator::OnMovementComplete() {
  RemoveTween();
  if (layout->curAnimtype == AnimType::Celebration) PlayNpcCharacterAnimation(layout->prevAnimtype);
}

// Emptying TileViews makes each lookup by position return null until the next board is loaded.
void DiceBoardLayoutMediator::OnResetBoard() {
  layout->HideLevelObjects();
  layout->TileViews.clear();
}

void DiceBoardLayoutMediator::ShowCelebrationEffect() {
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr || !layout->NPCAnim) return;
  assets->GetPrefabByName(Constants::PREFAB_CELEBRATE_PARTICLE).Instantiate(&layout->NPCAnim->GetNode());
}

// A tile

void DiceBoardTileView::Describe(Core::TypeTable<DiceBoardTileView>& type) {
  type.Base<VBSceneView>()
      .Field("TileID", &DiceBoardTileView::TileID)
      .Field("ItemImage", &DiceBoardTileView::ItemImage);
}

bool DiceBoardTileView::InitView() {
  VBSceneView::InitView();
  ResetItem();
  if (ItemImage) itemRect = ItemImage->GetNode().Size();
  return true;
}

void DiceBoardTileView::Cleanup() {
  try {
    ItemImage = nullptr;
  } catch (const std::exception& error) {
    LogCleanup("[DiceBoardTileView]: Cleanup: Error : ", error);
  }
  VBSceneView::Cleanup();
}

// ItemInfo is stored before the dispatch because the mediator's listener takes no argument and
// reads it from the view.
void DiceBoardTileView::InitItem(const BoardTileInfo& info) {
  ItemInfo = info;
  InitItemSignal->Dispatch();
}

// A NORMAL tile stays hidden even when asked to show, since it carries no item. ShowItemImage
// below skips this rule and follows its argument alone.
void DiceBoardTileView::ShowItem(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show && ItemInfo.GetType() != E_META_BOARD_TILE_TYPE::NORMAL);
}

void DiceBoardTileView::ShowItemImage(bool show) {
  if (ItemImage) ItemImage->GetNode().SetActive(show);
}

void DiceBoardTileView::ResetItem() {
  if (ItemImage) ItemImage->GetNode().SetActive(false);
}

void DiceBoardTileView::ShowAwardAnim() {
  ShowTileAwardSignal->Dispatch();
}

void DiceBoardTileView::SetItemSprite(const Engine::Sprite& sprite) {
  if (!ItemImage) return;
  parts::SetSprite(ItemImage, sprite);
  // The picture takes a third of the sprite's own size: a sprite of 300 by 150 is shown at 100 by
  // 50.
  ItemImage->GetNode().SetSize(sprite.Size() / 3.0f);
}

void DiceBoardTileMediator::Describe(Core::TypeTable<DiceBoardTileMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DiceBoardTileMediator::Init);
}

void DiceBoardTileMediator::Init(DiceBoardTileView& view, MetaDiceBoardAssets& assets,
                                 ResetDiceBoardSignal& reset, UpdateDiceLevelInfoSignal& update,
                                 MetaDiceBoardModel& model, OnRollCompleteSignal& rollComplete,
                                 DiceBoardObjectRefs* boardRefs, CommonGameObjectRefs* refs) {
  tile = &view;
  assetManager = &assets;
  resetDiceBoardSignal = &reset;
  updateDiceLevelInfoSignal = &update;
  diceBoardModel = &model;
  onRollCompleteSignal = &rollComplete;
  objectRefs = boardRefs;
  commonGameObjectRefs = refs;
}

void DiceBoardTileMediator::OnInit() {
  VBSceneMediator::OnInit();
  tile->InitView();
  using Self = DiceBoardTileMediator;
  // Has to be in place before a board is loaded: the view's InitItem only stores the data and
  // dispatches, and it is this listener that shows the item and picks its sprite.
  tile->InitItemSignal->AddListener(this, &Self::InitItem);
  resetDiceBoardSignal->AddListener(this, &Self::OnReset);
  tile->ShowTileAwardSignal->AddListener(this, &Self::ShowTileAward);
}

void DiceBoardTileMediator::Cleanup() {
  try {
    using Self = DiceBoardTileMediator;
    if (tile != nullptr) {
      tile->InitItemSignal->RemoveListener(this, &Self::InitItem);
      tile->ShowTileAwardSignal->RemoveListener(this, &Self::ShowTileAward);
    }
    if (resetDiceBoardSignal) resetDiceBoardSignal->RemoveListener(this, &Self::OnReset);
  } catch (const std::exception& error) {
    LogCleanup(" [DiceBoardTileMediator]: Cleanup: Error : ", error);
  }
  VBSceneMediator::Cleanup();
}

void DiceBoardTileMediator::InitItem() {
  const E_META_BOARD_TILE_TYPE type = tile->ItemInfo.GetType();
  // Called before the NORMAL test so that a normal tile is actively hidden.
  tile->ShowItem(true);
  if (type == E_META_BOARD_TILE_TYPE::NORMAL) return;
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr) return;
  tile->SetItemSprite(assets->GetItemSpriteByType(
      MetaDiceBoardModel::GetSpriteType(tile->ItemInfo.tileType, tile->ItemInfo.awardCount)));
}

void DiceBoardTileMediator::OnReset() {
  tile->ResetItem();
}

void DiceBoardTileMediator::RollComplete() {
  onRollCompleteSignal->Dispatch();
}

// Starts the award when the roll has one; otherwise the roll is complete at once.
void DiceBoardTileMediator::ShowTileAward() {
  const std::optional<DiceResult>& roll = diceBoardModel->currentDiceResult;
  if (roll && roll->GetAwardType() != E_META_TILE_AWARD_TYPE::NONE) {
    StartCoroutine(ShowAwardOnTile());
    return;
  }
  RollComplete();
}

// Chooses the award by the roll. Tokens float up as text and end the roll. Without an extra item,
// only the item award plays. An extra item beside a bucket or level award plays after it, and its
// text does not end the roll, because the item award already reports through the level-info
// update. An extra item alone ends the roll itself. ShowTileAward has checked that a roll exists,
// which the dereference below relies on.
Core::Routine DiceBoardTileMediator::ShowAwardOnTile() {
  const MetaDiceBoardModel& model = *diceBoardModel;
  if (model.currentDiceResult->GetAwardType() == E_META_TILE_AWARD_TYPE::TOKEN) {
    ShowTokenAward(tile->ItemInfo.awardCount);
  } else if (!model.HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    ShowItemAward();
  } else if (model.HasTokenAwardOfType(Award::BUCKET) || model.HasTokenAwardOfType(Award::LEVEL_COMPLETE)) {
    ShowItemAward();
    co_await Core::Seconds(0.5);
    ShowExtraItemReward(false);
  } else {
    ShowExtraItemReward(true);
  }
  co_await Core::NextFrame();
}

// With endsRoll set, the roll is completed by the text's callback, or at once when the assets are
// not available, so that the game does not wait for an effect that never starts.
void DiceBoardTileMediator::ShowAwardText(const std::string& prefab, const std::string& text, bool endsRoll) {
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  if (assets == nullptr) {
    if (endsRoll) RollComplete();
    return;
  }
  CoinAnimCallback done;
  if (endsRoll) done = {this, [this] { RollComplete(); }};
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(
          assets->GetPrefabByName(prefab), tile->GetNode(), text, Constants::ANIM_DURATION, done))
    OnPanelLayer(*award);
}

void DiceBoardTileMediator::ShowTokenAward(std::int32_t count) {
  // A count of 25 is shown as "+25".
  ShowAwardText(Constants::PREFAB_TOKEN_AWARD, "+" + std::to_string(count), true);
  PlaySound(commonGameObjectRefs, "SFX_Coins_Found");
}

void DiceBoardTileMediator::ShowItemAward() {
  const E_META_BOARD_TILE_TYPE type = tile->ItemInfo.GetType();
  const std::int32_t count = tile->ItemInfo.awardCount;
  MetaDiceBoardAssetReferences* assets = assetManager->References.Get();
  Engine::Node* bucket = objectRefs != nullptr ? objectRefs->GetBucketObjectForType(type) : nullptr;
  PlaySound(commonGameObjectRefs, count == 1 ? "SFX_Single_Candy_Found" : "SFX_Multiple_Candy_Found");
  // When nothing can fly, the level-info update is dispatched directly. Otherwise it is passed to
  // the flight as its callback, so the update is dispatched on either path.
  if (assets == nullptr || bucket == nullptr || count < 1) {
    updateDiceLevelInfoSignal->Dispatch();
    return;
  }
  const Engine::Template& candy = assets->GetPrefabByName(Constants::PREFAB_ITEM_AWARD);
  // Looked up by the type alone, unlike the tile's own picture, which also depends on the award
  // count; the count here sets how many candies fly.
  const Engine::Sprite& sprite =
      assets->GetItemSpriteByType(MetaDiceBoardModel::GetSpriteType(Core::EnumName(type)));
  // The candies rise from the tile itself: its item is hidden while the walker stands on it, and copies made
  // under a hidden item would fly unseen.
  CoinAnimator::ObjectRunnerWithFlyAnim(
      &candy, &tile->GetNode(), bucket, Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&sprite)),
      {this, [this] { updateDiceLevelInfoSignal->Dispatch(); }}, Constants::ANIM_DURATION, 0.1f, count);
}

// endsRoll tells whether this text is the last part of the award. If the model holds no extra
// item, no text is shown, but a roll waiting on it is still completed.
void DiceBoardTileMediator::ShowExtraItemReward(bool endsRoll) {
  if (!diceBoardModel->HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    if (endsRoll) RollComplete();
    return;
  }
  ShowAwardText(Constants::PREFAB_EXTRA_ITEM_AWARD,
                Fill(Constants::EXTRA_AWARD_TEXT,
                     parts::Amount(diceBoardModel->GetTokenAwardByType(Award::EXTRA_ITEM))),
                endsRoll);
  PlaySound(commonGameObjectRefs, "SFX_Extra_Item");
}

}  // namespace com::qorgames::videobingo::meta::diceBoard
