/*
 * Starts a TLS server on the loopback with a freshly made self-signed certificate and checks that
 * an https request to it ends with status 0 and an error that speaks of the certificate.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <cstdlib>
#include <thread>

#include "engine/net/web_request.h"
#include "support/engine/http_server.h"
#include "support/runtime_test.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

using CertificateTest = Testing::RuntimeTest;

TEST_F(CertificateTest, RefusesAServerThatNobodyVouchesFor) {
  const Testing::TempFolder folder;
  const std::string command = "cd '" + folder.Path().string() +
                              "' && openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1"
                              " -keyout key.pem -out certificate.pem 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  httplib::SSLServer server((folder / "certificate.pem").c_str(), (folder / "key.pem").c_str());
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  const std::jthread listener([&server] { server.listen_after_bind(); });

  WebRequest request("GET", "https://127.0.0.1:" + std::to_string(port));
  request.Send();
  Testing::StepWithNetwork();
  // listen_after_bind returns only once the server is stopped, and the jthread joins when it
  // leaves scope, so without this the test would hang.
  server.stop();
  EXPECT_EQ(request.Status(), 0);
  EXPECT_THAT(request.Error(), testing::HasSubstr("certificate"));
}

}  // namespace
}  // namespace Engine
