#pragma once

#include <vector>

#include "core/type_table.h"

namespace Qor::Slots::Parser {

// Fills a game's models from its init reply. Throws when the reply is malformed.
class IInitParser {
 public:
  virtual ~IInitParser() = default;
  virtual void ParseData(const Core::Value& data) = 0;
};

// Reads its own keys of a reply.
class IParserPostprocessor {
 public:
  virtual ~IParserPostprocessor() = default;
  virtual void Parse(const Core::Value& data) = 0;
};

// All that are bound run in binding order, after the common models have been filled.
class IInitParserPostprocessor : public IParserPostprocessor {};

class ISpinParserPostprocessor : public IParserPostprocessor {};

// What the parsers of both dialects share.
class InitParser : public Core::Object, public IInitParser {
 public:
  static void Describe(Core::TypeTable<InitParser>& type) { type.Inject(&InitParser::Init); }
  void Init(std::vector<Core::Ref<IInitParserPostprocessor>> bound) {
    parserPostprocessors = std::move(bound);
  }

  void ParseData(const Core::Value& data) override {
    PopulateCommonModels(data);
    for (const auto& postprocessor : parserPostprocessors) postprocessor->Parse(data);
  }

 protected:
  virtual void PopulateCommonModels(const Core::Value& data) = 0;

 private:
  std::vector<Core::Ref<IInitParserPostprocessor>> parserPostprocessors;
};

}  // namespace Qor::Slots::Parser

namespace Qor::Slots {
using Parser::IInitParser;
using Parser::IInitParserPostprocessor;
}  // namespace Qor::Slots
