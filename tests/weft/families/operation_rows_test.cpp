/*
 * Sends every generated operation row to the scripted server and checks both the request and the
 * outcome that comes back. The fixture's Call gives a row its own probe, scripts one reply, makes
 * the call and returns what the probe's recorder gathered. One test uses replies that fit, the
 * other replies that cannot be read as the payload.
 */
#include "weft/families/operation_rows.h"

#include <fmt/core.h>

#include "weft/families/family_fixture.h"

void Testing::OperationProbe::Recorder::operator()(const Weft::SDK::WeftBaseResult& result) const {
  // The result arrives as its base type; the stored function casts it back to the type that
  // Callback was made for.
  probe->outcomes.push_back(Outcome{result.ResponseStatusCode(), hasPayload(result)});
}

namespace {

using Outcomes = std::vector<Testing::OperationProbe::Outcome>;

class OperationRowsTest : public Testing::FamilyTest {
 protected:
  Outcomes Call(const Testing::OperationRow& row, int status, const std::string& body) {
    // The callbacks point to this local probe without owning it, so the reply has to arrive in the
    // Exchange below.
    Testing::OperationProbe probe{ConnectionTo(environment, options, Weft::SDK::MasterSecret::With), "token"};
    Script(status, body);
    row.call(probe);
    Exchange();
    return probe.outcomes;
  }
};

TEST_F(OperationRowsTest, EachSendsItsRequestAndReadsItsPayload) {
  const std::vector<Testing::OperationRow> rows = Testing::AllOperationRows();
  ASSERT_FALSE(rows.empty());
  for (const Testing::OperationRow& row : rows) {
    SCOPED_TRACE(fmt::format("{} as {}", row.name, row.mode));
    const bool hasPayload = row.successCode != 0;
    const int status = hasPayload ? row.successCode : 404;
    EXPECT_EQ(Call(row, status, row.emptyPayload), (Outcomes{{status, hasPayload}}));

    const Testing::HttpRequest request = LastRequest();
    EXPECT_EQ(request.method, row.verb);
    EXPECT_EQ(request.target, "/test" + row.url);
    EXPECT_EQ(!request.body.empty(), row.hasBody);
    EXPECT_EQ(Signer(request), row.mode.starts_with("user") ? "user|token" : "app");
  }
}

TEST_F(OperationRowsTest, AMalformedSuccessReachesEachCallbackOnceAndIsLogged) {
  for (const Testing::OperationRow& row : Testing::AllOperationRows()) {
    if (row.successCode == 0) continue;
    // Valid JSON of the wrong kind: an object where a list is due, or a list where an object is.
    const std::string wrongShape = row.emptyPayload == "[]" ? "{}" : "[]";
    for (const std::string& body :
         {std::string(), std::string("<html>"), std::string("{\"a\":["), wrongShape}) {
      SCOPED_TRACE(fmt::format("{} as {}, given '{}'", row.name, row.mode, body));
      // Comparing the whole list also proves that the callback ran exactly once.
      EXPECT_EQ(Call(row, row.successCode, body), (Outcomes{{row.successCode, false}}));
      EXPECT_TRUE(TakeError(fmt::format("{} response failed: ({})  {}", row.name, row.successCode, body)));
    }
  }
}

}  // namespace
