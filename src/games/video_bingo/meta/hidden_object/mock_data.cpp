// Test data of the hidden-object rooms, kept switched off: a configuration of twelve levels and a reply that
// opens the first.
#include "games/video_bingo/meta/hidden_object/hidden_object.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

// Builds nothing: the text is a constant and the same on each call. Five objects go with each
// level, and their ids are unique within a level but belong to a room, so an id needs its room to
// mean anything: 5 is a computer in room 1 and a fruit basket in room 2. Levels 1, 4, 7 and 10
// share room 0, and an object may return there, as the binocular does in levels 4 and 7.
std::string MockData::GetMiniGameConfigData() {
  // The quotes are single ones, which strict JSON does not accept, so the reader has to allow or
  // convert them. Line breaks in the raw string are part of the text. Levels award 0 and their
  // objects carry the awards, 300 in total for level 1 (50 + 75 + 50 + 75 + 50). The requirement
  // climbs from 25 to 600 over the first six levels and starts again at 50 with the stretch goals.
  // roomId counts from 0, whereas OpenRoom accepts template ids from 1, so the two must not be
  // mixed up.
  return R"({'type': 'HiddenObject', 'id': 1, 'gameVersion': '1.0.1', 'nodes': [
    {'id': 1, 'award': 0, 'name': 'The Lost Ship', 'roomId': 0, 'refreshTime': 120, 'collectiblesRequired': 25, 'isStretchGoal': false, 'locationName': 'Pearls',
     'hiddenObjects': [{'id': 1, 'award': 50, 'name': 'Anchor'}, {'id': 3, 'award': 75, 'name': 'Barrel'}, {'id': 18, 'award': 50, 'name': 'Treasure Chest'}, {'id': 17, 'award': 75, 'name': 'Sword'}, {'id': 13, 'award': 50, 'name': 'Ship Wheel'}]},
    {'id': 2, 'award': 0, 'name': 'The Pirates Loot', 'roomId': 1, 'refreshTime': 120, 'collectiblesRequired': 75, 'isStretchGoal': false, 'locationName': 'Jewels',
     'hiddenObjects': [{'id': 20, 'award': 50, 'name': 'Tire'}, {'id': 14, 'award': 50, 'name': 'Shark'}, {'id': 9, 'award': 75, 'name': 'Jellyfish'}, {'id': 11, 'award': 200, 'name': 'Suitcase'}, {'id': 5, 'award': 100, 'name': 'Computer'}]},
    {'id': 3, 'award': 0, 'name': 'The Sunken Racer', 'roomId': 2, 'refreshTime': 180, 'collectiblesRequired': 150, 'isStretchGoal': false, 'locationName': 'Decorative Pot',
     'hiddenObjects': [{'id': 5, 'award': 50, 'name': 'Fruit Basket'}, {'id': 11, 'award': 200, 'name': 'Suitcase'}, {'id': 4, 'award': 50, 'name': 'Football'}, {'id': 8, 'award': 75, 'name': 'Hat'}, {'id': 17, 'award': 200, 'name': 'Soft Toy'}]},
    {'id': 4, 'award': 0, 'name': 'The Lost Ship', 'roomId': 0, 'refreshTime': 180, 'collectiblesRequired': 250, 'isStretchGoal': false, 'locationName': 'Treasure Box',
     'hiddenObjects': [{'id': 6, 'award': 50, 'name': 'Flag'}, {'id': 12, 'award': 150, 'name': 'Pirate Hat'}, {'id': 4, 'award': 200, 'name': 'Binocular'}, {'id': 19, 'award': 150, 'name': 'Wine Bottle'}, {'id': 9, 'award': 100, 'name': 'Map'}]},
    {'id': 5, 'award': 0, 'name': 'The Pirates Loot', 'roomId': 1, 'refreshTime': 240, 'collectiblesRequired': 400, 'isStretchGoal': false, 'locationName': 'Crown',
     'hiddenObjects': [{'id': 6, 'award': 150, 'name': 'Handbag'}, {'id': 2, 'award': 150, 'name': 'Bottle'}, {'id': 12, 'award': 100, 'name': 'Octupus'}, {'id': 13, 'award': 50, 'name': 'Pillow'}, {'id': 19, 'award': 300, 'name': 'Tray'}]},
    {'id': 6, 'award': 0, 'name': 'The Sunken Racer', 'roomId': 2, 'refreshTime': 240, 'collectiblesRequired': 600, 'isStretchGoal': false, 'locationName': 'Pearls',
     'hiddenObjects': [{'id': 1, 'award': 150, 'name': 'Baseball Bat'}, {'id': 7, 'award': 200, 'name': 'Handbag'}, {'id': 2, 'award': 100, 'name': 'Bottle'}, {'id': 16, 'award': 100, 'name': 'Starfish'}, {'id': 19, 'award': 200, 'name': 'Tool Box'}]},
    {'id': 7, 'award': 0, 'name': 'The Lost Ship', 'roomId': 0, 'refreshTime': 300, 'collectiblesRequired': 50, 'isStretchGoal': true, 'locationName': 'Jewels',
     'hiddenObjects': [{'id': 16, 'award': 200, 'name': 'Starfish'}, {'id': 15, 'award': 150, 'name': 'Smoking Pipe'}, {'id': 20, 'award': 150, 'name': 'Wooden Mug'}, {'id': 4, 'award': 200, 'name': 'Binocular'}, {'id': 14, 'award': 250, 'name': 'Skull'}]},
    {'id': 8, 'award': 0, 'name': 'The Pirates Loot', 'roomId': 1, 'refreshTime': 300, 'collectiblesRequired': 75, 'isStretchGoal': true, 'locationName': 'Decorative Pot',
     'hiddenObjects': [{'id': 4, 'award': 300, 'name': 'Clock'}, {'id': 10, 'award': 200, 'name': 'Starfish'}, {'id': 15, 'award': 150, 'name': 'Shell'}, {'id': 7, 'award': 200, 'name': 'Hat'}, {'id': 1, 'award': 150, 'name': 'Book'}]},
    {'id': 9, 'award': 0, 'name': 'The Sunken Racer', 'roomId': 2, 'refreshTime': 420, 'collectiblesRequired': 125, 'isStretchGoal': true, 'locationName': 'Treasure Box',
     'hiddenObjects': [{'id': 14, 'award': 300, 'name': 'Seahorse'}, {'id': 3, 'award': 50, 'name': 'Flask'}, {'id': 10, 'award': 300, 'name': 'Jack'}, {'id': 15, 'award': 200, 'name': 'Shell'}, {'id': 9, 'award': 150, 'name': 'Headphone'}]},
    {'id': 10, 'award': 0, 'name': 'The Lost Ship', 'roomId': 0, 'refreshTime': 420, 'collectiblesRequired': 200, 'isStretchGoal': true, 'locationName': 'Crown',
     'hiddenObjects': [{'id': 8, 'award': 200, 'name': 'Lock'}, {'id': 7, 'award': 350, 'name': 'Key'}, {'id': 10, 'award': 150, 'name': 'Pearl'}, {'id': 11, 'award': 200, 'name': 'Pirate Coin'}, {'id': 2, 'award': 200, 'name': 'Antique Gun'}]},
    {'id': 11, 'award': 0, 'name': 'The Pirates Loot', 'roomId': 1, 'refreshTime': 540, 'collectiblesRequired': 300, 'isStretchGoal': true, 'locationName': 'Pearls',
     'hiddenObjects': [{'id': 17, 'award': 300, 'name': 'Snake'}, {'id': 16, 'award': 200, 'name': 'Shoe'}, {'id': 18, 'award': 300, 'name': 'Sunglasses'}, {'id': 3, 'award': 150, 'name': 'Candies'}, {'id': 8, 'award': 200, 'name': 'Headphone'}]},
    {'id': 12, 'award': 0, 'name': 'The Sunken Racer', 'roomId': 2, 'refreshTime': 540, 'collectiblesRequired': 450, 'isStretchGoal': true, 'locationName': 'Crown',
     'hiddenObjects': [{'id': 6, 'award': 100, 'name': 'Goldfish'}, {'id': 12, 'award': 500, 'name': 'Perfume Bottle'}, {'id': 13, 'award': 200, 'name': 'Puffer Fish'}, {'id': 18, 'award': 200, 'name': 'Statue'}, {'id': 20, 'award': 300, 'name': 'Wooden Mug'}]}]})";
}

