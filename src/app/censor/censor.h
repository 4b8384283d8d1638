// Finds forbidden words in what the player writes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/context.h"
#include "plinth/orchestration/task.h"

namespace Qor::Brightwell::Censor {

// Words as a tree of their letters.
class LayeredList {
 public:
  void AddWord(std::string_view word);
  // The index of the last letter of the word that matches: the whole text, or with `checkStartWith` the
  // shortest word that the text starts with.
  std::optional<std::size_t> FindWord(std::string_view text, bool checkStartWith) const;

 private:
  struct Elem {
    bool IsWordEndsHere = false;
    std::map<char, std::size_t> children;
  };

  std::vector<Elem> elements{1};
};

// Each list is given as lower-case entries between commas.
class CensorModel final : public Core::Object {
 public:
  void SetBadWordsData(std::string_view text);
  void SetGoodWordsData(std::string_view text);

  bool Enabled = false;
  LayeredList BadWords;
  // A bad word inside one of these is excused.
  LayeredList GoodWords;
};

class ICensorService {
 public:
  virtual ~ICensorService() = default;

  virtual bool HasBadWords(const std::string& text) const = 0;
  // The text itself, or nothing but asterisks.
  virtual std::string CensorText(const std::string& text) const = 0;
};

class CensorService final : public Core::Object, public ICensorService {
 public:
  explicit CensorService(CensorModel& model) : model(model) {}

  bool HasBadWords(const std::string& text) const override;
  std::string CensorText(const std::string& text) const override;

 private:
  bool IsGoodWordSubstring(std::string_view cleaned, std::size_t badStart, std::size_t badEnd) const;

  CensorModel& model;
};

struct WordLists {
  std::string badwords;
  std::string goodwords;
};

class InitCensorTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  InitCensorTask(CensorModel& model, const WordLists& lists) : model(model), lists(lists) {}

  void Execute() override;

 private:
  CensorModel& model;
  const WordLists& lists;
};

class CensorInstaller final : public Engine::InstallerComponent, public WordLists {
 public:
  static void Describe(Core::TypeTable<CensorInstaller>& type);
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Brightwell::Censor
