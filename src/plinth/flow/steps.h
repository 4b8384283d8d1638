#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "engine/content/notation.h"
#include "plinth/flow/records.h"

namespace Plinth::Flow {

// A sequence in the shape in which it is authored and patched, before its tasks are numbered.
struct Step {
  enum class Kind {
    Chain,  // one step after another
    Task,
    Also,      // a chain that the following step does not wait for
    Together,  // a nested sequence whose steps all start at once
    Group,     // a nested sequence of one step after another
  };

  // Null when there is no task in it.
  std::shared_ptr<SerializableSequence> ToSequence(const std::string& id, const Registry& names) const;

  Kind kind = Kind::Chain;
  // The task; for a nested sequence, only its condition.
  SerializableTask task;
  std::vector<Step> steps;
};

// Reads the steps of a flow, and finds the ones that a patch names.
class StepReader {
 public:
  StepReader(const Registry& names, Engine::IPackContext& context) : names(names), context(context) {}

  // Makes a sequence available to `include`, in place of any earlier one. The value must outlive the reader.
  void Define(const std::string& name, const Core::Value& steps) { sequences[name] = &steps; }
  bool IsDefined(const std::string& name) const { return sequences.contains(name); }
  bool WasIncluded(const std::string& name) const { return included.contains(name); }

  Step Read(const Core::Value& authored);
  SerializableCondition ReadCondition(const Core::Value& authored);
  // The one task that "Name", "Name(arguments)" or "Name#2" means.
  Step& Find(const std::vector<Step*>& roots, const std::string& selector, const Core::Value& at);
  std::string TextOf(const Core::Value& authored, const std::string& expected);

 private:
  Step ReadMap(const Core::Value& authored);
  Step ReadSubject(const std::string& key, const Core::Value& value);
  Step Include(const Core::Value& name);

  const Registry& names;
  Engine::IPackContext& context;
  Core::OrderedMap<std::string, const Core::Value*> sequences;
  std::set<std::string> included;
  std::set<std::string> beingIncluded;
};

}  // namespace Plinth::Flow
