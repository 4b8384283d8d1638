#include "games/video_bingo/meta/zombies/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/animation/tweens.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo::meta::shooter {
namespace {

using Constants = MetagameShooterConstants;

std::optional<Engine::Vec2> LocalOf(const Engine::Node& node, glm::vec2 screen) {
  return Engine::Input::Current().GetRenderer().ScreenToLocal(node, screen);
}

std::string Replace(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

Engine::Label* FirstLabel(Engine::Node& node) {
  if (auto* label = node.Get<Engine::Label>()) return label;
  for (std::int32_t i = 0; i < node.ChildCount(); ++i) {
    if (auto* label = FirstLabel(node.Child(i))) return label;
  }
  return nullptr;
}

}  // namespace

std::string PoolIdOf(ZombieType type) {
  static const char* const names[] = {"none", "normal", "speed", "granny", "brute", "blink", "trap", "max"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : "";
}

// Reference cache

void MetagameShooterReferenceCache::Describe(Core::TypeTable<MetagameShooterReferenceCache>& type) {
  using Self = MetagameShooterReferenceCache;
  type.Base<Engine::Component>()
      .Field("textPopup", &Self::textPopup)
      .Field("squashTextPopup", &Self::squashTextPopup)
      .Field("hitFloatText", &Self::hitFloatText);
}

void MetagameShooterReferenceCache::Init() {
  templates.clear();
  templates[Constants::PREFAB_NOTIFY_TEXT] = textPopup.Get();
  templates[Constants::PREFAB_SQUASH_TEXT] = squashTextPopup.Get();
  templates[Constants::PREFAB_HIT_TEXT] = hitFloatText.Get();
}

const Engine::Template* MetagameShooterReferenceCache::GetTemplate(const std::string& name) const {
  const auto found = templates.find(name);
  if (found == templates.end() || found->second == nullptr) {
    VBLog::LogHandledException("[MetagameShooterReferenceCache]: no template " + name);
    return nullptr;
  }
  return found->second;
}

// A zombie

void ZombieView::Describe(Core::TypeTable<ZombieView>& type) {
  type.Base<Engine::Component>()
      .Field("skeleton", &ZombieView::skeleton)
      .Field("body", &ZombieView::body)
      .Field("healthText", &ZombieView::healthText)
      .Field("movement", &ZombieView::movement);
}

void ZombieView::Place(const ZombieOnStage& zombie, const ZombieData* data, float left, float right,
                       Leave leave) {
  spawnId = zombie.spawnId;
  kind = zombie.type;
  currentDirection = zombie.direction < 0 ? -1.f : 1.f;
  speed =
      static_cast<float>(data != nullptr ? data->moveSpeed : 1) * Constants::ZOMBIE_SPEED_MULTIPLIER * 100.f;
  leftX = std::min(left, right);
  rightX = std::max(left, right);
  alive = true;
  shown = true;
  paused = false;
  selfDestruct = std::move(leave);
  GetNode().SetLocalScale(Engine::Vec3(1));
  if (kind == ZombieType::TRAP) {
    timer = data != nullptr && data->disappearTimerInSec > 0
                ? static_cast<float>(data->disappearTimerInSec)
                : static_cast<float>(MetaUtility::RandDoubleInRange(Constants::TRAP_ZOMBIE_HIDE_TIME_MIN,
                                                                    Constants::TRAP_ZOMBIE_HIDE_TIME_MAX));
  } else if (kind == ZombieType::BLINK) {
    timer = static_cast<float>(MetaUtility::RandDoubleInRange(Constants::BLINK_ZOMBIE_STAY_TIME_MIN,
                                                              Constants::BLINK_ZOMBIE_STAY_TIME_MAX));
  }
  UpdateHealth(zombie.health);
  Face();
  if (skeleton) skeleton->SetAnimation("Walk", true);
}

void ZombieView::UpdateHealth(std::int32_t health) {
  if (healthText) healthText->text = std::string(static_cast<std::size_t>(std::max(health, 0)), '|');
  if (health > 0 && skeleton && skeleton->HasAnimation("Hit") && alive) {
    skeleton->SetAnimation("Hit", false);
  }
}

void ZombieView::PlayDeath(std::function<void()> done) {
  alive = false;
  if (skeleton && skeleton->HasAnimation("Die")) {
    skeleton->SetAnimation("Die", false);
    deathHandle.Cancel();
    deathHandle = skeleton->Completed.Add(this, [this, done] {
      deathHandle.Cancel();
      done();
    });
    return;
  }
  done();
}

void ZombieView::Face() {
  if (body) {
    Engine::Vec3 scale = body->LocalScale();
    scale.x = std::abs(scale.x) * (currentDirection < 0 ? -1.f : 1.f);
    body->SetLocalScale(scale);
  }
}

void ZombieView::OnUpdate() {
  if (!alive || paused) return;
  const float seconds = Core::Time().delta;
  if (skeleton && !skeleton->IsPlaying()) skeleton->SetAnimation("Walk", true);
  switch (kind) {
    case ZombieType::TRAP:
      timer -= seconds;
      if (timer <= 0 && selfDestruct) {
        alive = false;
        selfDestruct();
      }
      return;
    case ZombieType::BLINK:
      timer -= seconds;
      if (timer <= 0) {
        shown = !shown;
        GetNode().SetLocalScale(Engine::Vec3(shown ? 1.f : 0.01f));
        timer =
            static_cast<float>(shown ? MetaUtility::RandDoubleInRange(Constants::BLINK_ZOMBIE_STAY_TIME_MIN,
                                                                      Constants::BLINK_ZOMBIE_STAY_TIME_MAX)
                                     : MetaUtility::RandDoubleInRange(Constants::BLINK_ZOMBIE_HIDE_TIME_MIN,
                                                                      Constants::BLINK_ZOMBIE_HIDE_TIME_MAX));
      }
      return;
    default:
      break;
  }
  Engine::Vec3 position = GetNode().LocalPosition();
  position.x += currentDirection * speed * seconds;
  if (position.x >= rightX) {
    position.x = rightX;
    currentDirection = -1;
    Face();
  } else if (position.x <= leftX) {
    position.x = leftX;
    currentDirection = 1;
    Face();
  }
  GetNode().SetLocalPosition(position);
}

// A lane

void LaneView::Describe(Core::TypeTable<LaneView>& type) {
  type.Base<VBSceneView>()
      .Field("laneId", &LaneView::laneId)
      .Field("spawnPositions", &LaneView::spawnPositions)
      .Field("leftMarker", &LaneView::leftMarker)
      .Field("rightMarker", &LaneView::rightMarker);
}

bool LaneView::InitView() {
  VBSceneView::InitView();
  slots.assign(spawnPositions.size(), nullptr);
  return true;
}

std::int32_t LaneView::OccupiedCount() const {
  return static_cast<std::int32_t>(std::ranges::count_if(slots, [](const auto& slot) { return bool(slot); }));
}

std::int32_t LaneView::FirstFreeSlot() const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) return static_cast<std::int32_t>(i);
  }
  return -1;
}