// Describes a player at the very start: level 1 is UNLOCKED and the other eleven are LOCKED. The
// status table appears twice, under metaGameWins and under miniGameState, so a change to one has
// to be repeated in the other. The same goes for the 10 collectibles, given as collectibleCount
// and again under collectibles. Against the 25 that the configuration asks for level 1, they leave
// 15 to collect.
std::string MockData::GetMiniGameMoveData() {
  // The zeros in levelDecorativeOptions mean that no decoration is chosen, which SetOption
  // ignores, and a totalPayout of 0 floats no text on the map. In objectsState a true isHidden
  // marks an object still to be found. StartLevel applies such a list only when its levelId equals
  // the current level, so the two numbers have to be changed together by anyone who wants to test
  // a half-finished room.
  return R"({'metaGameWins': {'tokensEarned': 0, 'status': {'1': 'UNLOCKED', '2': 'LOCKED', '3': 'LOCKED', '4': 'LOCKED', '5': 'LOCKED', '6': 'LOCKED', '7': 'LOCKED', '8': 'LOCKED', '9': 'LOCKED', '10': 'LOCKED', '11': 'LOCKED', '12': 'LOCKED'}, 'engineName': 'HiddenObject', 'metaGameCompletionTriggered': false,
  'clientData': {'objectsState': [{'id': 1, 'isHidden': true}, {'id': 2, 'isHidden': true}, {'id': 3, 'isHidden': false}, {'id': 4, 'isHidden': false}, {'id': 5, 'isHidden': false}],
   'levelId': 3, 'coolDownTime': 100, 'levelDecorativeOptions': {'1': 0, '2': 0, '3': 0, '4': 0, '5': 0, '6': 0, '7': 0, '8': 0, '9': 0, '10': 0, '11': 0, '12': 0}}},
 'collectibleCount': 10,
 'newGameState': {'persistEnabled': true, 'miniGameState': {'type': 'TilePuzzle', 'status': {'1': 'UNLOCKED', '2': 'LOCKED', '3': 'LOCKED', '4': 'LOCKED', '5': 'LOCKED', '6': 'LOCKED', '7': 'LOCKED', '8': 'LOCKED', '9': 'LOCKED', '10': 'LOCKED', '11': 'LOCKED', '12': 'LOCKED'}, 'engineName': 'HiddenObject', 'isComplete': false, 'currentLevel': {'id': 1}},
  'gameVersion': '1.0.1', 'collectibles': {'1': 10}, 'tokenBalance': 157840, 'winsThisSession': 0, 'gamePlayCounter': 0, 'totalNumberOfBingosAchieved': 0, 'totalNumberOfCardsPlayed': 0},
 'metaGameCompletionTriggered': false, 'totalPayout': 0, 'badgesWon': []})";
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
