// The win-lines loop of the titles that bring their own copy of the kit's looper: each line's tiles, payline,
// message and, on the first pass, its symbol's sound, one line after another at the pace of the tiles' win
// animation. A title derives from it and states what its messages add: the ways it counts, whether a message
// with icons is followed by the plain one, and what it changes in the plain text.
#pragma once

#include "slots/win_lines/loopers.h"

namespace Games::Shared::WinLines {

using Qor::Slots::WinLineVO;
using Qor::Slots::InformationPhase::LoopingOptions;

class TitleWinLinesLooper : public Qor::Slots::InformationPhase::WinLinesLooperBase,
                            public Qor::Slots::InformationPhase::IWinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<TitleWinLinesLooper>& type) { type.Base<WinLinesLooperBase>(); }

  void StartLooping(std::vector<WinLineVO> winLineVOs, const LoopingOptions& loopingOptions) override;
  // Calls back at once when nothing is looping.
  void StopLooping(Core::Action<> onStopped) override { End(std::move(onStopped)); }

  // {0} the win, {1} the payline, {2} the ways; other placeholders stand for themselves.
  static std::string LineMessage(std::string_view format, const std::string& win,
                                 const std::string& paylineId, std::int64_t ways);

 protected:
  // Whether a message with icons is followed by the plain message on the same display.
  virtual bool PlainAfterIcons() const = 0;
  // The plain message of a line, as the title changes it.
  virtual std::string Amend(const WinLineVO& line, const std::string& format, std::int64_t ways,
                            std::string message) const {
    return message;
  }
  std::string Coins(std::int64_t amount) const;

 private:
  void DrawLine(const WinLineVO& line, std::size_t position) override;
  void ShowMessage(const Entry& entry) override;
};

}  // namespace Games::Shared::WinLines