std::vector<ZombieView*> LaneView::Zombies() const {
  std::vector<ZombieView*> zombies;
  for (const auto& slot : slots) zombies.push_back(slot ? slot->Get<ZombieView>() : nullptr);
  return zombies;
}

ZombieView* LaneView::ZombieAt(const SpawnId& spawnId) const {
  if (spawnId.laneId != laneId || spawnId.posId < 0 ||
      spawnId.posId >= static_cast<std::int32_t>(slots.size()))
    return nullptr;
  const auto& slot = slots[static_cast<std::size_t>(spawnId.posId)];
  return slot ? slot->Get<ZombieView>() : nullptr;
}

bool LaneView::Contains(glm::vec2 screen) const {
  const std::optional<Engine::Vec2> local = LocalOf(GetNode(), screen);
  return local && GetNode().LocalRect().Contains(*local);
}

void LaneMediator::Describe(Core::TypeTable<LaneMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&LaneMediator::Init);
}

void LaneMediator::Init(LaneView& view, MetagameZombieModel& newModel, MetagameAssets& newAssets,
                        SpawnZombie& spawn, KillZombie& kill, UpdateZombieHealth& health,
                        PlayZombieHitAnimation& hit, PlayMissAnimation& missed,
                        class OnLevelComplete& complete, VBAudioController* newAudio,
                        GameModel* newGameModel) {
  lane = &view;
  model = &newModel;
  assets = &newAssets;
  spawnZombie = &spawn;
  killZombie = &kill;
  updateHealth = &health;
  hitAnimation = &hit;
  missAnimation = &missed;
  levelComplete = &complete;
  audio = newAudio;
  gameModel = newGameModel;
}

