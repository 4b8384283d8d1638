// Named values that one step of a flow sets, and a later condition or animation reads.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace Qor::Slots::GlobalValues {

CORE_ENUM(GlobalValueType, Bool, Int, Float, String);

// A value that was never set is a warning, and reads as false, zero or no text.
class IGlobalValuesReader {
 public:
  virtual ~IGlobalValuesReader() = default;

  virtual bool GetBool(const std::string& valueID) const = 0;
  virtual int GetInt(const std::string& valueID) const = 0;
  virtual float GetFloat(const std::string& valueID) const = 0;
  virtual std::optional<std::string> GetString(const std::string& valueID) const = 0;
};

// The four kinds are separate: one id may hold a value of each.
class IGlobalValuesWriter {
 public:
  virtual ~IGlobalValuesWriter() = default;

  virtual void SetBool(const std::string& valueID, bool value) = 0;
  virtual void SetInt(const std::string& valueID, int value) = 0;
  virtual void SetFloat(const std::string& valueID, float value) = 0;
  virtual void SetString(const std::string& valueID, const std::string& value) = 0;
};

class GlobalValuesController final : public Core::Object,
                                     public IGlobalValuesReader,
                                     public IGlobalValuesWriter {
 public:
  bool GetBool(const std::string& valueID) const override;
  int GetInt(const std::string& valueID) const override;
  float GetFloat(const std::string& valueID) const override;
  std::optional<std::string> GetString(const std::string& valueID) const override;

  void SetBool(const std::string& valueID, bool value) override { boolValues[valueID] = value; }
  void SetInt(const std::string& valueID, int value) override { intValues[valueID] = value; }
  void SetFloat(const std::string& valueID, float value) override { floatValues[valueID] = value; }
  void SetString(const std::string& valueID, const std::string& value) override {
    stringValues[valueID] = value;
  }

 private:
  std::map<std::string, bool> boolValues;
  std::map<std::string, int> intValues;
  std::map<std::string, float> floatValues;
  std::map<std::string, std::string> stringValues;
};

// Lets a button or an animation write a global value.
class GlobalValueSetter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GlobalValueSetter>& type);
  void InitDependencies(IGlobalValuesWriter& valuesWriter) { writer = valuesWriter; }

  void Execute();

  GlobalValueType valueType = GlobalValueType::Bool;
  std::string valueID;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;

 private:
  Core::Ref<IGlobalValuesWriter> writer;
};

}  // namespace Qor::Slots::GlobalValues
