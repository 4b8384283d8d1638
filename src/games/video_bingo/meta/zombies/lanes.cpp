/*
 * Shows the zombies of one lane and the effects of throws at them. The signals reach each lane's
 * mediator, which acts only on those that carry its own lane id, apart from misses, which one
 * fixed lane shows, and a wave's end, which empties every lane. A spawn takes a zombie from the
 * pool into the slot of its position, and a kill or a wave's end frees that slot. A hit or miss
 * drops an egg first, and its blast or text follows only when the egg lands. Zombies, eggs and
 * blasts go back to the pool, while the floating texts are built and destroyed each time.
 */
#include "games/video_bingo/meta/zombies/views.h"

#include <fmt/format.h>

#include "engine/animation/tweens.h"
#include "engine/render/view.h"
#include "games/video_bingo/meta/zombies/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
using namespace screen;

// A lane

void LaneView::Describe(Core::TypeTable<LaneView>& type) {
  // The slots are not registered here, because InitView builds them from spawnPositions.
  type.Base<VBSceneView>()
      .Field("laneId", &LaneView::laneId)
      .Field("layerOrder", &LaneView::layerOrder)
      .Field("spawnPositions", &LaneView::spawnPositions)
      .Field("leftMarker", &LaneView::leftMarker)
      .Field("rightMarker", &LaneView::rightMarker);
}

bool LaneView::InitView() {
  VBSceneView::InitView();
  // One empty slot for each spawn position, so that a posId indexes both lists. Running this again
  // forgets the zombies that stand in the lane without giving them back to the pool.
  slots.assign(spawnPositions.size(), nullptr);
  return true;
}

std::int32_t LaneView::OccupiedCount() const {
  return static_cast<std::int32_t>(std::ranges::count_if(slots, [](const auto& slot) { return bool(slot); }));
}

// Gives the lowest free index, or -1 when the lane is full or has no slots.
std::int32_t LaneView::FirstFreeSlot() const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Keeps one entry for each slot, null where it is empty, so that an index here is also a posId.
// Callers have to test each entry.
std::vector<ZombieView*> LaneView::Zombies() const {
  std::vector<ZombieView*> zombies;
  for (const auto& slot : slots) zombies.push_back(slot ? slot->Get<ZombieView>() : nullptr);
  return zombies;
}

ZombieView* LaneView::ZombieAt(const SpawnId& spawnId) const {
  // An id of another lane gives null rather than this lane's zombie at the same position. The
  // range is tested before the index is used: with 3 slots, posId 3 gives null.
  if (spawnId.laneId != laneId || spawnId.posId < 0 ||
      spawnId.posId >= static_cast<std::int32_t>(slots.size()))
    return nullptr;
  const auto& slot = slots[static_cast<std::size_t>(spawnId.posId)];
  return slot ? slot->Get<ZombieView>() : nullptr;
}

// The point is first turned into the lane's own coordinates; a lane that is not drawn has none and
// so contains nothing.
bool LaneView::Contains(glm::vec2 screen) const {
  const std::optional<Engine::Vec2> local = LocalOf(GetNode(), screen);
  return local && GetNode().LocalRect().Contains(*local);
}

void LaneMediator::Describe(Core::TypeTable<LaneMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&LaneMediator::Init);
}

void LaneMediator::Init(LaneView& view, MetagameZombieModel& newModel, MetagameAssets& newAssets,
                        SpawnZombie& spawn, KillZombie& kill, PlayZombieHitAnimation& hit,
                        PlayMissAnimation& missed, class OnLevelComplete& complete,
                        VBAudioController* newAudio, GameModel* newGameModel) {
  lane = &view;
  model = &newModel;
  assets = &newAssets;
  spawnZombie = &spawn;
  killZombie = &kill;
  hitAnimation = &hit;
  missAnimation = &missed;
  levelComplete = &complete;
  // The audio and the game model may be null and are tested where they are used; the other
  // arguments are references.
  audio = newAudio;
  gameModel = newGameModel;
}

void LaneMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The slots are made before the spawn listener is added, since OnSpawn ignores a position beyond
  // the slots and the zombie would not show.
  lane->InitView();
  using Self = LaneMediator;
  spawnZombie->AddListener(this, &Self::OnSpawn);
  levelComplete->AddListener(this, &Self::OnLevelCompleted);
  hitAnimation->AddListener(this, &Self::OnHit);
  missAnimation->AddListener(this, &Self::OnMiss);
  killZombie->AddListener(this, &Self::OnKill);
}

void LaneMediator::Cleanup() {
  try {
    using Self = LaneMediator;
    // The routines use this mediator and its lane, so they stop before anything else is taken
    // down.
    CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
    // Each signal is tested because Init may not have run; an error is logged and does not leave
    // Cleanup.
    if (spawnZombie) spawnZombie->RemoveListener(this, &Self::OnSpawn);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelCompleted);
    if (hitAnimation) hitAnimation->RemoveListener(this, &Self::OnHit);
    if (missAnimation) missAnimation->RemoveListener(this, &Self::OnMiss);
    if (killZombie) killZombie->RemoveListener(this, &Self::OnKill);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[LaneMediator]: Cleanup: Error", error));
  }
}

void LaneMediator::OnSpawn(ZombieOnStage zombie) {
  if (zombie.spawnId.laneId != lane->laneId) return;
  // A negative posId becomes a huge number here, so the next line tests its sign and the upper
  // bound before pos is used as an index.
  const auto pos = static_cast<std::size_t>(zombie.spawnId.posId);
  if (zombie.spawnId.posId < 0 || pos >= lane->slots.size() || !lane->spawnPositions[pos]) return;
  // A slot holds one zombie, and a kind that the configuration lacks has nothing to walk with.
  if (lane->slots[pos] || model->GetZombieOfType(zombie.type) == nullptr || !assets->PooledAssets) return;
  Engine::Node* instance = assets->PooledAssets->GetAvailableInstanceOf(PoolIdOf(zombie.type));
  auto* view = instance != nullptr ? instance->Get<ZombieView>() : nullptr;
  if (view == nullptr) return;
  instance->SetParent(&*lane->spawnPositions[pos]);
  // A pooled instance may still carry the scale and offset of its last use. Both are relative to
  // the parent, so they are set after the new parent.
  instance->SetLocalScale(Engine::Vec3(1));
  instance->SetLocalPosition(Engine::Vec3(0));
  // Hidden graphics are included, or a part shown later would draw in the order of the lane that
  // used the instance before.
  for (auto* graphic : instance->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
    graphic->sortingLayer = Engine::SortLayer::Default;
    graphic->sortingOrder = lane->layerOrder;
  }
  lane->slots[pos] = instance;
  view->_Id = zombie.spawnId;
  view->_LeftEndMarker = lane->leftMarker;
  view->_RightEndMarker = lane->rightMarker;
  // A zombie taken from the pool has its mediator before it stands.
  view->ForceInitView();
  view->InitZombie();
}

// A zombie that is killed or leaves by itself frees its slot at once; its exit goes on by itself.
void LaneMediator::OnKill(SpawnId id, bool) {
  if (id.laneId != lane->laneId || id.posId < 0 || id.posId >= static_cast<std::int32_t>(lane->slots.size()))
    return;
  // Drops only the lane's reference; the node is neither moved nor given back to the pool here.
  lane->slots[static_cast<std::size_t>(id.posId)] = nullptr;
}

// The pool keeps its zombies: one still standing at a wave's end goes back to it at once, never destroyed,
// so that the pool never hands out an instance that is gone.
void LaneMediator::Retire(ZombieView& zombie) {
  // The mediator and the view are reset before the pool gets the node, so that it is handed out
  // again in a clean state.
  if (ZombieMediator* mediator = MediatorOf(zombie)) mediator->Reset();
  zombie.Reset();
  if (assets->PooledAssets) assets->PooledAssets->ReclaimInstance(zombie.GetNode());
}

