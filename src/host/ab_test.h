// How a feature reports the A/B test that its configuration belongs to.
#pragma once

#include <string>
#include <vector>

#include "core/type_table.h"

namespace Qor::Services::Analytics::ABTest {

struct ABTrigger {
  static void Describe(Core::TypeTable<ABTrigger>& type) {
    type.Field("Games", &ABTrigger::Games)
        .Field("Names", &ABTrigger::Names)
        .Field("LocationList", &ABTrigger::LocationList);
  }

  std::vector<std::string> Games;
  std::vector<std::string> Names;
  std::vector<std::string> LocationList;
};

// The base of every configuration record that can be under test.
struct ABTestModel {
  static void Describe(Core::TypeTable<ABTestModel>& type) {
    type.Field("ABTriggerList", &ABTestModel::ABTriggerList)
        .Field("LegName", &ABTestModel::LegName)
        .Field("SegmentName", &ABTestModel::SegmentName);
  }

  std::vector<ABTrigger> ABTriggerList;
  std::string LegName;
  std::string SegmentName;
};

class IABTestService {
 public:
  virtual ~IABTestService() = default;

  // True when the feature takes part in a test.
  virtual bool RegisterForABTest(const std::string& featureConfigKey, const ABTestModel& abTestModel) = 0;
  virtual void UnRegisterFromABTest(const std::string& featureConfigKey) = 0;
  virtual bool ContainsCustomLocation(const std::string& featureConfigKey) const = 0;
  virtual void SendABTestForCustomLocation(const std::string& featureConfigKey) = 0;
};

}  // namespace Qor::Services::Analytics::ABTest
