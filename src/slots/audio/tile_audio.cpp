/*
 * Keeps one map of symbol sounds for each tile set and answers lookups from the set in use at that
 * moment, so a change of tile set takes effect with the next sound.
 */
#include "slots/audio/tile_audio.h"

#include "slots/audio/audio_clips.h"
#include "slots/logging/log.h"

namespace Qor::Slots::Audio {

void TileAudioModel::RegisterTileAudioSet(TileSymbolSets id, SymbolClips map) {
  // A taken id leaves the earlier set in place and falls through to the throw.
  if (tileAudioSets.try_emplace(id, std::move(map)).second) return;
  throw DuplicateTileAudioRegisteredException(
      "A set of AudioClips has already been registered for the TileSymbolSet id: " + Core::EnumName(id));
}

AudioClip TileAudioModel::GetAudioForSymbol(const std::string& symbolId) const {
  const TileSymbolSets tileSet = tileSetModel.GetCurrentTileSymbolSet();
  const auto sounds = tileAudioSets.find(tileSet);
  if (sounds != tileAudioSets.end() && sounds->second.contains(symbolId)) return sounds->second.at(symbolId);
  Log::WARNING("No sound registered for symbol ID \"{0}\" in Tile Set \"{1}\"", symbolId,
               Core::EnumName(tileSet));
  // Callers can play the result without a check; the warning above is the trace of a missing
  // sound.
  return EmptyClip();
}

}  // namespace Qor::Slots::Audio
