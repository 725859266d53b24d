// The client must refuse servers whose certificate it cannot verify, with no way to turn that off.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "HttpTestSupport.h"
#include "TestServer.h"
#include "engine/MainThreadQueue.h"
#include "platform/http/CurlHttpClient.h"

namespace {

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::HttpError;
using platform::HttpRequest;

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
  void operator()(X509* cert) const { X509_free(cert); }
};

// A self-signed certificate for `subjectAltName` (e.g. "IP:127.0.0.1"), made fresh per run.
struct SelfSigned {
  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  std::unique_ptr<X509, CertDeleter> cert;

  explicit SelfSigned(const char* subjectAltName) {
    key.reset(EVP_EC_gen("P-256"));
    cert.reset(X509_new());
    // X.509 versions count from zero, so 2 means v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Offsets are seconds from now: valid from a minute ago until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("minibus test"), -1, -1, 0);
    // Issuer equals subject and the signature below uses the certificate's own key, which is what
    // makes it self-signed.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The client matches the host against the alternative name; CA:TRUE marks the certificate as
    // an authority, so it can serve as its own trust anchor in a CA file.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                     std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      // Position -1 appends. The certificate stores its own copy, so the extension is freed right
      // after.
      X509_add_ext(cert.get(), extension, -1);
      X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers every field set above.
    X509_sign(cert.get(), key.get(), EVP_sha256());
  }

  // Writes the certificate without its private key and returns the path, so the call can be
  // assigned straight to caFile.
  std::string WritePem(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "w");
    PEM_write_X509(file, cert.get());
    std::fclose(file);
    return path;
  }
};

// Each test starts servers with Serve, calls them through Fetch, and reads served_ to see how many
// requests reached a handler. Completions land in log_, which TearDown checks.
class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("minibus-tls-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // One more drain runs completions still queued, so a duplicate shows up in the count checked
    // next.
    engine::MainThreadQueue::Drain();
    log_.ExpectEachExactlyOnce();
    std::filesystem::remove_all(folder_);
  }

  // An https server on 127.0.0.1 with `cert`, counting the requests that got through.
  std::unique_ptr<testing_http::TestServer> Serve(const SelfSigned& cert) {
    auto server = std::make_unique<testing_http::TestServer>(
        std::make_unique<httplib::SSLServer>(cert.cert.get(), cert.key.get()));
    server->server().Get("/v3_22/ping", [this](const httplib::Request&, httplib::Response& res) {
      // Runs on a server thread while the test reads the counter on its own, hence the atomic.
      ++served_;
      res.set_content("pong", "text/plain");
    });
    server->Start();
    return server;
  }

  // Sends one request and pumps the main-thread queue until its completion has run. If that never
  // happens, the expectation fails and a default response is returned.
  platform::HttpResponse Fetch(CurlHttpClient& client, const std::string& base) {
    std::shared_ptr<testing_http::Outcome> outcome;
    HttpRequest request;
    request.baseAddress = base;
    request.path = "/v3_22/ping";
    // Shorter than DrainUntil's 5000 ms default, so a stalled request can report its own timeout
    // before the wait gives up.
    request.timeout = 3000ms;
    client.Send(request, log_.Track(&outcome));
    EXPECT_TRUE(testing_http::DrainUntil([&] { return outcome->calls > 0; }));
    return outcome->response;
  }

  std::filesystem::path folder_;
  std::atomic<int> served_{0};
  testing_http::CompletionLog log_;
};

TEST_F(TlsTest, SelfSignedServerIsRefused) {
  SelfSigned cert("IP:127.0.0.1");
  auto server = Serve(cert);
  CurlHttpClient client;
  const auto response = Fetch(client, server->Base("https"));
  EXPECT_EQ(response.error, HttpError::Tls) << response.errorText;
  EXPECT_FALSE(response.Ok());
  // Zero shows that the connection was refused before any request reached the handler.
  EXPECT_EQ(served_, 0);
}

TEST_F(TlsTest, TrustedCertificateIsAcceptedOnlyForItsOwnHost) {
  // Trusting the certificate proves the refusal above is the certificate check and not a broken
  // server; a trusted certificate for another name must still be refused.
  SelfSigned right("IP:127.0.0.1");
  SelfSigned wrongHost("DNS:other.invalid");
  auto rightServer = Serve(right);
  auto wrongServer = Serve(wrongHost);

  platform::HttpClientOptions trustRight;
  trustRight.caFile = right.WritePem((folder_ / "right.pem").string());
  CurlHttpClient clientRight(trustRight);
  const auto accepted = Fetch(clientRight, rightServer->Base("https"));
  EXPECT_EQ(accepted.error, HttpError::None) << accepted.errorText;
  EXPECT_EQ(accepted.body, "pong");

  platform::HttpClientOptions trustWrong;
  trustWrong.caFile = wrongHost.WritePem((folder_ / "wrong.pem").string());
  CurlHttpClient clientWrong(trustWrong);
  const auto refused = Fetch(clientWrong, wrongServer->Base("https"));
  EXPECT_EQ(refused.error, HttpError::Tls) << refused.errorText;
  // Both servers share the counter, so 1 means only the accepted fetch got through.
  EXPECT_EQ(served_, 1);
}

}  // namespace
