/*
 * Holds the settings by which a partner game's win animations tell minor and bonus symbols apart,
 * with a table that ties a text name to each field.
 */
#pragma once

#include <string>
#include <vector>

#include "core/type_table.h"
#include "engine/audio/sound_clip.h"

namespace Qor::Slots::Apex5 {

// The symbols that a partner game's wins treat apart.
struct Apex5WinlinesConfigVO {
  static void Describe(Core::TypeTable<Apex5WinlinesConfigVO>& type) {
    using Self = Apex5WinlinesConfigVO;
    type.Field("minorSymbolsIds", &Self::minorSymbolsIds)
        .Field("bonusSymbolId", &Self::bonusSymbolId)
        .Field("showDarkOverlayForFreeGamesSymbol", &Self::showDarkOverlayForFreeGamesSymbol)
        .Field("bonusSymbolsIntroMusic", &Self::bonusSymbolsIntroMusic)
        .Field("wildSymbolIdBasegame", &Self::wildSymbolIdBasegame)
        .Field("wildSymbolIdFreegames", &Self::wildSymbolIdFreegames);
  }

  // Apex5WinLinesMonoInstaller fills the first four fields by position, so their order here must
  // match its initializer. It passes nothing for the two wild symbol IDs, which keep their
  // defaults.
  std::vector<std::string> minorSymbolsIds = {"EE", "FF", "GG", "HH"};
  std::string bonusSymbolId = "FG";
  // Darkens the other symbols while the bonus symbol animates.
  bool showDarkOverlayForFreeGamesSymbol = false;
  Core::Own<Engine::SoundClip> bonusSymbolsIntroMusic;
  std::string wildSymbolIdBasegame;
  std::string wildSymbolIdFreegames;
};

}  // namespace Qor::Slots::Apex5
