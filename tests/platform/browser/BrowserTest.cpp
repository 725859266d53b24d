/*
 * These tests check which links Browser::OpenURL hands to the system opener and what it writes to
 * the log. The fixture replaces the opener with a small shell script that writes its argument
 * count and arguments to a file, and WaitForCall polls for that file because the script runs as a
 * separate process. The open command and the log capture are global, so TearDown puts both back.
 */
#include "platform/browser/Browser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using namespace std::chrono_literals;

// Points the browser at a script that records its arguments instead of opening anything.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test processes that run side by side out of
    // each other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("minibus-browser-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    record_ = (folder_ / "calls").string();
    const std::string script = (folder_ / "fake-opener").string();
    // The script collects its output in a .tmp file and renames it as the last step. WaitForCall
    // only looks for the final name, so it cannot read a half-written record. The temporary stream
    // is closed at the end of this statement, which matters because a script still open for
    // writing may not be executable.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf 'argc=%s\\n' \"$#\" >> '" << record_ << ".tmp'\n"
                          << "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << record_
                          << ".tmp'; done\n"
                          << "mv '" << record_ << ".tmp' '" << record_ << "'\n";
    ::chmod(script.c_str(), 0755);
    // Saved before the replacement so that TearDown can restore the real command for whatever runs
    // next in this process.
    previous_ = platform::Browser::OpenCommand();
    platform::Browser::SetOpenCommand(script);
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
  }
  void TearDown() override {
    engine::Log::SetCapture(false);
    platform::Browser::SetOpenCommand(previous_);
    std::filesystem::remove_all(folder_);
  }

  // What the fake opener was called with, once it has finished; empty if it never ran.
  std::string WaitForCall(std::chrono::milliseconds limit = 3000ms) {
    // The steady clock keeps the limit correct even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(2ms);
    }
    // If the script never ran, the file cannot be opened and the result is an empty string, which
    // fails the comparison in the caller.
    std::ifstream in(record_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::string record_;
  std::string previous_;
};

TEST_F(BrowserTest, HandsTheLinkOverAsOneArgumentWithoutAShell) {
  // Shell syntax in a link must reach the opener as plain text, never be run.
  const std::string link =
      "https://signin.example.com/connect/v3_2/google?u=1234-abcd&x=$(id)`id`;echo|cat>out'\"";
  EXPECT_TRUE(platform::Browser::OpenURL(link));
  // argc=1 shows that the link was not split at the semicolon, the pipe or the quotes, and the
  // unchanged text in brackets shows that $(id) was not replaced by its output.
  EXPECT_EQ(WaitForCall(), "argc=1\n[" + link + "]\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out"));

  // The log may name the scheme and host so that a problem can be traced, but must leave out the
  // query.
  const std::string logged = engine::Log::Captured();
  EXPECT_NE(logged.find("https://signin.example.com"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("1234-abcd"), std::string::npos) << "the query may identify the player";
}

TEST_F(BrowserTest, RefusesAnythingButWellFormedWebLinks) {
  // Besides foreign schemes the list covers an empty link, links without a host, a space in the
  // host, a line break followed by an option, and a leading dash that an opener could take for an
  // option of its own.
  const char* refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@example.com",
      "", "https://", "http:///path", "https://?q", "http://exa mple.com/",
      "https://example.com/\n--new-window", "-https://example.com", "example.com",
  };
  for (const char* link : refused) {
    EXPECT_FALSE(platform::Browser::OpenURL(link)) << link;
  }
  // A refusal names the scheme only; the rest of the link, here the path, stays out of the log.
  const std::string logged = engine::Log::Captured();
  EXPECT_NE(logged.find("refused to open a link with scheme 'file'"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("passwd"), std::string::npos);

  // A good link afterwards is the only thing the opener ever saw.
  EXPECT_TRUE(platform::Browser::OpenURL("HTTP://Example.com"));
  // The scheme is compared without regard to case, and the link is passed on exactly as written
  // instead of being normalised.
  EXPECT_EQ(WaitForCall(), "argc=1\n[HTTP://Example.com]\n");
}

TEST_F(BrowserTest, MissingOpenerIsReportedNotFatal) {
  platform::Browser::SetOpenCommand((folder_ / "no-such-opener").string());
  // The failure to start is known before OpenURL returns, so the caller gets false and can tell
  // the player.
  EXPECT_FALSE(platform::Browser::OpenURL("https://example.com/"));
  EXPECT_NE(engine::Log::Captured().find("could not start"), std::string::npos)
      << engine::Log::Captured();
}

}  // namespace
