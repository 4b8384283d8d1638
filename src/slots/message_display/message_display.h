// The game's message bars, which flows and presenters address by id.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/label.h"

namespace Qor::Slots::MessageDisplay {

class NullMessageDisplayIdException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class DuplicatedMessageDisplayIdException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class IMessageDisplayView {
 public:
  virtual ~IMessageDisplayView() = default;

  virtual void Show(const std::string& message) = 0;
  virtual void Clear() = 0;
  virtual void ShowWithIcons(const std::string& message, const std::vector<std::string>& iconsIds) = 0;
};

// An id without a bar is an error in the log.
class IMessageDisplayExecutor {
 public:
  virtual ~IMessageDisplayExecutor() = default;

  virtual void Show(const std::string& message, const std::string& id) = 0;
  virtual void Clear(const std::string& id) = 0;
  virtual void ShowWithIcons(const std::string& message, const std::string& id,
                             const std::vector<std::string>& iconsIds) = 0;
};

class IMessageDisplayPresenter {
 public:
  virtual ~IMessageDisplayPresenter() = default;
  // Throws for an id that is empty or taken.
  virtual void RegisterView(IMessageDisplayView& messageDisplayView, const std::string& id) = 0;
};

class MessageDisplayPresenter final : public Core::Object,
                                      public IMessageDisplayExecutor,
                                      public IMessageDisplayPresenter {
 public:
  void RegisterView(IMessageDisplayView& messageDisplayView, const std::string& id) override;

  void Show(const std::string& message, const std::string& id) override;
  void Clear(const std::string& id) override;
  void ShowWithIcons(const std::string& message, const std::string& id,
                     const std::vector<std::string>& iconsIds) override;

 private:
  // Logs that it cannot do `action` when there is no such view.
  IMessageDisplayView* FindView(const std::string& id, const std::string& action) const;

  std::map<std::string, Core::Ref<IMessageDisplayView>> views;
};

struct MessageIconPrefab {
  static void Describe(Core::TypeTable<MessageIconPrefab>& type);

  std::string id;
  Core::Own<Engine::Template> prefab;
};

// A line of text, or in its icons mode a line of text beside a row of symbols.
class MessageDisplayView : public Engine::Component, public IMessageDisplayView {
 public:
  static constexpr char DEFAULT[] = "Default";

  static void Describe(Core::TypeTable<MessageDisplayView>& type);
  void Init(IMessageDisplayPresenter& presenter) { presenter.RegisterView(*this, id); }

  void Show(const std::string& message) override;
  void Clear() override;
  // The last icon goes into the first container. Without an icons mode, only the text is shown.
  void ShowWithIcons(const std::string& message, const std::vector<std::string>& iconsIds) override;

 protected:
  bool HasIconsMode() const { return normalModeContainer && iconsModeContainer && iconsModeTextObject; }
  void SetIconsMode(bool icons);
  void AddIcon(const std::string& iconId, int position);
  void RemoveIcons();

  std::string id = DEFAULT;
  Core::Ref<Engine::Label> textObject;
  Core::Ref<Engine::Node> normalModeContainer;
  Core::Ref<Engine::Node> iconsModeContainer;
  Core::Ref<Engine::Label> iconsModeTextObject;
  std::vector<Core::Ref<Engine::Node>> iconContainers;
  std::vector<MessageIconPrefab> iconPrefabs;
};

}  // namespace Qor::Slots::MessageDisplay
