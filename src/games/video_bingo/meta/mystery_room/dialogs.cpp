/*
 * Runs the mystery rooms' spoken scripts, the first-time popups and the hint button. A signal asks
 * for a script, the asset references gather its lines into one shared list, and the dialog
 * mediator shows them one at a time, on a tap or by a timer. When the list ends or is skipped, the
 * box closes and a delayed signal reports which kind of script is over; the hint mediator uses
 * that to choose between the hint button and the collectible popup. The asset references must be
 * initialised before a lookup, and loading a script replaces the one before it.
 */
#include "games/video_bingo/meta/mystery_room/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/meta/mystery_room/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::mystery {
using namespace parts;

namespace {

// Logs before it throws, because NextLine swallows the exception for optional pictures and the log
// is then the only trace. The noreturn mark lets the getters end in this call without returning a
// value or reading a missing entry.
[[noreturn]] void Missing(const std::string& message) {
  VBLog::LogHandledException(LogException(message));
  throw std::out_of_range(message);
}

// Prefabs are looked up by the last part of their asset name: "Rooms/Hall/Door" becomes "Door",
// and a name without a slash stays whole. Two prefabs in different folders with the same last part
// therefore collide in Init.
std::string ShortName(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A second entry under the same key throws instead of being dropped, so contradictory art data
// shows itself at Init and not as a wrong picture later. A null value is accepted here; the
// getters treat it as missing.
template <class Map, class Key>
void AddUnique(Map& map, const Key& key, typename Map::mapped_type value, const char* what) {
  if (!map.emplace(key, value).second)
    throw std::invalid_argument(fmt::format("[MetaMysteryAssetReferences]: {} {} is given twice", what, key));
}

}  // namespace

// Art and scripts

void CharacterMap::Describe(Core::TypeTable<CharacterMap>& type) {
  // The strings are the names under which the fields are registered and are separate from the
  // member names, so renaming a member does not rename its field.
  type.Field("CharId", &CharacterMap::CharId)
      .Field("CharName", &CharacterMap::CharName)
      .Field("CharSprite", &CharacterMap::CharSprite);
}

void SpriteKeyMapping::Describe(Core::TypeTable<SpriteKeyMapping>& type) {
  type.Field("Key", &SpriteKeyMapping::Key).Field("Sprite", &SpriteKeyMapping::Sprite);
}

void RoomMap::Describe(Core::TypeTable<RoomMap>& type) {
  type.Field("RoomId", &RoomMap::RoomId)
      .Field("RoomName", &RoomMap::RoomName)
      .Field("RoomBGSprite", &RoomMap::RoomBGSprite)
      .Field("RoomSprites", &RoomMap::RoomSprites);
}

void FTUEMap::Describe(Core::TypeTable<FTUEMap>& type) {
  type.Field("FTUEId", &FTUEMap::FTUEId).Field("FTUESprite", &FTUEMap::FTUESprite);
}

void MetaMysterySpriteMapping::Describe(Core::TypeTable<MetaMysterySpriteMapping>& type) {
  type.Field("CharacterMap", &MetaMysterySpriteMapping::CharacterMap)
      .Field("RoomItemsMap", &MetaMysterySpriteMapping::RoomItemsMap)
      .Field("FTUESpriteMap", &MetaMysterySpriteMapping::FTUESpriteMap);
}

// Describes one spoken line: who speaks, the text, and which extras go with it. FtueId serves both
// the enlarged and the zoomed picture, so a line that asks for both gets the same sprite twice.
void MetaGameDialogInfo::Describe(Core::TypeTable<MetaGameDialogInfo>& type) {
  using Self = MetaGameDialogInfo;
  type.Field("CharacterId", &Self::CharacterId)
      .Field("Dialog", &Self::Dialog)
      .Field("FtueId", &Self::FtueId)
      .Field("canShowEnlargeItem", &Self::canShowEnlargeItem)
      .Field("canShowZoomItem", &Self::canShowZoomItem)
      .Field("canShowSkip", &Self::canShowSkip)
      .Field("canShowCollectible", &Self::canShowCollectible);
}

void MetaGameIntroOutroData::Describe(Core::TypeTable<MetaGameIntroOutroData>& type) {
  type.Field("levelId", &MetaGameIntroOutroData::levelId)
      .Field("introDialogInfo", &MetaGameIntroOutroData::introDialogInfo)
      .Field("outroDialogInfo", &MetaGameIntroOutroData::outroDialogInfo);
}

void MetaGameFTUEData::Describe(Core::TypeTable<MetaGameFTUEData>& type) {
  type.Field("levelId", &MetaGameFTUEData::levelId).Field("ftueData", &MetaGameFTUEData::ftueData);
}

// The enlarge flag belongs to the item and so holds for its whole script, whereas in other scripts
// each line has its own flag.
void RoomItemInfo::Describe(Core::TypeTable<RoomItemInfo>& type) {
  type.Field("canShowEnlargeItem", &RoomItemInfo::canShowEnlargeItem)
      .Field("ItemId", &RoomItemInfo::ItemId)
      .Field("roomDialogInfo", &RoomItemInfo::roomDialogInfo);
}

void MetaGameRoomData::Describe(Core::TypeTable<MetaGameRoomData>& type) {
  type.Field("roomId", &MetaGameRoomData::roomId).Field("roomData", &MetaGameRoomData::roomData);
}

void MetaGameMysteryDialogConfigScriptableObject::Describe(
    Core::TypeTable<MetaGameMysteryDialogConfigScriptableObject>& type) {
  using Self = MetaGameMysteryDialogConfigScriptableObject;
  type.Field("MetaScreenIntroOutroData", &Self::MetaScreenIntroOutroData)
      .Field("MetaGameFTUEData", &Self::MetaGameFTUEData)
      .Field("MetaGameRoomData", &Self::MetaGameRoomData);
}

void MetaMysteryAssetReferences::Describe(Core::TypeTable<MetaMysteryAssetReferences>& type) {
  using Self = MetaMysteryAssetReferences;
  type.Base<Engine::Component>()
      .Field("CollectibleSprite", &Self::CollectibleSprite)
      .Field("RoomPrefab", &Self::RoomPrefab)
      .Field("Prefabs", &Self::Prefabs)
      .Field("SpriteMapping", &Self::SpriteMapping)
      .Field("dialogConfigScriptableObject", &Self::dialogConfigScriptableObject);
}

// Builds the lookup maps from the public lists. The maps are emptied first, since AddUnique would
// otherwise reject the same entries when Init runs a second time.
void MetaMysteryAssetReferences::Init() {
  prefabs.clear();
  characters.clear();
  rooms.clear();
  ftue.clear();
  items.clear();
  for (const Core::Own<Engine::Template>& prefab : Prefabs) {
    // An empty slot in the list is passed over, because it has no asset name to use as a key.
    if (prefab) AddUnique(prefabs, ShortName(prefab->AssetName()), prefab.Get(), "Prefab");
  }
  for (const CharacterMap& character : SpriteMapping.CharacterMap)
    AddUnique(characters, character.CharId, character.CharSprite.Get(), "Character");
  for (const RoomMap& room : SpriteMapping.RoomItemsMap) {
    AddUnique(rooms, room.RoomId, room.RoomBGSprite.Get(), "Room");
    // Created even for a room without pictures. The reference stays valid through the loop, since
    // a std::map does not move its elements.
    std::map<std::int32_t, Engine::Sprite*>& pictures = items[room.RoomId];
    for (const SpriteKeyMapping& mapping : room.RoomSprites)
      AddUnique(pictures, mapping.Key, mapping.Sprite.Get(), "Room item");
  }
  for (const FTUEMap& picture : SpriteMapping.FTUESpriteMap)
    AddUnique(ftue, picture.FTUEId, picture.FTUESprite.Get(), "FTUE picture");
  // A script loaded earlier is dropped too, so the line list starts out empty.
  metaGameDialogData.clear();
}

// The pointer is tested as well as the key, so an entry without a template fails in the same way
// as an unknown name.
const Engine::Template& MetaMysteryAssetReferences::GetPrefabByName(const std::string& prefabName) const {
  const auto found = prefabs.find(prefabName);
  if (found == prefabs.end() || found->second == nullptr)
    Missing(fmt::format("[MetaMysteryAssetReferences]: Prefab with id {} could not be found", prefabName));
  return *found->second;
}

// Searches the list itself, as the character map holds sprites and no names. An unknown id gives
// an empty string and no exception, which is why NextLine can call this without a guard.
std::string MetaMysteryAssetReferences::GetCharacterNameById(std::int32_t charId) const {
  const auto found = std::ranges::find(SpriteMapping.CharacterMap, charId, &CharacterMap::CharId);
  return found != SpriteMapping.CharacterMap.end() ? found->CharName : std::string();
}

// Throws std::out_of_range for an unknown id or an empty sprite. NextLine turns that into a
// missing portrait and still shows the line.
Engine::Sprite& MetaMysteryAssetReferences::GetCharacterSpriteById(std::int32_t charId) const {
  const auto found = characters.find(charId);
  if (found == characters.end() || found->second == nullptr)
    Missing(
        fmt::format("[MetaMysteryAssetReferences]: Character Sprite with id {} could not be found", charId));
  return *found->second;
}

Engine::Sprite& MetaMysteryAssetReferences::GetRoomBGSprite(std::int32_t roomId) const {
  const auto found = rooms.find(roomId);
  if (found == rooms.end() || found->second == nullptr)
    Missing(
        fmt::format("[MetaMysteryAssetReferences]: Room BG Sprite for room {} could not be found", roomId));
  return *found->second;
}

Engine::Sprite& MetaMysteryAssetReferences::GetFTUESprite(std::int32_t ftueId) const {
  const auto found = ftue.find(ftueId);
  if (found == ftue.end() || found->second == nullptr)
    Missing(fmt::format("[MetaMysteryAssetReferences]: FTUE Sprite of id {} could not be found", ftueId));
  return *found->second;
}

// Looks up in two steps, room and then object, so equal object ids in different rooms do not
// clash. An unknown room, an unknown object and an empty sprite all end in the same report.
Engine::Sprite& MetaMysteryAssetReferences::GetRoomObjectById(std::int32_t roomId,
                                                              std::int32_t objectId) const {
  const auto room = items.find(roomId);
  if (room != items.end()) {
    const auto found = room->second.find(objectId);
    if (found != room->second.end() && found->second != nullptr) return *found->second;
  }
  Missing(fmt::format(
      "[MetaMysteryAssetReferences]: Room Object Sprite with id {} for room {} could not be found", objectId,
      roomId));
}

// Replaces the shared line list with the script for a level. If nothing matches, the list stays
// empty, and the mediator then finishes at once without showing a line.
void MetaMysteryAssetReferences::LoadMetaGameDialogDataByLevelID(std::int32_t levelId,
                                                                 MetaGameDialogType dialogType) {
  metaGameDialogData.clear();
  const MetaGameMysteryDialogConfigScriptableObject& scripts = dialogConfigScriptableObject;
  switch (dialogType) {
    case MetaGameDialogType::Ftue:
      // The first-time script does not depend on the level: the first entry is used whatever
      // levelId is.
      if (!scripts.MetaGameFTUEData.empty()) metaGameDialogData = scripts.MetaGameFTUEData.front().ftueData;
      break;
    case MetaGameDialogType::Intro:
    case MetaGameDialogType::Outro:
      // The loop does not stop at the first match, so several entries for one level are joined in
      // the order they are listed. Two entries with 3 and 2 lines give a script of 5.
      for (const MetaGameIntroOutroData& level : scripts.MetaScreenIntroOutroData) {
        if (level.levelId != levelId) continue;
        const auto& lines =
            dialogType == MetaGameDialogType::Intro ? level.introDialogInfo : level.outroDialogInfo;
        metaGameDialogData.insert(metaGameDialogData.end(), lines.begin(), lines.end());
      }
      break;
    // Selection feedback has no script per level; its lines come from LoadRoomDataByRoomIDLevelID.
    default:
      break;
  }
}

// The second argument is an item id, whatever the method's name suggests. Lines of matching
// entries are joined, while the enlarge flag is overwritten by each match, so the last one
// decides.
void MetaMysteryAssetReferences::LoadRoomDataByRoomIDLevelID(std::int32_t roomId, std::int32_t itemId) {
  metaGameDialogData.clear();
  for (const MetaGameRoomData& room : dialogConfigScriptableObject.MetaGameRoomData) {
    if (room.roomId != roomId) continue;
    for (const RoomItemInfo& info : room.roomData) {
      if (info.ItemId != itemId) continue;
      canShowEnlargeItem = info.canShowEnlargeItem;
      metaGameDialogData.insert(metaGameDialogData.end(), info.roomDialogInfo.begin(),
                                info.roomDialogInfo.end());
    }
  }
  // Written after the loops, because it copies the finished list. The ids are stored even without
  // a match, and NextLine reads them back to find the item's picture.
  roomData = RoomData{roomId, itemId, metaGameDialogData};
}

// A negative count turns into a huge unsigned index, so at() throws for it just as it does past
// the end. The reference holds until the next load replaces the list.
const MetaGameDialogInfo& MetaMysteryAssetReferences::GetMetaGameDialogDataByIndex(std::int32_t count) const {
  return metaGameDialogData.at(static_cast<std::size_t>(count));
}

// The maps go first because they hold bare pointers into Prefabs; clearing the owned templates
// before them would leave dangling entries for a while.
void MetaMysteryAssetReferences::OnDestroy() {
  prefabs.clear();
  characters.clear();
  rooms.clear();
  ftue.clear();
  items.clear();
  Prefabs.clear();
  RoomPrefab = nullptr;
}

// Dialog box

void MetaGameMysteryDialogView::Describe(Core::TypeTable<MetaGameMysteryDialogView>& type) {
  using Self = MetaGameMysteryDialogView;
  type.Base<VBSceneView>()
      .Field("ShowDialogOnTimerBasic", &Self::ShowDialogOnTimerBasic)
      .Field("detectivePanel", &Self::detectivePanel)
      .Field("suspectPanel", &Self::suspectPanel)
      .Field("detectiveName", &Self::detectiveName)
      .Field("detectiveDialog", &Self::detectiveDialog)
      .Field("detectiveImageHolder", &Self::detectiveImageHolder)
      .Field("suspectName", &Self::suspectName)
      .Field("suspectDialog", &Self::suspectDialog)
      .Field("suspectImageHolder", &Self::suspectImageHolder)
      .Field("itemImageHolder", &Self::itemImageHolder)
      .Field("itemSpriteHolder", &Self::itemSpriteHolder)
      .Field("collectibleSpriteHolder", &Self::collectibleSpriteHolder)
      .Field("ftueImageHolder", &Self::ftueImageHolder)
      .Field("ftueSpriteHolder", &Self::ftueSpriteHolder)
      .Field("DetectiveSkip", &Self::DetectiveSkip)
      .Field("SuspectSkip", &Self::SuspectSkip)
      .Field("TaptoContinue", &Self::TaptoContinue);
}

// The box starts hidden and empty, and appears when a mediator's handler calls ShowDialog.
bool MetaGameMysteryDialogView::InitView() {
  VBSceneView::InitView();
  HideDialog();
  return true;
}

void MetaGameMysteryDialogView::ShowDialog() {
  GetNode().SetActive(true);
}

// Empties the box before it is switched off, so the next script cannot flash the last line or
// picture when the box comes back.
void MetaGameMysteryDialogView::HideDialog() {
  ReseteDialogInfo();
  GetNode().SetActive(false);
}

// Clears both speakers' panels and switches off the two picture holders. The holders need this
// because SetDialogInfo only ever switches them on.
void MetaGameMysteryDialogView::ReseteDialogInfo() {
  SetText(detectiveName, "");
  SetText(detectiveDialog, "");
  SetText(suspectName, "");
  SetText(suspectDialog, "");
  SetSprite(detectiveImageHolder, nullptr);
  SetSprite(suspectImageHolder, nullptr);
  SetSprite(itemSpriteHolder, nullptr);
  SetSprite(collectibleSpriteHolder, nullptr);
  SetSprite(ftueSpriteHolder, nullptr);
  Show(itemImageHolder, false);
  Show(ftueImageHolder, false);
}

void MetaGameMysteryDialogView::ToggleDetectivePanel(bool toggle) {
  Show(detectivePanel, toggle);
}

void MetaGameMysteryDialogView::ToggleSuspectPanel(bool toggle) {
  Show(suspectPanel, toggle);
}

// Shows one line from scratch. A null picture means that the line has none, and its holder then
// stays as the reset left it.
void MetaGameMysteryDialogView::SetDialogInfo(const std::string& detective, std::int32_t speakerId,
                                              const std::string& speakerName, std::string line,
                                              Engine::Sprite* portrait, Engine::Sprite* large,
                                              Engine::Sprite* collectible, bool canSkip,
                                              Engine::Sprite* zoomed) {
  // Has to come first: it removes what the previous line showed, such as an item picture the new
  // line does not have.
  ReseteDialogInfo();
  // An empty name falls back to the default, both in the replaced text and as the detective's
  // shown name.
  const std::string shownName = detective.empty() ? MetaMysteryConstants::DEFAULT_CHARACTER_NAME : detective;
  static constexpr std::string_view kMark = "[PLAYER NAME]";
  // The search goes on behind the inserted name, so a name that itself contains the mark cannot
  // loop for ever. In "Hi [PLAYER NAME]!" the mark of 13 characters starts at 3; with "Ann" the
  // text becomes "Hi Ann!" and the search resumes at 6.
  for (std::size_t at = line.find(kMark); at != std::string::npos;
       at = line.find(kMark, at + shownName.size()))
    line.replace(at, kMark.size(), shownName);
  // Character 0 is the player's detective and any other id a suspect. The detective is shown under
  // the player's name, a suspect under the name from the script data.
  const bool isDetective = speakerId == 0;
  ToggleDetectivePanel(isDetective);
  ToggleSuspectPanel(!isDetective);
  if (isDetective) {
    Show(DetectiveSkip, canSkip);
    SetText(detectiveName, shownName);
    SetText(detectiveDialog, line);
    SetSprite(detectiveImageHolder, portrait);
  } else {
    Show(SuspectSkip, canSkip);
    SetText(suspectName, speakerName);
    SetText(suspectDialog, line);
    SetSprite(suspectImageHolder, portrait);
  }
  if (large != nullptr) {
    Show(itemImageHolder, true);
    SetSprite(itemSpriteHolder, large);
  }
  // The collectible shares its holder with the enlarged item, so the holder must be on if either
  // is present, and a line may show both.
  if (collectible != nullptr) {
    Show(itemImageHolder, true);
    SetSprite(collectibleSpriteHolder, collectible);
  }
  if (zoomed != nullptr) {
    Show(ftueImageHolder, true);
    SetSprite(ftueSpriteHolder, zoomed);
  }
}

// Clears the buttons' click lists completely. The mediator adds its handlers to these buttons but
// does not remove them in its own Cleanup, so it relies on this.
void MetaGameMysteryDialogView::Cleanup() {
  try {
    if (DetectiveSkip) DetectiveSkip->onClick.Clear();
    if (SuspectSkip) SuspectSkip->onClick.Clear();
    if (TaptoContinue) TaptoContinue->onClick.Clear();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryDialogView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void MetaGameMysteryDialogMediator::Describe(Core::TypeTable<MetaGameMysteryDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryDialogMediator::Init);
}

// Keeps pointers to what it is given, so those objects have to outlive the mediator. The common
// references may be null, and they are passed on to PlayClip as they are.
void MetaGameMysteryDialogMediator::Init(MetaGameMysteryDialogView& view, MetaMysteryModel& newModel,
                                         MetaMysteryAssets& newAssets, ShowMetaDialog& newShowMetaDialog,
                                         ShowItemSelectionFeedBack& newShowFeedBack,
                                         MetaGameMysteryDialogCompleted& newCompleted,
                                         CommonGameObjectRefs* newCommonRefs) {
  dialog = &view;
  model = &newModel;
  assets = &newAssets;
  showMetaDialog = &newShowMetaDialog;
  showFeedBack = &newShowFeedBack;
  completed = &newCompleted;
  commonRefs = newCommonRefs;
}

void MetaGameMysteryDialogMediator::OnInit() {
  VBSceneMediator::OnInit();
  // Hides the box before the listeners are added; a script requested afterwards is then not closed
  // again by the initialisation.
  dialog->InitView();
  using Self = MetaGameMysteryDialogMediator;
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  showFeedBack->AddListener(this, &Self::OnShowFeedBack);
  if (dialog->TaptoContinue) dialog->TaptoContinue->onClick.Add(this, &Self::NextLine);
  if (dialog->DetectiveSkip) dialog->DetectiveSkip->onClick.Add(this, &Self::Skip);
  if (dialog->SuspectSkip) dialog->SuspectSkip->onClick.Add(this, &Self::Skip);
}

void MetaGameMysteryDialogMediator::Cleanup() {
  try {
    using Self = MetaGameMysteryDialogMediator;
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (showFeedBack) showFeedBack->RemoveListener(this, &Self::OnShowFeedBack);
    // Without this the pending timer could call NextLine on a dialog that is being taken down.
    lineTimer.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryDialogMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MetaGameMysteryDialogMediator::OnShowMetaDialog(MetaGameDialogVO vo) {
  // The timer of an interrupted script must stop first, or it would advance the new one ahead of
  // its time.
  lineTimer.Cancel();
  dialog->ShowDialog();
  count = 0;
  // Setting the type marks a script as running; NextLine and Finish do nothing without it.
  dialogType = vo.dialogType;
  if (MetaMysteryAssetReferences* references = assets->References.Get())
    references->LoadMetaGameDialogDataByLevelID(vo.levelID, vo.dialogType);
  // Shows the first line straight away. With no references or an empty script this goes directly
  // to Finish, so the completion signal is still sent.
  NextLine();
}

void MetaGameMysteryDialogMediator::OnShowFeedBack(MetaGameItemSelectionFeedBackVO vo) {
  lineTimer.Cancel();
  dialog->ShowDialog();
  count = 0;
  // The request carries no type of its own, so it is set here; it makes NextLine take the picture
  // from the room's item and not from the line.
  dialogType = MetaGameDialogType::SelectionFeedBack;
  if (MetaMysteryAssetReferences* references = assets->References.Get())
    references->LoadRoomDataByRoomIDLevelID(vo.roomID, vo.itemID);
  NextLine();
}

void MetaGameMysteryDialogMediator::PlaySound(const std::string& name) {
  PlayClip(commonRefs, name);
}

// Reached from a tap, from the timer and from the start of a script. It shows the line at count
// and moves on, or finishes when none is left: with three lines, calls at counts 0, 1 and 2 show
// them, and the fourth call finishes.
void MetaGameMysteryDialogMediator::NextLine() {
  // A tap that comes after the script has finished finds no type and is ignored.
  if (!dialogType) return;
  MetaMysteryAssetReferences* references = assets->References.Get();
  // Missing references count as zero lines, so the check below returns before the pointer is used.
  const std::int32_t lines =
      references != nullptr ? static_cast<std::int32_t>(references->GetMetaGameDialogDataList().size()) : 0;
  if (count >= lines) {
    Finish();
    return;
  }
  // The first line has the sound of the box opening, the later ones that of new text.
  PlaySound(count == 0 ? "SFX_Mystery_Text_Box" : "SFX_Mystery_Text_Box_New_Text");
  const MetaGameDialogInfo& line = references->GetMetaGameDialogDataByIndex(count);
  // Makes a throwing getter optional: a picture that cannot be found becomes null, and the line
  // appears without it. Only std::out_of_range is caught, which is what Missing throws.
  const auto optional = [](auto lookup) -> Engine::Sprite* {
    try {
      return &lookup();
    } catch (const std::out_of_range&) {
      return nullptr;
    }
  };
  Engine::Sprite* portrait =
      optional([&]() -> Engine::Sprite& { return references->GetCharacterSpriteById(line.CharacterId); });
  Engine::Sprite* large = nullptr;
  Engine::Sprite* collectible = nullptr;
  Engine::Sprite* zoomed = nullptr;
  // Feedback on a chosen item can show an enlarged room object and nothing else. Other scripts
  // read the flags of each line, so a collectible or zoomed picture is possible only there.
  if (*dialogType == MetaGameDialogType::SelectionFeedBack) {
    if (references->canShowEnlargeItem)
      large = optional([&]() -> Engine::Sprite& {
        return references->GetRoomObjectById(references->GetRoomId(), references->GetItemId());
      });
  } else {
    if (line.canShowEnlargeItem)
      large = optional([&]() -> Engine::Sprite& { return references->GetFTUESprite(line.FtueId); });
    if (line.canShowCollectible) collectible = references->CollectibleSprite.Get();
    if (line.canShowZoomItem)
      zoomed = optional([&]() -> Engine::Sprite& { return references->GetFTUESprite(line.FtueId); });
  }
  dialog->SetDialogInfo(model->CharacterName, line.CharacterId,
                        references->GetCharacterNameById(line.CharacterId), line.Dialog, portrait, large,
                        collectible, line.canShowSkip, zoomed);
  ++count;
  // The timer is started anew for each line, and only if the view asks for it; otherwise the
  // script waits for a tap.
  if (dialog->ShowDialogOnTimerBasic) lineTimer = Core::StartRoutine(this, NextLineLater());
}

Core::Routine MetaGameMysteryDialogMediator::NextLineLater() {
  co_await Core::Seconds(DialogWaitTime);
  NextLine();
}

// Counts the skip for the level, then ends the whole script and not just the line on screen.
void MetaGameMysteryDialogMediator::Skip() {
  ++model->SkipCountForLevel;
  Finish();
}

// Finishing stops the pending line of the timer, as a skip does, so that it cannot finish this script again
// or advance the next one.
void MetaGameMysteryDialogMediator::Finish() {
  if (!dialogType) return;
  // Copied before the reset below, because the completion signal still has to name the type.
  const MetaGameDialogType finished = *dialogType;
  // Cleared before anything else, so another call to NextLine or Finish returns at once and
  // completion is reported once per script.
  dialogType.reset();
  lineTimer.Cancel();
  dialog->HideDialog();
  // Runs as a routine of its own, apart from lineTimer, so cancelling the line timer does not stop
  // the report.
  Core::StartRoutine(this, DispatchCompleted(finished));
}

// Listeners hear of the end only after the wait, when the box is already hidden. The type is
// passed by value, as dialogType is empty by then or may belong to a newer script.
Core::Routine MetaGameMysteryDialogMediator::DispatchCompleted(MetaGameDialogType type) {
  co_await Core::Seconds(DialogCompleteDispatchWaitTime);
  if (completed) completed->Dispatch(type);
}

// First-time screens

void MetaGameMysteryFTUEDialogView::Describe(Core::TypeTable<MetaGameMysteryFTUEDialogView>& type) {
  using Self = MetaGameMysteryFTUEDialogView;
  type.Base<DialogSceneView>()
      .Field("ButtonClose", &Self::ButtonClose)
      .Field("characterInputField", &Self::characterInputField)
      .Field("CharacterName", &Self::CharacterName)
      .Field("metaFtueScreen", &Self::metaFtueScreen);
}

// Only a screen with a name label asks for the name. The mediator answers by writing into the
// label, so it must be listening before the screen loads.
void MetaGameMysteryFTUEDialogView::OnLoad() {
  if (CharacterName) CharacterNameSignal->Dispatch();
}

void MetaGameMysteryFTUEDialogView::OnHide() {
  GetNode().SetActive(false);
}

void MetaGameMysteryFTUEDialogView::RemovePopup() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void MetaGameMysteryFTUEDialogMediator::Describe(Core::TypeTable<MetaGameMysteryFTUEDialogMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryFTUEDialogMediator::Init);
}

void MetaGameMysteryFTUEDialogMediator::Init(MetaGameMysteryFTUEDialogView& view, MetaMysteryModel& newModel,
                                             OnMetaFTUEPopupClosed& newClosed,
                                             DialogManager* newDialogManager) {
  ftue = &view;
  model = &newModel;
  closed = &newClosed;
  dialogManager = newDialogManager;
}

void MetaGameMysteryFTUEDialogMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  // The view gets its dialog manager here; until then RemovePopup does nothing.
  ftue->dialogManager = dialogManager;
  using Self = MetaGameMysteryFTUEDialogMediator;
  if (ftue->ButtonClose) ftue->ButtonClose->onClick.Add(this, &Self::OnClose);
  ftue->CharacterNameSignal->AddListener(this, &Self::OnCharacterName);
}

void MetaGameMysteryFTUEDialogMediator::Cleanup() {
  try {
    // Tests the view first, so that Cleanup can also run on a mediator whose Init was not reached.
    // It removes this mediator's own handlers and leaves others on the button alone.
    if (ftue != nullptr && ftue->ButtonClose) ftue->ButtonClose->onClick.RemoveAll(this);
    if (ftue != nullptr && ftue->CharacterNameSignal)
      ftue->CharacterNameSignal->RemoveListener(this, &MetaGameMysteryFTUEDialogMediator::OnCharacterName);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetagameFTUEDialogSceneMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

// Stores the typed name before the popup goes. Screens without an input field leave the name as it
// is. An empty field gives the default name, but a name of spaces counts as typed, since nothing
// is trimmed.
void MetaGameMysteryFTUEDialogMediator::OnClose() {
  if (ftue->characterInputField) {
    const std::string typed = ftue->characterInputField->Text();
    model->CharacterName = typed.empty() ? MetaMysteryConstants::DEFAULT_CHARACTER_NAME : typed;
  }
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void MetaGameMysteryFTUEDialogMediator::OnCharacterName() {
  // The comma makes the label a form of address: "Ann" is shown as "Ann,".
  if (ftue->CharacterName) ftue->CharacterName->text = model->CharacterName + ",";
}

void MetaGameMysteryFTUEDialogMediator::OnUnload() {
  DialogSceneViewMediator::OnUnload();
  // Of the first-time screens, only the telegram reports that it has closed, so the others can
  // come and go without setting off what follows.
  if (ftue->metaFtueScreen == MetaFtueScreen::Telegram) closed->Dispatch();
}

// Hints

void MetaGameMysteryHintView::Describe(Core::TypeTable<MetaGameMysteryHintView>& type) {
  using Self = MetaGameMysteryHintView;
  type.Base<VBSceneView>()
      .Field("hintButton", &Self::hintButton)
      .Field("collectCollectiblePopUp", &Self::collectCollectiblePopUp)
      .Field("tlcCompleteDialog", &Self::tlcCompleteDialog);
}

// The argument says whether the button is locked: true makes it untappable, false makes it
// tappable again. It does not change whether the button is visible.
void MetaGameMysteryHintView::ToggleHintButton(bool toggle) {
  if (hintButton) hintButton->SetInteractable(!toggle);
}

void MetaGameMysteryHintMediator::Describe(Core::TypeTable<MetaGameMysteryHintMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaGameMysteryHintMediator::Init);
}

void MetaGameMysteryHintMediator::Init(MetaGameMysteryHintView& view, MetaMysteryModel& newModel,
                                       CollectionsModel& newCollections, PlayerModel& newPlayerModel,
                                       OnMysteryObjectClick& newObjectClick,
                                       MetaGameMysteryDialogCompleted& newDialogCompleted,
                                       UpdateLevelInfoSignal& newLevelInfo, ShowMetaDialog& newShowMetaDialog,
                                       MysteryLevelCompletionSignal& newLevelCompletion,
                                       OnTLCCompleteSignal& newTlcComplete, ShowHintGlow& newShowHintGlow,
                                       UpdateCollectibleInfoSignal& newCollectibleInfo,
                                       MetaGameObjectRefs& newRefs) {
  hint = &view;
  model = &newModel;
  collections = &newCollections;
  playerModel = &newPlayerModel;
  objectClick = &newObjectClick;
  dialogCompleted = &newDialogCompleted;
  levelInfo = &newLevelInfo;
  showMetaDialog = &newShowMetaDialog;
  levelCompletion = &newLevelCompletion;
  tlcComplete = &newTlcComplete;
  showHintGlow = &newShowHintGlow;
  collectibleInfo = &newCollectibleInfo;
  refs = &newRefs;
}

void MetaGameMysteryHintMediator::OnInit() {
  VBSceneMediator::OnInit();
  using Self = MetaGameMysteryHintMediator;
  if (hint->hintButton) hint->hintButton->onClick.Add(this, &Self::OnHintClicked);
  objectClick->AddListener(this, &Self::OnObjectClick);
  dialogCompleted->AddListener(this, &Self::OnDialogCompleted);
  levelInfo->AddListener(this, &Self::OnLevelInfo);
  showMetaDialog->AddListener(this, &Self::OnShowMetaDialog);
  levelCompletion->AddListener(this, &Self::OnLevelCompletion);
  tlcComplete->AddListener(this, &Self::OnTLCComplete);
  // Sets the usual starting state, popup hidden and hint shown. The check for a new player has to
  // follow, because it takes the button away again.
  hint->HideCollectiblePopUp();
  hint->ShowHintButton();
  if (playerModel->IsUserNewToMetagame()) {
    hint->HideHintButton();
    // A new player starts without the shared buttons as well as without the hint.
    ShowSharedButtons(refs, false);
  }
}

// Each signal is tested before use, so a mediator that was only partly set up can still be cleaned
// up. Stopping the routines by key also ends a hint that is still waiting.
void MetaGameMysteryHintMediator::Cleanup() {
  try {
    using Self = MetaGameMysteryHintMediator;
    if (hint != nullptr && hint->hintButton) hint->hintButton->onClick.RemoveAll(this);
    if (objectClick) objectClick->RemoveListener(this, &Self::OnObjectClick);
    if (dialogCompleted) dialogCompleted->RemoveListener(this, &Self::OnDialogCompleted);
    if (levelInfo) levelInfo->RemoveListener(this, &Self::OnLevelInfo);
    if (showMetaDialog) showMetaDialog->RemoveListener(this, &Self::OnShowMetaDialog);
    if (levelCompletion) levelCompletion->RemoveListener(this, &Self::OnLevelCompletion);
    if (tlcComplete) tlcComplete->RemoveListener(this, &Self::OnTLCComplete);
    CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaGameMysteryHintMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// The count of collectibles that OnDialogCompleted compares with; OnLevelInfo uses the requirement
// of the current level.
std::int32_t MetaGameMysteryHintMediator::SessionThreshold() const {
  return collections->maxRequired;
}

void MetaGameMysteryHintMediator::OnHintClicked() {
  // Started under the key so that OnObjectClick and Cleanup can stop it from outside.
  CoroutineManager::StartCoroutine(COROUTINE_KEY, Hint());
}

// Picks one active item at random, makes it glow and locks the button for the level's reveal time.
// The wait is 0 when there is no level information.
Core::Routine MetaGameMysteryHintMediator::Hint() {
  // Tested after the wait, because the mediator may be gone by then and its view must not be
  // touched.
  const Core::Ref<MetaGameMysteryHintMediator> alive(this);
  const MetaMysteryLevelInfo* level = model->GetCurrentLevelInfo();
  const double wait = level != nullptr ? level->hintRevealTime : 0;
  // Leaves before the counter goes up, so a tap with nothing to reveal does not count as a used
  // hint.
  if (model->activeItemsInRoom.empty()) co_return;
  ++model->HintCountForLevel;
  const std::vector<std::int32_t>& active = model->activeItemsInRoom;
  // The index has to stay below the size: with three active items, 0, 1 and 2 are possible. The
  // check for an empty list above makes sure that the range holds at least one.
  const std::int32_t picked = active[static_cast<std::size_t>(
      Core::SharedRandom().Range(0, static_cast<std::int32_t>(active.size())))];
  lastHint = HintInfo{picked};
  showHintGlow->Dispatch(*lastHint);
  // Locked for the whole wait, so a second tap cannot start another hint meanwhile.
  hint->ToggleHintButton(true);
  co_await Core::Seconds(wait);
  if (alive) hint->ToggleHintButton(false);
}

void MetaGameMysteryHintMediator::OnObjectClick(std::int32_t) {
  // Unlocks the button by hand, because the routine stopped on the next line will no longer reach
  // its own unlocking. Otherwise the button would still be locked when it is next shown.
  hint->ToggleHintButton(false);
  CoroutineManager::StopAllCoroutines(COROUTINE_KEY);
  hint->HideHintButton();
}

void MetaGameMysteryHintMediator::OnShowMetaDialog(MetaGameDialogVO) {
  hint->HideHintButton();
}

// Compares the collectibles held with what the current level needs. With enough, the hint is
// offered and the popup goes; with too few, the hint goes, and the popup waits until the intro is
// over.
void MetaGameMysteryHintMediator::OnLevelInfo() {
  const std::int32_t held = collections->GetCollectiblesCount();
  if (MetaMysteryModel::CanAffordPick(held, model->GetCollectiblesRequiredForLevel(model->CurrentLevel()))) {
    collectibleInfo->Dispatch(true);
    hint->ShowHintButton();
    hint->HideCollectiblePopUp();
    return;
  }
  // With nothing left to find, a shortage does not matter, so the popup, the button and the signal
  // are left alone.
  if (model->activeItemsInRoom.empty()) return;
  if (model->IsIntroComplete) hint->ShowCollectiblePopUp();
  collectibleInfo->Dispatch(false);
  hint->HideHintButton();
}

// Brings the button back after a script, since OnShowMetaDialog hid it at the start. What happens
// without enough collectibles depends on which script ended.
void MetaGameMysteryHintMediator::OnDialogCompleted(MetaGameDialogType type) {
  const bool affordable =
      MetaMysteryModel::CanAffordPick(collections->GetCollectiblesCount(), SessionThreshold());
  switch (type) {
    case MetaGameDialogType::SelectionFeedBack:
      // Without enough collectibles nothing changes here; the popup is left to OnLevelInfo.
      if (affordable) hint->ShowHintButton();
      break;
    case MetaGameDialogType::Ftue:
      if (affordable) {
        hint->ShowHintButton();
      } else {
        hint->ShowCollectiblePopUp();
      }
      break;
    case MetaGameDialogType::Intro:
      if (affordable) {
        hint->ShowHintButton();
      } else if (!playerModel->IsUserNewToMetagame()) {
        hint->ShowCollectiblePopUp();
      }
      break;
    // The remaining types, such as the outro, change neither the button nor the popup.
    default:
      break;
  }
}

void MetaGameMysteryHintMediator::OnLevelCompletion(bool isNodeComplete) {
  // A level that ends without completing its node leaves the button as it is.
  if (isNodeComplete) hint->HideHintButton();
}

void MetaGameMysteryHintMediator::OnTLCComplete() {
  hint->ShowTlcCompleteDialog();
  hint->HideHintButton();
}

}  // namespace com::qorgames::videobingo::meta::mystery
