#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Context.h"

namespace game {

// What the save files of one world remember between calls to Files: the stamp of each encrypted
// file as it was last written or read back good (so replacing it needs no decryption to know the
// old copy is worth keeping as .bak), and the files set aside that the player has not been told
// about yet. One lives in the world's context, so the next world (a test, a check run) starts
// without another's stamps or notices.
class SaveFileLedger {
 public:
  // One file moved aside because it did not read: which, where it now is, and why.
  struct SetAsideNotice {
    std::string file;
    std::string keptAt;  // full path
    std::string reason;
  };

  static SaveFileLedger& In(engine::Context& ctx) { return ctx.Get<SaveFileLedger>(); }

  // The stamp `path` had when it last was good under `uuid`, or null.
  const engine::AtomicFile::Stamp* KnownGood(const std::string& path, const std::string& uuid) const {
    auto it = known_.find({path, uuid});
    return it == known_.end() ? nullptr : &it->second;
  }
  // Remembers the file as it is now as good under `uuid` (forgets it when it cannot be stamped).
  void Remember(const std::string& path, const std::string& uuid) {
    if (auto stamp = engine::AtomicFile::StampOf(path)) known_[{path, uuid}] = *stamp;
    else Forget(path, uuid);
  }
  void Forget(const std::string& path, const std::string& uuid) { known_.erase({path, uuid}); }

  void AddNotice(SetAsideNotice notice) { pending_.push_back(std::move(notice)); }
  // The notices since the last call, oldest first.
  std::vector<SetAsideNotice> TakeNotices() { return std::exchange(pending_, {}); }

 private:
  std::map<std::pair<std::string, std::string>, engine::AtomicFile::Stamp> known_;
  std::vector<SetAsideNotice> pending_;
};

}  // namespace game