void LaneMediator::OnHit(ClickData click, std::int32_t award) {
  if (!click.spawnId || click.spawnId->laneId != lane->laneId) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  Engine::Vec3 drop = LaneLocal(click.location);
  // The egg lands at a fixed height, so only the horizontal place of the click counts.
  drop.y = HIT_DROP_Y;
  // Copied, because the click is gone by the time the egg lands and the callback runs.
  const SpawnId id = *click.spawnId;
  DropPumpkin(drop, [this, id, drop, award] {
    CoroutineManager::StartCoroutine(ROUTINE_GROUP, HitEffects(id, drop, award));
  });
}

// Only the lane with id 1 shows a miss, so that it shows once, wherever the egg falls; its text always
// stands at the same height.
void LaneMediator::OnMiss(ClickData click) {
  if (lane->laneId != Constants::MISS_LANE_ID) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  const Engine::Vec3 drop = LaneLocal(click.location);
  DropPumpkin(drop, [this, drop] {
    ShowFloatText(Engine::Vec3(drop.x, Constants::PUMPKIN_MISS_POSITION_Y, drop.z),
                  Constants::PUMPKIN_MISS_TEXT, Engine::Color{1, 0, 0, 1});
  });
}

Engine::Vec3 LaneMediator::LaneLocal(glm::vec2 screen) const {
  // Where the lane is not drawn, the drop falls back to the lane's origin.
  return Engine::Vec3(LocalOf(lane->GetNode(), screen).value_or(Engine::Vec2(0)), 0);
}

// Calls landed once the egg has fallen, or before returning if the pool has no egg. A null result
// therefore means that the landing has already been handled.
Engine::Node* LaneMediator::DropPumpkin(Engine::Vec3 drop, std::function<void()> landed) {
  Engine::Node* pumpkin = assets->PooledAssets
                              ? assets->PooledAssets->GetAvailableInstanceOf(Constants::PREFAB_PUMPKIN)
                              : nullptr;
  // Without an egg to show, the throw still lands.
  if (pumpkin == nullptr) {
    landed();
    return nullptr;
  }
  pumpkin->SetParent(&lane->GetNode());
  pumpkin->SetLocalScale(Engine::Vec3(1));
  // It falls from the top edge of the screen, straight above the drop point.
  Engine::Vec3 from = drop;
  // If the lane is not drawn, the start stays at the drop point: the egg does not move, but landed
  // still waits for the full duration.
  if (const auto top = LocalOf(lane->GetNode(), {0, Engine::ScreenSize().y})) from.y = top->y;
  pumpkin->SetLocalPosition(from);
  pumpkin->MoveToFront();
  Core::Ref<Engine::Node> egg = pumpkin;
  Engine::Tweens::MoveLocalY(*pumpkin, drop.y, Constants::PUMPKIN_MOVE_DURATION)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this, egg, landed = std::move(landed)] {
                     // The egg goes back first, so the pool can already offer it again to whatever
                     // landed starts.
                     if (egg && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*egg);
                     landed();
                   }});
  return pumpkin;
}