void LaneMediator::OnInit() {
  VBSceneMediator::OnInit();
  lane->InitView();
  using Self = LaneMediator;
  spawnZombie->AddListener(this, &Self::OnSpawn);
  updateHealth->AddListener(this, &Self::OnHealth);
  hitAnimation->AddListener(this, &Self::OnHit);
  missAnimation->AddListener(this, &Self::OnMiss);
  levelComplete->AddListener(this, &Self::OnLevelCompleted);
}

void LaneMediator::Cleanup() {
  using Self = LaneMediator;
  if (spawnZombie) spawnZombie->RemoveListener(this, &Self::OnSpawn);
  if (updateHealth) updateHealth->RemoveListener(this, &Self::OnHealth);
  if (hitAnimation) hitAnimation->RemoveListener(this, &Self::OnHit);
  if (missAnimation) missAnimation->RemoveListener(this, &Self::OnMiss);
  if (levelComplete) levelComplete->RemoveListener(this, &Self::OnLevelCompleted);
  VBSceneMediator::Cleanup();
}

void LaneMediator::OnSpawn(ZombieOnStage zombie) {
  if (zombie.spawnId.laneId != lane->laneId) return;
  const auto pos = static_cast<std::size_t>(zombie.spawnId.posId);
  if (pos >= lane->slots.size() || !lane->spawnPositions[pos] || !assets->PooledAssets) return;
  if (lane->slots[pos]) Reclaim(*lane->slots[pos]);
  Engine::Node* instance = assets->PooledAssets->GetAvailableInstanceOf(PoolIdOf(zombie.type));
  auto* view = instance != nullptr ? instance->Get<ZombieView>() : nullptr;
  if (view == nullptr) return;
  instance->SetParent(&lane->GetNode());
  instance->SetLocalPosition(lane->spawnPositions[pos]->LocalPosition());
  lane->slots[pos] = instance;
  const float left = lane->leftMarker ? lane->leftMarker->LocalPosition().x : -400.f;
  const float right = lane->rightMarker ? lane->rightMarker->LocalPosition().x : 400.f;
  const SpawnId id = zombie.spawnId;
  view->Place(zombie, model->GetZombieOfType(zombie.type), left, right, [this, id] {
    if (killZombie) killZombie->Dispatch(id, true);
    if (ZombieView* left = lane->ZombieAt(id)) Reclaim(left->GetNode());
  });
}

void LaneMediator::OnHealth(SpawnId id, std::int32_t health) {
  ZombieView* zombie = lane->ZombieAt(id);
  if (zombie == nullptr) return;
  zombie->UpdateHealth(health);
  if (health > 0) return;
  Core::Ref<Engine::Node> node = &zombie->GetNode();
  lane->slots[static_cast<std::size_t>(id.posId)] = nullptr;
  zombie->PlayDeath([this, node] {
    if (node) Reclaim(*node);
  });
}

// The pool keeps its zombies: one that leaves the stage goes back to it, never destroyed, so that the pool
// never hands out an instance that is gone.
void LaneMediator::Reclaim(Engine::Node& zombie) {
  for (auto& slot : lane->slots) {
    if (slot.Get() == &zombie) slot = nullptr;
  }
  if (assets->PooledAssets) assets->PooledAssets->ReclaimInstance(zombie);
}

void LaneMediator::OnHit(ClickData click, std::int32_t award) {
  if (!click.spawnId || click.spawnId->laneId != lane->laneId) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  // The egg lands on the line that the lane's zombies walk, below the tap.
  Engine::Vec3 drop = LaneLocal(click.location);
  const auto pos = static_cast<std::size_t>(click.spawnId->posId);
  if (pos < lane->spawnPositions.size() && lane->spawnPositions[pos])
    drop.y = lane->spawnPositions[pos]->LocalPosition().y;
  const SpawnId id = *click.spawnId;
  DropPumpkin(drop, [this, id, drop, award] {
    CoroutineManager::StartCoroutine(ZombieGameMediator::ROUTINE_GROUP, HitEffects(id, drop, award));
  });
}

