/*
 * Parses one line of flow notation by recursive descent, and turns authored argument values into
 * parameter lists. The parsing methods share `text` and the cursor `position`, which only moves
 * forward: each takes what it recognises and leaves the rest to its caller. Conditions go from
 * ReadAlternatives through ReadConjunction to ReadOperand, so 'or' binds loosest and 'not'
 * tightest. Names are looked up in the registry, and arguments are converted to suit the declared
 * parameters.
 */
#include "plinth/flow/call_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/text.h"

namespace Plinth::Flow {
namespace {

// These end an unquoted name, so a name with one of them as a separate word must be quoted. They
// match in lower case only.
constexpr std::array<std::string_view, 5> kCallKeywords = {"if", "abort", "and", "or", "not"};
constexpr std::string_view kWordEnds = " \t\n(),'\"";

bool IsCallKeyword(std::string_view word) {
  return std::ranges::find(kCallKeywords, word) != kCallKeywords.end();
}

// Blanks and case do not count: 'win amount' finds 'WinAmount'. The result points into the
// declaration's own parameter list, which ByName relies on.
const Parameter* FindParameter(const Declaration& declaration, std::string_view name) {
  const std::string wanted = Core::Replace(name, " ", "");
  for (const Parameter& parameter : declaration.Parameters) {
    if (Core::EqualsIgnoreCase(Core::Replace(parameter.Name, " ", ""), wanted)) return &parameter;
  }
  return nullptr;
}

std::string SignatureOf(const Declaration& declaration) {
  std::vector<std::string> labels;
  for (const Parameter& parameter : declaration.Parameters) labels.push_back(parameter.Name);
  return declaration.Name + "(" + Core::Join(labels, ", ") + ")";
}

// A class's name is often its registered name with a suffix, and is the likeliest thing to be mistaken for
// it.
std::string SuggestionFor(const DeclarationTable& table, const std::string& name) {
  for (const Declaration& declaration : table.All()) {
    if (Core::ShortName(*declaration.Type) == name || Core::EqualsIgnoreCase(declaration.Name, name)) {
      return "; did you mean '" + declaration.Name + "'?";
    }
  }
  return "";
}

}  // namespace

SerializableCondition ComposeConditions(const Registry& names, std::string_view operation,
                                        std::vector<SerializableCondition> operands) {
  // A lone operand needs no wrapper, so a plain condition passes through the 'or' and 'and' levels
  // unchanged. 'Not' is exempt because one operand is its normal case.
  if (operation != "Not" && operands.size() == 1) return std::move(operands.front());
  SerializableCondition composed;
  composed.Id = operation;
  composed.Group = names.composedGroup;
  composed.SubConditions = std::move(operands);
  return composed;
}

CallReader::CallReader(const Registry& names, Engine::IPackContext& context, const Core::Value& at,
                       std::string text)
    : names(names), context(context), at(at), text(std::move(text)) {}

// The order of the clauses is fixed. In 'X if A abort B' the condition ends at 'abort', and
// ExpectEnd then rejects the rest. ReadCall must come first, as SetAbort needs the task's Id and
// Group.
SerializableTask CallReader::ReadTask() {
  SerializableTask task;
  ReadCall(names.tasks, task);
  if (TakeWord("abort")) SetAbort(task, ReadName());
  if (TakeWord("if")) task.Condition = ReadAlternatives();
  ExpectEnd();
  return task;
}

SerializableCondition CallReader::ReadCondition() {
  SerializableCondition condition = ReadAlternatives();
  ExpectEnd();
  return condition;
}

// The task's Id and Group must be set already, since they select the declaration. Without a value
// the task's parameters stay as they are.
void CallReader::SetArguments(SerializableTask& task, const Core::Value& arguments) {
  if (!arguments.HasValue()) return;
  const Declaration& declaration = names.tasks.GetTaskType(task.Id, task.Group);
  const auto isLabel = [&](const auto& member) {
    return FindParameter(declaration, member.first) != nullptr;
  };
  // A single non-scalar parameter can be given directly, without its name. A map is ambiguous
  // then: it is read by name if all its keys name the parameter, otherwise it is the value itself.
  // An empty map counts as by name and yields the default.
  const bool isWholeRecord = declaration.Parameters.size() == 1 &&
                             !declaration.Parameters.front().IsScalar() &&
                             !(arguments.IsMap() && std::ranges::all_of(arguments.Members(), isLabel));
  if (isWholeRecord) {
    task.Parameters = {Convert(declaration, declaration.Parameters.front(), arguments)};
  } else if (arguments.IsMap()) {
    task.Parameters = ByName(declaration, arguments);
  } else if (arguments.IsArray()) {
    task.Parameters = ByPosition(declaration, arguments.Items());
  } else {
    task.Parameters = ByPosition(declaration, {arguments});
  }
}

void CallReader::SetAbort(SerializableTask& task, const std::string& name) {
  if (task.IsTaskSequence() || !names.tasks.IsTaskADelegate(task.Id, task.Group)) {
    Fail("only a callable takes 'abort'; a task class aborts itself");
  }
  const Declaration& abort = Find(names.tasks, name);
  // The record stores the abort's name but not its group, so both callables must be in the same
  // group.
  if (!abort.IsDelegate() || abort.IsAsync || abort.Group != task.Group) {
    Fail("'" + name + "' cannot abort '" + task.Id + "': it must be a callable without arguments");
  }
  task.AbortTaskId = abort.Name;
}

SerializableCondition CallReader::ReadAlternatives() {
  std::vector<SerializableCondition> operands{ReadConjunction()};
  while (TakeWord("or")) operands.push_back(ReadConjunction());
  return ComposeConditions(names, "Or", std::move(operands));
}

SerializableCondition CallReader::ReadConjunction() {
  std::vector<SerializableCondition> operands{ReadOperand()};
  while (TakeWord("and")) operands.push_back(ReadOperand());
  return ComposeConditions(names, "And", std::move(operands));
}

// 'not' takes just the next operand: 'not A and B' means (not A) and B. A bracket starts again at
// the loosest level, so it can hold a whole condition.
SerializableCondition CallReader::ReadOperand() {
  if (TakeWord("not")) return ComposeConditions(names, "Not", {ReadOperand()});
  SerializableCondition condition;
  if (Take('(')) {
    condition = ReadAlternatives();
    if (!Take(')')) Fail("a ')' is missing in '" + text + "'");
  } else if (ReadCall(names.conditions, condition).IsComposed) {
    Fail("conditions are combined with 'and', 'or' and 'not', in lower case");
  }
  return condition;
}

// The element gets the declaration's own name and group, even if the text had the 'Group/Name'
// form. Brackets are optional; without them the parameters are left alone.
const Declaration& CallReader::ReadCall(const DeclarationTable& table,
                                        BaseSerializableSequenceElement& element) {
  const Declaration& declaration = Find(table, ReadName());
  element.Id = declaration.Name;
  element.Group = declaration.Group;
  if (Take('(')) element.Parameters = ByPosition(declaration, ReadArguments());
  return declaration;
}

const Declaration& CallReader::Find(const DeclarationTable& table, const std::string& name) {
  const Declaration* found = nullptr;
  for (const Declaration& declaration : table.All()) {
    if (declaration.Name != name && declaration.Group + "/" + declaration.Name != name) continue;
    // The search goes on after a match so that a name found in two groups is reported instead of
    // resolved by table order.
    if (found != nullptr)
      Fail("'" + name + "' is in several groups; write '" + found->Group + "/" + name + "'");
    found = &declaration;
  }
  if (found == nullptr) Fail("unknown " + table.Noun() + " '" + name + "'" + SuggestionFor(table, name));
  return *found;
}

std::vector<Core::Value> CallReader::ByName(const Declaration& declaration, const Core::Value& arguments) {
  std::vector<Core::Value> values;
  // Starting from the defaults gives a value for each parameter, in declared order, whatever the
  // map leaves out.
  for (const Parameter& parameter : declaration.Parameters) values.push_back(parameter.Default());
  for (const auto& [name, argument] : arguments.Members()) {
    const Parameter* parameter = FindParameter(declaration, name);
    if (parameter == nullptr)
      context.Fail(argument, SignatureOf(declaration) + " has no parameter '" + name + "'");
    // The parameter points into this same vector, so the subtraction gives its index.
    values[parameter - declaration.Parameters.data()] = Convert(declaration, *parameter, argument);
  }
  return values;
}

// Too many arguments fail, which also keeps the indexing below in range. Too few give a shorter
// list, with no defaults filled in.
std::vector<Core::Value> CallReader::ByPosition(const Declaration& declaration,
                                                const std::vector<Core::Value>& arguments) {
  if (arguments.size() > declaration.Parameters.size())
    Fail("too many arguments for " + SignatureOf(declaration));
  std::vector<Core::Value> values;
  for (const Core::Value& argument : arguments) {
    // The number of values converted so far is the index of the next parameter.
    values.push_back(Convert(declaration, declaration.Parameters[values.size()], argument));
  }
  return values;
}

Core::Value CallReader::Convert(const Declaration& declaration, const Parameter& parameter,
                                const Core::Value& argument) {
  if (!parameter.IsScalar()) return context.Convert(argument, *parameter.Type);
  const std::optional<Core::Value> value = parameter.ReadScalar(argument);
  if (!value) {
    Fail(Core::Format("'{0}' of {1} must be {2}, not '{3}'", parameter.Name, declaration.Name,
                      parameter.Expectation(), argument));
  }
  return *value;
}

// A name may have blanks in it; it ends at a keyword or a bracket.
std::string CallReader::ReadName() {
  if (const std::optional<std::string> quoted = TryReadQuoted()) return *quoted;
  std::vector<std::string_view> words;
  for (std::string_view word = PeekWord(); !word.empty() && !IsCallKeyword(word); word = PeekWord()) {
    words.push_back(word);
    position += word.size();
  }
  if (words.empty()) Fail("a name is missing in '" + text + "'");
  // Runs of blanks between words become one space, so the spacing in the text does not affect the
  // lookup.
  return Core::Join(words, " ");
}

// Expects the opening bracket to be taken already. An unquoted argument runs to the next comma or
// closing bracket and is trimmed; '(a,,b)' gives three arguments, the middle one empty.
std::vector<Core::Value> CallReader::ReadArguments() {
  std::vector<Core::Value> arguments;
  if (Take(')')) return arguments;
  do {
    std::optional<std::string> argument = TryReadQuoted();
    if (!argument) {
      const std::size_t end = std::min(text.find_first_of(",)", position), text.size());
      argument = Core::Trim(text.substr(position, end - position));
      position = end;
    }
    arguments.emplace_back(*argument);
  } while (Take(','));
  if (!Take(')'))
    Fail("a ')' is missing in '" + text + "' (inside [...] or {...}, quote a text with a comma)");
  return arguments;
}

std::optional<std::string> CallReader::TryReadQuoted() {
  if (!Take('"') && !Take('\'')) return std::nullopt;
  const std::size_t start = position;
  // Take has moved past the opening quote, so it stands at start - 1. Only the same kind closes
  // the text, which lets the other kind appear inside; there is no escape character.
  const std::size_t end = text.find(text[start - 1], start);
  if (end == std::string::npos) Fail("a quote is not closed in '" + text + "'");
  position = end + 1;
  return text.substr(start, end - start);
}

// Skips blanks but leaves the word itself unread. The result is empty at the end of the text and
// before a bracket, comma or quote.
std::string_view CallReader::PeekWord() {
  SkipBlanks();
  const std::string_view rest = std::string_view(text).substr(position);
  return rest.substr(0, rest.find_first_of(kWordEnds));
}

bool CallReader::TakeWord(std::string_view word) {
  // Whole words are compared, so 'order' is not taken for 'or'.
  if (PeekWord() != word) return false;
  position += word.size();
  return true;
}

bool CallReader::Take(char symbol) {
  SkipBlanks();
  if (position == text.size() || text[position] != symbol) return false;
  ++position;
  return true;
}

void CallReader::SkipBlanks() {
  // When only blanks remain the search returns npos; the minimum turns that into the text's size,
  // keeping `position` a valid offset for substr.
  position = std::min(text.find_first_not_of(Core::kWhiteSpace, position), text.size());
}

void CallReader::ExpectEnd() {
  SkipBlanks();
  if (position < text.size()) Fail("unexpected '" + text.substr(position) + "' in '" + text + "'");
}

void CallReader::Fail(const std::string& message) {
  context.Fail(at, message);
  // Keeps the [[noreturn]] promise even if the context's Fail were to return.
  std::abort();
}

}  // namespace Plinth::Flow
