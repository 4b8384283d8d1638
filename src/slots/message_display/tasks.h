/*
 * Declares the sequence tasks that show a message with live figures in it. The base task owns the
 * config and builds the text, while the derived tasks decide only how the executor is called. The
 * models and the executor are held by reference and must outlive the task.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "slots/message_display/message_display.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::MessageDisplay {

// A new value also needs a case in TextOf, or its placeholder comes out empty.
CORE_ENUM(MessageArgument, FREESPINS_TOTAL, FREESPINS_CURRENT, FREESPINS_AWARDED, RUNNING_TOTAL_WIN,
          TOTAL_WIN, SAVED_TOTAL_WIN, WIN_LINES_COUNT);

struct DisplayMessageVO {
  static void Describe(Core::TypeTable<DisplayMessageVO>& type);

  // The same default as the view's own id, so a config that names no bar reaches a bar whose id
  // was left alone.
  std::string id = MessageDisplayView::DEFAULT;
  // "{0}" stands for the first argument, and so on.
  std::string message;
  // The position in this list is the number in the placeholder, so reordering it changes which
  // figure lands where.
  std::vector<MessageArgument> arguments;
};

// Fills in an authored message and hands it to a bar.
class BaseDisplayMessageTask : public Sequences::AbstractTask {
 public:
  BaseDisplayMessageTask(DisplayMessageVO config, IMessageDisplayExecutor& executor,
                         IFreeSpinsModel& freeSpins, IWinDataProvider& wins)
      : executor(executor), wins(wins), config(std::move(config)), freeSpins(freeSpins) {}

  void Execute() override;

 protected:
  // Called inside the guarded part of Execute, after the text is built; an override need not
  // complete the task itself.
  virtual void DisplayMessage(const std::string& id, const std::string& message) = 0;

  IMessageDisplayExecutor& executor;
  IWinDataProvider& wins;

 private:
  std::string BuildMessage() const;
  std::string TextOf(MessageArgument argument) const;

  DisplayMessageVO config;
  IFreeSpinsModel& freeSpins;
};

class DisplayMessageTask final : public BaseDisplayMessageTask {
 public:
  using BaseDisplayMessageTask::BaseDisplayMessageTask;

 private:
  // The executor takes the message first and the id second, the reverse of this method. Both are
  // strings, so the compiler would not notice a swap.
  void DisplayMessage(const std::string& id, const std::string& message) override {
    executor.Show(message, id);
  }
};

// Without a win line it shows no icons.
class DisplayMessageWithFirstWinlineIconsTask final : public BaseDisplayMessageTask {
 public:
  DisplayMessageWithFirstWinlineIconsTask(DisplayMessageVO config, IMessageDisplayExecutor& executor,
                                          IFreeSpinsModel& freeSpins, IWinDataProvider& wins,
                                          IVisibleStoppedTilesModel& tiles)
      : BaseDisplayMessageTask(std::move(config), executor, freeSpins, wins), tiles(tiles) {}

 private:
  void DisplayMessage(const std::string& id, const std::string& message) override;

  IVisibleStoppedTilesModel& tiles;
};

}  // namespace Qor::Slots::MessageDisplay