// Only the lane with id 1 shows a miss, so that it shows once, wherever the egg falls.
void LaneMediator::OnMiss(ClickData click) {
  if (lane->laneId != Constants::MISS_LANE_ID) return;
  if (audio != nullptr) audio->PlaySound("SFX_ZombieKill", false);
  const Engine::Vec3 drop = LaneLocal(click.location);
  DropPumpkin(drop,
              [this, drop] { ShowFloatText(drop, Constants::PUMPKIN_MISS_TEXT, Engine::Color{1, 0, 0, 1}); });
}

Engine::Vec3 LaneMediator::LaneLocal(glm::vec2 screen) const {
  return Engine::Vec3(LocalOf(lane->GetNode(), screen).value_or(Engine::Vec2(0)), 0);
}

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
  if (const auto top = LocalOf(lane->GetNode(), {0, Engine::ScreenSize().y})) from.y = top->y;
  pumpkin->SetLocalPosition(from);
  pumpkin->MoveToFront();
  Core::Ref<Engine::Node> egg = pumpkin;
  Engine::Tweens::MoveLocalY(*pumpkin, drop.y, Constants::PUMPKIN_MOVE_DURATION)
      .WithEase(Engine::Ease::Linear)
      .OnComplete({this, [this, egg, landed = std::move(landed)] {
                     if (egg && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*egg);
                     landed();
                   }});
  return pumpkin;
}

Core::Routine LaneMediator::HitEffects(SpawnId id, Engine::Vec3 drop, std::int32_t award) {
  Core::Ref<Engine::Node> paused;
  if (ZombieView* zombie = lane->ZombieAt(id)) {
    zombie->PauseMovements();
    paused = &zombie->GetNode();
  }
  ShowBlast(drop);
  co_await Core::Seconds(Constants::PUMPKIN_MOVE_DURATION);
  if (paused) {
    if (auto* zombie = paused->Get<ZombieView>()) zombie->ResumeMovements();
  }
  // No award text shows while the lanes opened by themselves after a round.
  const bool opened = gameModel == nullptr || gameModel->gameState == ENUM_GAME_STATE::META_GAME;
  if (award != Constants::DAMAGE_HIT && opened) {
    ShowFloatText(drop, award > 0 ? fmt::format("+{}", award) : std::to_string(award),
                  award > 0 ? Engine::Color{0, 1, 0, 1} : Engine::Color{1, 0, 0, 1});
  }
}

void LaneMediator::OnLevelCompleted() {
  for (const auto& slot : lane->slots) {
    if (slot) {
      if (auto* zombie = slot->Get<ZombieView>()) {
        Core::Ref<Engine::Node> node = slot;
        zombie->PlayDeath([this, node] {
          if (node) Reclaim(*node);
        });
      }
    }
  }
  std::ranges::fill(lane->slots, nullptr);
}

void LaneMediator::ShowBlast(Engine::Vec3 at) {
  if (!assets->PooledAssets) return;
  Engine::Node* blast = assets->PooledAssets->GetAvailableInstanceOf(Constants::PREFAB_PUMPKIN_BLAST);
  if (blast == nullptr) return;
  blast->SetParent(&lane->GetNode());
  blast->SetLocalScale(Engine::Vec3(1));
  blast->SetLocalPosition(at);
  blast->MoveToFront();
  if (auto* skeleton = blast->Get<Engine::Skeleton>())
    skeleton->SetAnimation(Constants::PUMPKIN_BLAST_ANIM_NAME, false);
  CoroutineManager::StartCoroutine(ZombieGameMediator::ROUTINE_GROUP, Blast(blast));
}

Core::Routine LaneMediator::Blast(Core::Ref<Engine::Node> blast) {
  co_await Core::Seconds(Constants::PUMPKIN_BLAST_ANIM_DURATION);
  if (blast && assets->PooledAssets) assets->PooledAssets->ReclaimInstance(*blast);
}

void LaneMediator::ShowFloatText(Engine::Vec3 at, const std::string& text, Engine::Color color) {
  const Engine::Template* floating =
      assets->References ? assets->References->GetTemplate(Constants::PREFAB_HIT_TEXT) : nullptr;
  if (floating == nullptr) return;
  Engine::Node& popup = Engine::Instantiate(floating->Build(), &lane->GetNode());
  popup.SetLocalPosition(at);
  if (Engine::Label* label = FirstLabel(popup)) {
    label->text = text;
    label->color = color;
  }
  CoroutineManager::StartCoroutine(ZombieGameMediator::ROUTINE_GROUP, FloatText(&popup));
}

