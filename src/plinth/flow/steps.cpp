/*
 * Reads authored values into a tree of steps and flattens that tree into stored sequences, in
 * which each task names its predecessor by index. Read picks the form by the shape of the value,
 * and maps go on through ReadMap and ReadSubject, which call Read again for nested steps.
 * ToSequence then walks the finished tree with EmitStep. Find works on the tree before it is
 * flattened and returns a step that can still be changed.
 */
#include "plinth/flow/steps.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"
#include "plinth/flow/call_reader.h"

namespace Plinth::Flow {
namespace {

constexpr std::int32_t kNoPredecessor = -1;

// Adds the step's tasks after the one at `after`, and returns the one that the next step must follow.
std::int32_t EmitStep(const Step& step, std::int32_t after, SerializableSequence& sequence,
                      const Registry& names);

// Threads the predecessor through the links. For A, 'also' B, C after nothing, A gets index 0, and
// B (1) and C (2) both follow 0. A chain without links hands back `after`, so the next step
// attaches to whatever came before.
std::int32_t EmitChain(const Step& step, std::int32_t after, SerializableSequence& sequence,
                       const Registry& names) {
  for (const Step& link : step.steps) after = EmitStep(link, after, sequence, names);
  return after;
}

// A nested sequence numbers its tasks from 0 again, so its first tasks can't refer to a
// predecessor outside it. The links of a group follow one another, while each branch of the other
// kind starts as a root.
std::shared_ptr<SerializableSequence> EmitNested(const Step& step, std::string id, const Registry& names) {
  auto nested = std::make_shared<SerializableSequence>(std::move(id));
  if (step.kind == Step::Kind::Group) {
    EmitChain(step, kNoPredecessor, *nested, names);
  } else {
    for (const Step& branch : step.steps) EmitStep(branch, kNoPredecessor, *nested, names);
  }
  return nested;
}

std::int32_t EmitStep(const Step& step, std::int32_t after, SerializableSequence& sequence,
                      const Registry& names) {
  if (step.kind == Step::Kind::Chain) return EmitChain(step, after, sequence, names);
  if (step.kind == Step::Kind::Also) {
    EmitChain(step, after, sequence, names);
    // Returning the old predecessor lets the next step start without waiting for these tasks.
    return after;
  }
  // The index is taken before the task is added. Nested steps go into a sequence of their own, so
  // it still holds at the push below, and a predecessor always has a lower index than its
  // followers.
  const std::int32_t index = Core::Count(sequence.tasks);
  SerializableTask task = step.task;
  task.AfterTaskIndex = after;
  if (step.kind != Step::Kind::Task) {
    // The id derives from the position: the task at index 2 of "Open" holds "Open_2", and a nested
    // one at index 0 in there holds "Open_2_0".
    task.IdSequence = EmitNested(step, Core::Format("{0}_{1}", sequence.id, index), names);
  }
  // Works on the copy, so the step tree stays unchanged and can be emitted again.
  task.OnBeforeStore(names);
  sequence.tasks.push_back(std::move(task));
  return index;
}

// Arguments that the selector leaves out match anything.
void CollectMatches(Step& step, const SerializableTask& wanted, std::vector<Step*>& matches) {
  const std::vector<Core::Value>& arguments = step.task.Parameters;
  // The wanted arguments must be a prefix of the step's: (1) matches (1, 2), but (1, 2, 3) does
  // not. A step is added before its inner steps, so matches come in authored order.
  if (step.kind == Step::Kind::Task && step.task.Id == wanted.Id && step.task.Group == wanted.Group &&
      std::ranges::mismatch(wanted.Parameters, arguments).in1 == wanted.Parameters.end()) {
    matches.push_back(&step);
  }
  for (Step& inner : step.steps) CollectMatches(inner, wanted, matches);
}

}  // namespace

std::shared_ptr<SerializableSequence> Step::ToSequence(const std::string& id, const Registry& names) const {
  auto sequence = std::make_shared<SerializableSequence>(id);
  EmitStep(*this, kNoPredecessor, *sequence, names);
  // Null when the steps add no task, as with a chain that has no links.
  return sequence->tasks.empty() ? nullptr : sequence;
}

Step StepReader::Read(const Core::Value& authored) {
  if (authored.IsMap()) return ReadMap(authored);
  Step step;
  if (authored.IsArray()) {
    for (const Core::Value& item : authored.Items()) step.steps.push_back(Read(item));
  } else if (authored.HasValue()) {
    step.kind = Step::Kind::Task;
    step.task = CallReader(names, context, authored, TextOf(authored, "a task")).ReadTask();
  }
  return step;
}

SerializableCondition StepReader::ReadCondition(const Core::Value& authored) {
  return CallReader(names, context, authored, TextOf(authored, "a condition")).ReadCondition();
}

Step StepReader::ReadMap(const Core::Value& authored) {
  std::vector<Step> subjects;
  for (const auto& [key, value] : authored.Members()) {
    // Any key other than these two counts as a subject, so a map with two callables, or with 'if'
    // alone, is refused below.
    if (key != "if" && key != "abort") subjects.push_back(ReadSubject(key, value));
  }
  if (subjects.size() != 1) {
    context.Fail(authored,
                 "a step is one task, 'also', 'together', 'do' or 'include', and may add 'if' and 'abort'");
  }
  Step step = std::move(subjects.front());
  if (const Core::Value& abort = authored["abort"]; abort.HasValue()) {
    if (step.kind != Step::Kind::Task) context.Fail(abort, "only a callable takes 'abort'");
    CallReader(names, context, abort, "").SetAbort(step.task, TextOf(abort, "a name"));
  }
  if (const Core::Value& condition = authored["if"]; condition.HasValue()) {
    // EmitStep returns for these two kinds before it copies step.task, so a condition set there
    // would be lost.
    if (step.kind == Step::Kind::Chain || step.kind == Step::Kind::Also) {
      context.Fail(condition, "'if' goes with a task, 'do' or 'together'");
    }
    step.task.Condition = ReadCondition(condition);
  }
  return step;
}

Step StepReader::ReadSubject(const std::string& key, const Core::Value& value) {
  // These words are tested first, so a callable of the same name can't be given as a key.
  if (key == "include") return Include(value);
  if (key == "also") return {.kind = Step::Kind::Also, .steps = {Read(value)}};
  if (key == "do") return {.kind = Step::Kind::Group, .steps = {Read(value)}};
  if (key == "together") {
    if (!value.IsArray()) context.Fail(value, "'together' takes a list of branches");
    // Takes the items themselves as branches; wrapping the result of Read, as 'do' does, would
    // make them one chain. A value that is no list has no items to take, hence the check.
    return {.kind = Step::Kind::Together, .steps = Read(value).steps};
  }
  CallReader reader(names, context, value, key);
  Step step{.kind = Step::Kind::Task, .task = reader.ReadTask()};
  reader.SetArguments(step.task, value);
  return step;
}

Step StepReader::Include(const Core::Value& name) {
  const std::string text = TextOf(name, "the name of a sequence");
  if (!IsDefined(text)) context.Fail(name, "unknown sequence '" + text + "'");
  // Holds only the names on the current path. If a includes b and b includes a, the second a is
  // refused, but the erase below lets one sequence be included twice side by side.
  if (!beingIncluded.insert(text).second) context.Fail(name, "the sequence '" + text + "' includes itself");
  included.insert(text);
  Step step{.steps = {Read(*sequences.at(text))}};
  beingIncluded.erase(text);
  return step;
}

Step& StepReader::Find(const std::vector<Step*>& roots, const std::string& selector, const Core::Value& at) {
  const std::size_t mark = selector.rfind('#');
  // "Wait(2)#3" gives the call "Wait(2)" and occurrence 3, which is index 2. When no number
  // follows the last '#', the whole selector is read as the call.
  const std::optional<std::int32_t> occurrence =
      mark == std::string::npos ? std::nullopt : Core::TryParseInt32(selector.substr(mark + 1));
  const std::string call = occurrence ? selector.substr(0, mark) : selector;
  const SerializableTask wanted = CallReader(names, context, at, call).ReadTask();

  std::vector<Step*> matches;
  // Occurrences are counted across the roots in their given order: with two matches in the first
  // root, #3 is the first match in the next.
  for (Step* root : roots) CollectMatches(*root, wanted, matches);
  // Without a number the first match would be taken silently, so several matches are refused.
  if (!occurrence && matches.size() > 1) {
    context.Fail(
        at, Core::Format("'{0}' is in this state {1} times; add its arguments, or a number as in '{0}#2'",
                         call, matches.size()));
  }
  const std::int32_t index = occurrence.value_or(1) - 1;
  if (!Core::HasIndex(matches, index)) context.Fail(at, "'" + selector + "' is not in this state");
  return *Core::At(matches, index);
}

// A number or a bool in the place of a call ends here, since Read passes on whatever is neither a
// map nor a list.
std::string StepReader::TextOf(const Core::Value& authored, const std::string& expected) {
  if (!authored.IsText()) context.Fail(authored, "expected " + expected);
  return authored.Text();
}

}  // namespace Plinth::Flow
