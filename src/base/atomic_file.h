#pragma once
// Saving a file so that it never stands half-written: the bytes go to a
// temporary file in the same folder, reach the disk, and only then take the
// file's name. Kept apart from the command line so that any front end can use it.
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/calc_error.h"

namespace lcf {

// Why a file could not be replaced: the step that failed and the reason, as the
// system gives it ("Permission denied") or as the checks below find it.
class ReplaceError : public std::runtime_error {
 public:
  enum Step { kCreate, kWrite };
  ReplaceError(Step step, const std::string& reason) : std::runtime_error(reason), step_(step) {}
  Step step() const { return step_; }

 private:
  Step step_;
};

// A file being replaced. Only a regular file is replaced, and only one the user
// may write: a device, FIFO, socket or folder is refused, whatever the user's
// rights. A symbolic link is followed and its target replaced, the link kept; a
// link to nothing, or one that goes round in a loop, is refused. The folder
// needs only the rights that making a file in it needs (write and search): one
// the user may not list is written too, though its entry cannot then be synced.
// The new content is written under a temporary name in the target's folder,
// short enough for any name the folder takes, readable only by the user until
// Seal() gives it the old file's mode (and owner and group, as far as the user
// may set them) or, for a new file, the mode the umask leaves. The temporary
// file is removed by the destructor unless committed, and also when a signal
// ends the process before then: any that a handler may catch and whose default
// action ends the process, unless the program ignores it or handles it with a
// handler of its own that may let the work go on (all but those of a request
// to end and of the faults). Throws ReplaceError.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& path);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void Write(std::string_view bytes);
  void WriteAt(uint64_t offset, std::string_view bytes);
  // Puts the content on the disk with the mode it will keep: all that can
  // fail but the rename. Commit() does it when it was not done.
  void Seal();
  // Puts the content under the file's name.
  void Commit();

 private:
  void Discard();

  int dir_ = -1;
  int fd_ = -1;
  int slot_ = -1;  // in the list of files the signal handler removes
  std::string name_, temp_name_;
  bool existed_ = false;
  bool sealed_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  mode_t mode_ = 0;
};

// Replaces (or creates) the file `path` with exactly `bytes`, as
// ReplacementFile does. Throws CalcError "Cannot create file <path>: <reason>"
// when the file cannot be made or put in place, "Stream write error: <reason>"
// when the bytes cannot be written; the temporary file is removed in both cases.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

// The CalcError SaveFileAtomically throws for a failure to replace `path`.
CalcError SavingError(const std::string& path, const ReplaceError& error);

// While one lives, the signals that end the process wait: a step that must
// not be cut in the middle runs to its end first.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t old_;
};

}  // namespace lcf
