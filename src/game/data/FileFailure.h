#pragma once
#include <stdexcept>
#include <string>

namespace game {

// Why a stored file could not be turned back into a record. Callers treat the two kinds
// differently (the inbox recreates its file after a cipher failure), so they stay apart.
class FileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  virtual const char* kind() const = 0;
};

// The bytes did not decrypt under the key: another installation's file, a damaged or empty file.
class CipherFailure : public FileFailure {
 public:
  using FileFailure::FileFailure;
  const char* kind() const override { return "cipher failure"; }
};

// The text is not what the record needs: bad Base64, broken JSON, wrong member types, or a
// legacy binary file that is not one of the two known records.
class FormatFailure : public FileFailure {
 public:
  using FileFailure::FileFailure;
  const char* kind() const override { return "format failure"; }
};

}  // namespace game
