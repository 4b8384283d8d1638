/*
 * Finds listed bad words in a text and masks the whole text when one is found. A startup task
 * loads two comma-separated lists into letter trees held by the shared model. A check first strips
 * the text of case and filler characters, then searches it for bad words, and ignores those lying
 * inside a good word.
 */
#include "app/censor/censor.h"

#include <algorithm>

#include "core/text.h"

namespace Qor::Brightwell::Censor {
namespace {

// Lower case, without what could be put between the letters of a word. The space of "as " stays, since
// that word before another would often spell a bad one.
std::string ClearString(const std::string& text) {
  // "B.a d 1!" becomes "bad", while "was here" keeps its space because the text up to it ends in
  // "as ".
  constexpr std::string_view kRemoved = " \t.,!?%*-+=_()/0123456789";
  const std::string lower = Core::ToLower(text);
  std::string cleaned;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const bool isKeptSpace = std::string_view(lower).substr(0, i + 1).ends_with("as ");
    if (isKeptSpace || kRemoved.find(lower[i]) == std::string_view::npos) cleaned += lower[i];
  }
  return cleaned;
}

// Whether any word of the list in the text satisfies `accepts(first, last)`.
template <class Predicate>
bool AnyListedWord(const LayeredList& list, std::string_view text, Predicate accepts) {
  for (std::size_t position = 0; position < text.size();) {
    const std::optional<std::size_t> end = list.FindWord(text.substr(position), true);
    if (end && accepts(position, position + *end)) return true;
    // FindWord gives the index of the last letter, not one past it. A rejected match of three
    // letters at 3 covers 3 to 5, and the search goes on at 5. The minimum of 1 keeps it moving
    // after a one-letter match or none.
    position += std::max<std::size_t>(end.value_or(0), 1);
  }
  return false;
}

}  // namespace

void LayeredList::AddWord(std::string_view word) {
  if (word.empty()) return;
  std::size_t node = 0;
  for (const char letter : word) {
    // A new letter gets the index the next element will have, so a result equal to the size means
    // that element must be appended. Element 0 is the root and must already exist.
    node = elements[node].children.try_emplace(letter, elements.size()).first->second;
    if (node == elements.size()) elements.emplace_back();
  }
  elements[node].IsWordEndsHere = true;
}

std::optional<std::size_t> LayeredList::FindWord(std::string_view text, bool checkStartWith) const {
  std::size_t node = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto child = elements[node].children.find(text[i]);
    if (child == elements[node].children.end()) break;
    node = child->second;
    // With `checkStartWith` the shortest listed word at the start wins; otherwise the word must
    // fill the whole text.
    if (elements[node].IsWordEndsHere && (checkStartWith || i + 1 == text.size())) return i;
  }
  return std::nullopt;
}

void CensorModel::SetBadWordsData(std::string_view text) {
  // Words are stored as they come, so they must be lower case and free of stripped characters to
  // match. Repeated calls add to the list.
  for (const std::string& word : Core::Split(text, ',')) BadWords.AddWord(word);
  Enabled = Enabled || !text.empty();
}

void CensorModel::SetGoodWordsData(std::string_view text) {
  for (const std::string& word : Core::Split(text, ',')) GoodWords.AddWord(word);
}

bool CensorService::HasBadWords(const std::string& text) const {
  const std::string cleaned = ClearString(text);
  return model.Enabled && AnyListedWord(model.BadWords, cleaned, [&](std::size_t first, std::size_t last) {
           return !IsGoodWordSubstring(cleaned, first, last);
         });
}

bool CensorService::IsGoodWordSubstring(std::string_view cleaned, std::size_t badStart,
                                        std::size_t badEnd) const {
  return AnyListedWord(model.GoodWords, cleaned, [&](std::size_t first, std::size_t last) {
    // Both ends are inclusive: a bad word at 4 to 6 is excused by a good word at 3 to 8, but not
    // by one at 5 to 8.
    return first <= badStart && last >= badEnd;
  });
}

std::string CensorService::CensorText(const std::string& text) const {
  // A text that passes is returned as it was written, not in its stripped form.
  return HasBadWords(text) ? std::string(Core::CharacterCount(text), '*') : text;
}

void InitCensorTask::Execute() {
  TimedAbstractTask::Execute();
  model.SetBadWordsData(lists.badwords);
  model.SetGoodWordsData(lists.goodwords);
  // Completion is reported only after both lists are in the model.
  Complete();
}

void CensorInstaller::Describe(Core::TypeTable<CensorInstaller>& type) {
  type.Base<Component>().Field("badwords", &WordLists::badwords).Field("goodwords", &WordLists::goodwords);
}

void CensorInstaller::InstallBindings(Core::Container& container) {
  // Copies just the WordLists part of the installer, so the container's value does not depend on
  // the component.
  container.BindValue(WordLists(*this));
  container.Bind<CensorModel>();
  container.Bind<CensorService>().As<ICensorService>();
}

}  // namespace Qor::Brightwell::Censor