Core::Routine LaneMediator::FloatText(Core::Ref<Engine::Node> popup) {
  co_await Core::Seconds(Constants::REWARD_DELAY_AFTER_ZOMBIE_KILL + 0.7f);
  if (popup) popup->Destroy();
}

// The level

void ZombieLevelView::Describe(Core::TypeTable<ZombieLevelView>& type) {
  type.Base<VBSceneView>().Field("lanes", &ZombieLevelView::lanes);
}

bool ZombieLevelView::InitView() {
  return VBSceneView::InitView();
}

void ZombieLevelView::Cleanup() {
  onFrame = nullptr;
  VBSceneView::Cleanup();
}

void ZombieLevelView::OnUpdate() {
  if (onFrame) onFrame(Core::Time().delta);
}

void ZombieLevelMediator::Describe(Core::TypeTable<ZombieLevelMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieLevelMediator::Init);
}

void ZombieLevelMediator::Init(ZombieLevelView& view, MetagameZombieModel& newModel,
                               CollectionsModel& newCollections, ShowZombieLevel& show, OnClickSignal& click,
                               KillZombie& kill, OnLevelReady& ready, OnLevelComplete& complete,
                               PumpkinShot& shot, OnPumpkinShotComplete& shotDone, SpawnZombie& spawn,
                               UpdateZombieHealth& health, OnZombieClick& zombieClicked,
                               PlayKillStreakAnimation& streak) {
  level = &view;
  model = &newModel;
  collections = &newCollections;
  showZombieLevel = &show;
  onClick = &click;
  killZombie = &kill;
  levelReady = &ready;
  levelComplete = &complete;
  pumpkinShot = &shot;
  shotComplete = &shotDone;
  spawnZombie = &spawn;
  updateHealth = &health;
  zombieClick = &zombieClicked;
  killStreak = &streak;
}

void ZombieLevelMediator::OnInit() {
  VBSceneMediator::OnInit();
  level->InitView();
  level->onFrame = [this](float seconds) { Step(seconds); };
  using Self = ZombieLevelMediator;
  showZombieLevel->AddListener(this, &Self::OnInitializeZombieLevel);
  onClick->AddListener(this, &Self::OnClick);
  killZombie->AddListener(this, &Self::OnKillZombie);
}

void ZombieLevelMediator::Cleanup() {
  try {
    using Self = ZombieLevelMediator;
    if (level != nullptr) level->onFrame = nullptr;
    if (showZombieLevel) showZombieLevel->RemoveListener(this, &Self::OnInitializeZombieLevel);
    if (onClick) onClick->RemoveListener(this, &Self::OnClick);
    if (killZombie) killZombie->RemoveListener(this, &Self::OnKillZombie);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Cleanup: Error", error));
  }
}

void ZombieLevelMediator::OnInitializeZombieLevel() {
  StopSpawnTimer();
  waveOver = false;
  if (!model->isMetaGameComplete()) {
    if (!model->zombiesOnStage.empty()) {
      for (const ZombieOnStage& zombie : model->zombiesOnStage) spawnZombie->Dispatch(zombie);
      if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
          !model->zombiesInQueue.empty())
        StartSpawnTimer();
    } else {
      for (std::int32_t i = 0; i < model->currentWave.maxSpawnCount; ++i) {
        if (!model->zombiesInQueue.empty()) AddZombieToStage();
      }
    }
    // A wave whose kills are already all in, as a save made between its end and its completion leaves it,
    // ends at once.
    if (model->currentWave.totalEnemiesToKill > 0 &&
        model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
      ResetLevel();
      waveOver = true;
      levelReady->Dispatch();
      levelComplete->Dispatch();
      return;
    }
  }
  levelReady->Dispatch();
}

void ZombieLevelMediator::AddZombieToStage() {
  const std::optional<SpawnId> slot = GetFreeSpawnPosition();
  // Without a free slot the zombie stays queued for a later spawn.
  if (!slot) return;
  const ZombieType type = model->GetNextInQueue();
  if (type == ZombieType::NONE) return;
  spawnZombie->Dispatch(model->AddZombieToStageList(type, *slot));
}

