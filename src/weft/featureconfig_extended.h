#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "weft/families/featureconfig.h"

namespace Weft::SDK::featureconfig {

using KeyListModel = std::vector<std::string>;

class WeftFeatureconfigExtendedClient;
using WeftFeatureconfigExtendedClientBuilder = ClientBuilder<WeftFeatureconfigExtendedClient>;

// A client whose two fetches always report success: it adds a built-in default for each key that was asked
// for and did not come, even when the backend did not answer.
class WeftFeatureconfigExtendedClient final : public WeftFeatureconfigClient {
 public:
  static constexpr std::string_view WEFT_RESPONSE = R"({"code":800000,"message":"Merge defaults values"})";
  static const std::string_view DEFAULT_VALUES;

  explicit WeftFeatureconfigExtendedClient(WeftClient weftClient);
  static WeftFeatureconfigExtendedClientBuilder Builder() { return {}; }

  // Appends the default of each of `keys` that has no entry yet.
  static Model::UserConfigModel merge(const KeyListModel& keys, Model::UserConfigModel userConfigModel,
                                      const Model::UserConfigModel& defaultUserConfigModel);

  using WeftFeatureconfigClient::getConfiguration;
  // Throws Core::ConversionError when the query's "keys" is not a JSON array.
  void getConfiguration(const std::string& sessionToken, const QueryParams& queryParams,
                        const ResultCallback<Result::GetConfigurationResult>& callback) override;
  void getConfiguration(const std::string& sessionToken,
                        const ResultCallback<Result::GetConfigurationResult>& callback);

  using WeftFeatureconfigClient::getContextConfiguration;
  void getContextConfiguration(
      const Model::FeatureContextConfigModel& body, const QueryParams& queryParams,
      const ResultCallback<Result::GetContextConfigurationResult>& callback) override;

  const Model::UserConfigModel DEFAULT_USER_CONFIG_MODEL;

 private:
  template <class FetchResult>
  ResultCallback<FetchResult> WithDefaults(KeyListModel keys, const ResultCallback<FetchResult>& callback);
};

}  // namespace Weft::SDK::featureconfig
