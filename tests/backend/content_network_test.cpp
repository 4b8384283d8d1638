/*
 * Downloads a ten-byte bundle from the backend and checks HEAD answers, byte ranges and the
 * addresses that the feature configuration hands out. The fixture writes the bundle before each
 * test, and the tests alter one prepared request between sends.
 */
#include "backend/backend_fixture.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

class ContentNetwork : public BackendTest {
 protected:
  ContentNetwork() { Engine::AppendToFile(backend.BundleFolder() / "hall", "0123456789"); }

  // Kept between sends, so a method or header set once stays until it is overwritten.
  Testing::RawRequest download{.address = backend.Url(), .target = "/bundles/1.0.0/Android/hall"};
};

TEST_F(ContentNetwork, TheConfigurationLeadsToTheBundlesAndTheProbe) {
  const std::pair<const char*, const char*> cases[] = {{"s3BucketUrl", "/2.5.1/Android/hall"},
                                                       {"s3ContentBucketUrl", "/Android/hall"},
                                                       {"device.internetCheckAddress", ""}};
  for (const auto& [key, rest] : cases) {
    const Core::Value keys = Core::Value::Map({{"keys", Core::Value::Array({key})}});
    const std::string url =
        player.Post("/featureconfig/v2/context", keys).json.Items().at(0)["value"][key].Text();
    // Must hold before the address is cut below, since the cut assumes that this backend's own
    // address comes first.
    ASSERT_TRUE(url.starts_with(backend.Url())) << url;
    download.method = "HEAD";
    download.target = url.substr(backend.Url().size()) + rest;
    EXPECT_EQ(download.Send().status, 200) << key;
  }
}

TEST_F(ContentNetwork, AHeadRequestOffersRangesAndGivesTheLength) {
  download.method = "HEAD";
  const Testing::BackendAnswer head = download.Send();
  EXPECT_EQ(head.headers.at("Accept-Ranges"), "bytes");
  EXPECT_EQ(head.headers.at("Content-Length"), "10");
}

TEST_F(ContentNetwork, RangesMayEndAtTheSize) {
  EXPECT_EQ(download.Send().body, "0123456789");
  // The last offset of ten bytes is 9, so an end of 10 is cut back: "bytes=4-10" gives six bytes,
  // 4 to 9.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"bytes=0-10", "0123456789", "bytes 0-9/10"},
      {"bytes=4-10", "456789", "bytes 4-9/10"},
      {"bytes=4-5", "45", "bytes 4-5/10"},
      {"bytes=9-", "9", "bytes 9-9/10"}};
  for (const auto& [range, body, contentRange] : cases) {
    download.headers["Range"] = range;
    const Testing::BackendAnswer answer = download.Send();
    EXPECT_EQ(answer.status, 206) << range;
    EXPECT_EQ(answer.body, body);
    EXPECT_EQ(answer.headers.at("Content-Range"), contentRange);
  }
  // Refused are a start at the size, an end before the start, two ranges at once, a number too
  // large for 64 bits, and a value without the bytes unit.
  for (const char* range :
       {"bytes=10-10", "bytes=5-2", "bytes=0-1,3-4", "bytes=99999999999999999999-", "all"}) {
    download.headers["Range"] = range;
    EXPECT_EQ(download.Send().json["code"], Core::Value(416)) << range;
  }
}

}  // namespace
}  // namespace Backend