std::optional<SpawnId> ZombieLevelMediator::GetFreeSpawnPosition() const {
  for (std::int32_t n = 0; n <= 2; ++n) {
    for (const auto& lane : level->lanes) {
      if (!lane) continue;
      std::int32_t occupied = 0;
      for (const ZombieOnStage& zombie : model->zombiesOnStage)
        occupied += zombie.spawnId.laneId == lane->laneId;
      if (occupied != n) continue;
      for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(lane->spawnPositions.size()); ++pos) {
        const SpawnId id{.laneId = lane->laneId, .posId = pos};
        if (std::ranges::find(model->zombiesOnStage, id, &ZombieOnStage::spawnId) ==
            model->zombiesOnStage.end())
          return id;
      }
    }
  }
  return std::nullopt;
}

void ZombieLevelMediator::SpawnNextZombie() {
  if (!model->zombiesInQueue.empty()) AddZombieToStage();
}

void ZombieLevelMediator::StartSpawnTimer() {
  isSpawnTimerActive = true;
  elapsedTime = 0;
}

void ZombieLevelMediator::StopSpawnTimer() {
  isSpawnTimerActive = false;
  elapsedTime = 0;
}

void ZombieLevelMediator::Step(float seconds) {
  if (!isSpawnTimerActive) return;
  try {
    elapsedTime += seconds;
    if (elapsedTime <= static_cast<float>(model->currentWave.spawnIntervalInSec)) return;
    StopSpawnTimer();
    SpawnNextZombie();
    if (static_cast<std::int32_t>(model->zombiesOnStage.size()) < model->currentWave.maxSpawnCount &&
        !model->zombiesInQueue.empty() && !isSpawnTimerActive)
      StartSpawnTimer();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieLevelMediator]: Update: Error", error));
  }
}

void ZombieLevelMediator::OnClick(glm::vec2 position) {
  if (model->isMetaGameComplete() || waveOver) return;
  for (const auto& lane : level->lanes) {
    if (!lane) continue;
    for (ZombieView* zombie : lane->Zombies()) {
      if (zombie == nullptr || !zombie->IsAlive() || !zombie->IsShown()) continue;
      Engine::Node& target = zombie->body ? *zombie->body : zombie->GetNode();
      const std::optional<Engine::Vec2> local = LocalOf(target, position);
      if (!local || !target.LocalRect().Contains(*local)) continue;
      glm::vec2 drop = position;
      drop.x += zombie->currentDirection * MetagameShooterConstants::COLLECTIBLE_DROP_OFFSET;
      zombieClick->Dispatch(ClickData{.spawnId = zombie->GetSpawnId(), .location = drop});
      OnZombieClicked(zombie->GetSpawnId());
      return;
    }
  }
  pumpkinShot->Dispatch(std::nullopt);
  zombieClick->Dispatch(ClickData{.spawnId = std::nullopt, .location = position});
  OnZombieClicked(std::nullopt);
}

bool ZombieLevelMediator::DoesUserHaveEnoughCollectibles() const {
  return collections->GetCollectiblesCount() > 0;
}

void ZombieLevelMediator::OnZombieClicked(std::optional<SpawnId> id) {
  if (!DoesUserHaveEnoughCollectibles()) return;
  // A throw spends collectible 1 while there is one, and otherwise another that the player holds, so that
  // every throw costs one, whichever the rounds gave.
  std::int32_t spend = MetagameZombieModel::COLLECTIBLE_ID;
  if (collections->GetCollectiblesCountForId(spend) <= 0) {
    for (std::int32_t other = 1; other <= 64; ++other) {
      if (collections->GetCollectiblesCountForId(other) > 0) {
        spend = other;
        break;
      }
    }
  }
  collections->RemoveCollectible(spend, 1);
  if (id) {
    if (ZombieOnStage* zombie = model->GetZombieOnStage(*id)) {
      zombie->health -= 1;
      updateHealth->Dispatch(*id, zombie->health);
      const ZombieData* data = model->GetZombieOfType(zombie->type);
      if (data != nullptr && data->cancelSquashStreak) RewardKillStreak();
      if (zombie->health <= 0) {
        model->currentStreakCount += 1;
        if (model->currentStreakCount == model->maxKillStreakCount) RewardKillStreak();
        const ZombieOnStage killed = *zombie;
        OnZombieKilled(killed, false);
      }
    }
  } else {
    RewardKillStreak();
  }
  shotComplete->Dispatch();
}