// The arguments are taken by value because the routine outlives the call that starts it.
Core::Routine LaneMediator::HitEffects(SpawnId id, Engine::Vec3 drop, std::int32_t award) {
  Core::Ref<Engine::Node> paused;
  // Looked up at the landing, not at the throw. If the slot has been freed meanwhile, the blast
  // and the award still show, and no zombie is paused.
  if (ZombieView* zombie = lane->ZombieAt(id)) {
    if (ZombieMediator* mediator = MediatorOf(*zombie)) mediator->PauseMovements();
    // The node is kept as a reference across the wait, so that it can be tested afterwards instead
    // of trusting an old pointer.
    paused = &zombie->GetNode();
  }
  ShowBlast(drop);
  co_await Core::Seconds(Constants::REWARD_DELAY_AFTER_ZOMBIE_KILL);
  if (paused) {
    if (auto* zombie = paused->Get<ZombieView>()) {
      if (ZombieMediator* mediator = MediatorOf(*zombie)) mediator->ResumeMovements();
    }
  }
  // No award text shows while the lanes opened by themselves after a round.
  const bool opened = gameModel == nullptr || gameModel->gameState == ENUM_GAME_STATE::META_GAME;
  // DAMAGE_HIT marks a hit that shows no text. Otherwise an award of 25 shows "+25" in green and
  // one of -5 shows "-5" in red, the minus sign coming from the number itself.
  if (award != Constants::DAMAGE_HIT && opened) {
    ShowFloatText(drop, award > 0 ? fmt::format("+{}", award) : std::to_string(award),
                  award > 0 ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
  }
}

void LaneMediator::OnLevelCompleted() {
  for (auto& slot : lane->slots) {
    // The slot is emptied before the zombie is retired, so it is already free for anything the
    // retirement sets off. A zombie killed earlier has left its slot and is not touched here, so
    // its exit can finish.
    Core::Ref<Engine::Node> node = slot;
    slot = nullptr;
    if (node) {
      if (auto* zombie = node->Get<ZombieView>()) Retire(*zombie);
    }
  }
}

void LaneMediator::ShowBlast(Engine::Vec3 at) {
  if (!assets->PooledAssets) return;
  Engine::Node* blast = assets->PooledAssets->GetAvailableInstanceOf(Constants::PREFAB_PUMPKIN_BLAST);
  if (blast == nullptr) return;
  blast->SetParent(&lane->GetNode());
  blast->SetLocalScale(Engine::Vec3(1));
  blast->SetLocalPosition(at);
  blast->MoveToFront();
  // The blast draws 10 above the lane's zombies: in a lane of order 20 they have 20 and the blast
  // has 30.
  for (auto* graphic : blast->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include))
    graphic->sortingOrder = lane->layerOrder + 10;
  if (auto* skeleton = blast->Get<Engine::Skeleton>())
    skeleton->SetAnimation(Constants::PUMPKIN_BLAST_ANIM_NAME, false);
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, Blast(blast));
}

Core::Routine LaneMediator::Blast(Core::Ref<Engine::Node> blast) {
  // The wait is a constant and not the clip's real length, so a longer clip would be cut off when
  // the node goes back to the pool.
  co_await Core::Seconds(Constants::PUMPKIN_BLAST_ANIM_DURATION);
  if (blast && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*blast);
}

// Builds a new popup for each text, and FloatText destroys it at the end. A popup without a label
// still rises and is removed.
void LaneMediator::ShowFloatText(Engine::Vec3 at, const std::string& text, Engine::Color color) {
  if (!assets->References) return;
  const Engine::Template* floating = nullptr;
  try {
    floating = &assets->References->GetPrefabByName(Constants::PREFAB_HIT_TEXT);
  } catch (const LogException&) {
    return;  // reported by the cache
  }
  Engine::Node& popup = Engine::Instantiate(floating->Build(), &lane->GetNode());
  popup.SetLocalPosition(at);
  if (Engine::Label* label = FirstLabel(popup)) {
    label->text = text;
    label->color = color;
  }
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, FloatText(&popup));
}

// The text rises a unit as it fades, over its second.
Core::Routine LaneMediator::FloatText(Core::Ref<Engine::Node> popup) {
  constexpr float kSeconds = 1;
  if (popup) {
    Engine::Tweens::MoveLocalY(*popup, popup->LocalPosition().y + kPointsPerUnit, kSeconds);
    // InQuad starts slowly, so the text stays readable at first: halfway through, only a quarter
    // of the fade is done.
    Engine::Tweens::Fade(*popup, 0, kSeconds).WithEase(Engine::Ease::InQuad);
  }
  co_await Core::Seconds(kSeconds);
  if (popup) popup->Destroy();
}

}  // namespace com::qorgames::videobingo::meta::shooter
