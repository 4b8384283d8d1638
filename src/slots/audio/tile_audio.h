#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "slots/audio/audio_source.h"
#include "slots/tiles/tile.h"

namespace Qor::Slots::Audio {

using SymbolClips = Core::OrderedMap<std::string, AudioClip>;

class DuplicateTileAudioRegisteredException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ITileAudioModel {
 public:
  virtual ~ITileAudioModel() = default;
  // Throws when the tile set has its sounds already.
  virtual void RegisterTileAudioSet(TileSymbolSets id, SymbolClips map) = 0;
};

class ITileAudioProvider {
 public:
  virtual ~ITileAudioProvider() = default;
  // The symbol's win sound in the current tile set. Never empty: one without gives a silent clip.
  virtual AudioClip GetAudioForSymbol(const std::string& symbolId) const = 0;
};

class TileAudioModel final : public Core::Object, public ITileAudioModel, public ITileAudioProvider {
 public:
  explicit TileAudioModel(ITileSetModel& tileSetModel) : tileSetModel(tileSetModel) {}

  void RegisterTileAudioSet(TileSymbolSets id, SymbolClips map) override;
  AudioClip GetAudioForSymbol(const std::string& symbolId) const override;

 private:
  ITileSetModel& tileSetModel;
  std::map<TileSymbolSets, SymbolClips> tileAudioSets;
};

}  // namespace Qor::Slots::Audio