void ZombieLevelMediator::RewardKillStreak() {
  if (const KillStreakData* award = model->GetKillStreakAward()) {
    model->UpdateKillStreakAward(*award);
    const auto& texts = MetagameShooterConstants::KILL_STREAK_FANFARE();
    if (const auto text = texts.find(award->killCount); text != texts.end())
      killStreak->Dispatch(Replace(text->second, std::to_string(award->award)));
  }
  model->currentStreakCount = 0;
}

void ZombieLevelMediator::OnZombieKilled(const ZombieOnStage& zombie, bool selfDestruct) {
  model->RemoveZombieOnStage(zombie.spawnId, selfDestruct);
  VBLog::LeaveBreadcrumb(fmt::format("zombiesKilledInWave = {}", model->zombiesKilledInWave));
  if (model->zombiesKilledInWave >= model->currentWave.totalEnemiesToKill) {
    ResetLevel();
    waveOver = true;
    levelComplete->Dispatch();
    return;
  }
  if (!model->zombiesInQueue.empty() && !isSpawnTimerActive) StartSpawnTimer();
}

void ZombieLevelMediator::OnKillZombie(SpawnId id, bool selfDestruct) {
  if (!selfDestruct) return;
  if (const ZombieOnStage* zombie = model->GetZombieOnStage(id)) {
    const ZombieOnStage left = *zombie;
    OnZombieKilled(left, true);
  }
}

void ZombieLevelMediator::ResetLevel() {
  StopSpawnTimer();
  model->zombiesOnStage.clear();
  model->zombiesInQueue.clear();
}

// The game screen

void ZombieGameView::Describe(Core::TypeTable<ZombieGameView>& type) {
  type.Base<VBSceneView>()
      .Field("_assets", &ZombieGameView::_assets)
      .Field("_pooledObjects", &ZombieGameView::_pooledObjects)
      .Field("pumpkinCount", &ZombieGameView::pumpkinCount)
      .Field("killCounter", &ZombieGameView::killCounter)
      .Field("killCount", &ZombieGameView::killCount)
      .Field("killSlider", &ZombieGameView::killSlider);
}

bool ZombieGameView::InitView() {
  return VBSceneView::InitView();
}

void ZombieGameView::UpdatePumpkinCount(std::int32_t count) {
  if (pumpkinCount) pumpkinCount->text = std::to_string(count);
}

void ZombieGameView::UpdateZombieCount(std::int32_t count, std::int32_t total) {
  if (killCount) killCount->text = fmt::format("{}/{}", count, total);
  // Without a total the slider stands empty.
  if (killSlider)
    killSlider->fillAmount =
        total > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(total), 0.f, 1.f) : 0.f;
}

void ZombieGameMediator::Describe(Core::TypeTable<ZombieGameMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ZombieGameMediator::Init);
}

void ZombieGameMediator::Init(ZombieGameView& view, MetagameZombieModel& newModel,
                              CollectionsModel& newCollections, MetagameAssets& newAssets,
                              class OnLevelReady& ready, class OnPumpkinShotComplete& shotDone,
                              class OnLevelComplete& complete, PlayOutofAmmoAnimation& ammo,
                              PlayKillStreakAnimation& streak, LeaveMetagame& leave,
                              MetaNodeCompletionSignal& node, CommonGameObjectRefs* common) {
  game = &view;
  model = &newModel;
  collections = &newCollections;
  assets = &newAssets;
  levelReady = &ready;
  shotComplete = &shotDone;
  levelComplete = &complete;
  outOfAmmo = &ammo;
  killStreak = &streak;
  leaveMetagame = &leave;
  nodeCompletion = &node;
  commonGameObjectRefs = common;
}

void ZombieGameMediator::OnInit() {
  VBSceneMediator::OnInit();
  assets->References = game->_assets;
  if (game->_assets) game->_assets->Init();
  assets->PooledAssets = game->_pooledObjects;
  game->InitView();
  using Self = ZombieGameMediator;
  levelReady->AddListener(this, &Self::OnLevelReady);
  shotComplete->AddListener(this, &Self::OnPumpkinShotComplete);
  levelComplete->AddListener(this, &Self::OnWaveComplete);
  outOfAmmo->AddListener(this, &Self::OnOutofAmmo);
  killStreak->AddListener(this, &Self::OnKillStreakAward);
  leaveMetagame->AddListener(this, &Self::OnLeaveMetagameSignal);
}

