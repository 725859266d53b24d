/*
 * These tests run CredentialStore on a fresh temporary folder and look both at what it returns and
 * at the files it leaves there. Entries are kept encrypted in a data file, with the key in a
 * second file beside it, and reading needs the two to match. When they do not match, Get returns
 * nothing instead of failing loudly, and a later Set makes the store usable again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/credentials/CredentialStore.h"

namespace {

namespace fs = std::filesystem;

class CredentialStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "minibus-cred-XXXXXX").string();
    // mkdtemp writes the generated name over the X characters, so it needs the writable buffer,
    // and the folder name can only be taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }
  // Reads in binary so that the encrypted bytes arrive unchanged.
  std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static unsigned Mode(const std::string& path) {
    // Zeroed first, so a file that does not exist gives mode 0 and fails the comparison with 0600.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
  }
  std::string folder;
};

TEST_F(CredentialStoreTest, KeepsEntriesAcrossInstancesAndRemovesThem) {
  platform::CredentialStore store(folder);
  EXPECT_FALSE(store.Get("e7de6").has_value());
  ASSERT_TRUE(store.Set("e7de6", "tok-123"));
  ASSERT_TRUE(store.Set("other", "x"));
  platform::CredentialStore again(folder);
  EXPECT_EQ(again.Get("e7de6"), "tok-123");
  EXPECT_EQ(again.Get("other"), "x");
  ASSERT_TRUE(again.Remove("e7de6"));
  // The first store sees a removal made by the second, so it must not answer from a copy it read
  // earlier.
  EXPECT_FALSE(store.Get("e7de6").has_value());
  EXPECT_EQ(store.Get("other"), "x");
}

TEST_F(CredentialStoreTest, FilesArePrivateAndHoldNoClearText) {
  platform::CredentialStore store(folder);
  ASSERT_TRUE(store.Set("e7de6", "very-secret-bearer-token"));
  EXPECT_EQ(Mode(store.DataPath()), 0600u);
  EXPECT_EQ(Mode(store.KeyPath()), 0600u);
  EXPECT_NE(store.DataPath(), store.KeyPath());
  EXPECT_EQ(Slurp(store.DataPath()).find("very-secret"), std::string::npos);
  // The names of the entries have to be hidden too, not only their values.
  EXPECT_EQ(Slurp(store.DataPath()).find("e7de6"), std::string::npos);
}

TEST_F(CredentialStoreTest, AlteredDataOrLostKeyReadsAsNothing) {
  platform::CredentialStore store(folder);
  ASSERT_TRUE(store.Set("e7de6", "tok"));
  std::string data = Slurp(store.DataPath());
  // Flipping a single bit in the middle keeps the length the same, so only an integrity check can
  // notice it.
  data[data.size() / 2] ^= 0x20;
  std::ofstream(store.DataPath(), std::ios::binary | std::ios::trunc) << data;
  EXPECT_FALSE(store.Get("e7de6").has_value());

  fs::remove(store.KeyPath());
  EXPECT_FALSE(store.Get("e7de6").has_value());
  // A new key is made and the store works again.
  ASSERT_TRUE(store.Set("e7de6", "fresh"));
  EXPECT_EQ(store.Get("e7de6"), "fresh");
}

TEST_F(CredentialStoreTest, TwoInstallationsDoNotShareKeys) {
  // The second folder lies inside the first, so TearDown removes both.
  std::string other = folder + "/other";
  fs::create_directories(other);
  platform::CredentialStore a(folder), b(other);
  ASSERT_TRUE(a.Set("e7de6", "tok-a"));
  ASSERT_TRUE(b.Set("e7de6", "tok-b"));
  // Store b keeps its own key and receives only the data of a, so a copied data file is worthless
  // without the key that belongs to it.
  fs::copy_file(a.DataPath(), b.DataPath(), fs::copy_options::overwrite_existing);
  EXPECT_FALSE(b.Get("e7de6").has_value());
}

}  // namespace
