#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/notation.h"
#include "plinth/flow/records.h"

namespace Plinth::Flow {

SerializableCondition ComposeConditions(const Registry& names, std::string_view operation,
                                        std::vector<SerializableCondition> operands);

// Reads the one-line forms of the flow notation, checking them against the registry:
//
//   Task(argument, ...) abort Callable if Condition(argument) and not (Other or Third)
class CallReader {
 public:
  // `at` is the authored value that errors point at; it must outlive the reader.
  CallReader(const Registry& names, Engine::IPackContext& context, const Core::Value& at, std::string text);

  // Each of these takes the whole text.
  SerializableTask ReadTask();
  SerializableCondition ReadCondition();

  // For a step written as a map, whose arguments are a value, a list, or a map by parameter name.
  void SetArguments(SerializableTask& task, const Core::Value& arguments);
  void SetAbort(SerializableTask& task, const std::string& name);

 private:
  SerializableCondition ReadAlternatives();
  SerializableCondition ReadConjunction();
  SerializableCondition ReadOperand();
  const Declaration& ReadCall(const DeclarationTable& table, BaseSerializableSequenceElement& element);
  const Declaration& Find(const DeclarationTable& table, const std::string& name);

  std::vector<Core::Value> ByName(const Declaration& declaration, const Core::Value& arguments);
  std::vector<Core::Value> ByPosition(const Declaration& declaration,
                                      const std::vector<Core::Value>& arguments);
  Core::Value Convert(const Declaration& declaration, const Parameter& parameter,
                      const Core::Value& argument);

  std::string ReadName();
  std::vector<Core::Value> ReadArguments();
  std::optional<std::string> TryReadQuoted();
  std::string_view PeekWord();
  bool TakeWord(std::string_view word);
  bool Take(char symbol);
  void SkipBlanks();
  void ExpectEnd();
  [[noreturn]] void Fail(const std::string& message);

  const Registry& names;
  Engine::IPackContext& context;
  const Core::Value& at;
  std::string text;
  std::size_t position = 0;
};

}  // namespace Plinth::Flow