void ZombieGameMediator::Cleanup() {
  try {
    CoroutineManager::StopAllCoroutines(ROUTINE_GROUP);
    using Self = ZombieGameMediator;
    if (levelReady) levelReady->RemoveListener(this, &Self::OnLevelReady);
    if (shotComplete) shotComplete->RemoveListener(this, &Self::OnPumpkinShotComplete);
    if (levelComplete) levelComplete->RemoveListener(this, &Self::OnWaveComplete);
    if (outOfAmmo) outOfAmmo->RemoveListener(this, &Self::OnOutofAmmo);
    if (killStreak) killStreak->RemoveListener(this, &Self::OnKillStreakAward);
    if (leaveMetagame) leaveMetagame->RemoveListener(this, &Self::OnLeaveMetagameSignal);
    VBSceneMediator::Cleanup();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ZombieGameMediator]: Cleanup: Error", error));
  }
}

VBAudioController* ZombieGameMediator::Audio() const {
  return commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
}

void ZombieGameMediator::OnLevelReady() {
  if (game->killCounter) game->killCounter->SetActive(!model->IsLastMileStone(model->CurrentLevel()));
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  if (model->resultVO != nullptr) {
    const ProgressData& total = model->resultVO->metaGameWins.totalProgress;
    game->UpdateZombieCount(total.completed, total.required);
  }
  if (model->isMetaGameComplete()) ShowMetaGameCompletePopup();
}

void ZombieGameMediator::OnPumpkinShotComplete() {
  game->UpdatePumpkinCount(collections->GetCollectiblesCount());
  const std::int32_t required =
      model->resultVO != nullptr ? model->resultVO->metaGameWins.totalProgress.required : 0;
  game->UpdateZombieCount(model->totalZombiesKilled, required);
}

void ZombieGameMediator::OnOutofAmmo() {
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::OUT_OF_AMMO_TEXT, Engine::Vec3(0), 1);
}

void ZombieGameMediator::OnKillStreakAward(std::string awardText) {
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_KillStreak", false);
  ShowTextPopup(MetagameShooterConstants::PREFAB_SQUASH_TEXT, awardText, Engine::Vec3(0), 2);
}

void ZombieGameMediator::OnWaveComplete() {
  ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT, MetagameShooterConstants::WAVE_COMPLETE_TEXT,
                Engine::Vec3(0, MetagameShooterConstants::WAVE_COMPLETE_POS_Y, 0), 1.5f);
  CoroutineManager::StartCoroutine(ROUTINE_GROUP, WaveCompleteRoutine());
}

Core::Routine ZombieGameMediator::WaveCompleteRoutine() {
  co_await Core::Seconds(1);
  nodeCompletion->Dispatch();
}

void ZombieGameMediator::OnLeaveMetagameSignal() {
  if (_lastNotificationObj) _lastNotificationObj->Destroy();
  _lastNotificationObj = nullptr;
  if (VBAudioController* audio = Audio()) audio->PlaySound("SFX_TlcOpenClose", false);
}

void ZombieGameMediator::ShowMetaGameCompletePopup() {
  if (_lastNotificationObj) return;
  _lastNotificationObj = ShowTextPopup(MetagameShooterConstants::PREFAB_NOTIFY_TEXT,
                                       MetagameShooterConstants::METAGAME_COMPLETE_TEXT, Engine::Vec3(0), -1);
}

Engine::Node* ZombieGameMediator::ShowTextPopup(const std::string& name, const std::string& message,
                                                Engine::Vec3 offset, float destroyTimer) {
  const Engine::Template* popupTemplate =
      assets->References ? assets->References->GetTemplate(name) : nullptr;
  if (popupTemplate == nullptr) return nullptr;
  Engine::Node& popup = Engine::Instantiate(popupTemplate->Build(), &game->GetNode());
  popup.SetLocalScale(Engine::Vec3(1));
  popup.SetLocalPosition(offset);
  if (Engine::Label* label = FirstLabel(popup)) label->text = message;
  if (destroyTimer != -1) CoroutineManager::StartCoroutine(ROUTINE_GROUP, DestroyAfter(&popup, destroyTimer));
  return &popup;
}

Core::Routine ZombieGameMediator::DestroyAfter(Core::Ref<Engine::Node> popup, float seconds) {
  co_await Core::Seconds(seconds);
  if (popup) popup->Destroy();
}

}  // namespace com::qorgames::videobingo::meta::shooter
