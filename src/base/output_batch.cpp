#include "base/output_batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/calc_error.h"

namespace lcf {

OutputBatch::~OutputBatch() { Discard(); }

void OutputBatch::Discard() {
  outputs_.clear();  // each removes its temporary file unless committed
  // A folder made for the batch goes again only while it is empty: whatever
  // came into it since is not the batch's to remove.
  for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) ::rmdir(it->c_str());
  made_folders_.clear();
}

void OutputBatch::MakeFolder(const std::string& folder) {
  const CalcError refused("Cannot create folder " + folder);
  if (folder.empty()) throw refused;
  std::filesystem::path made;
  for (const std::filesystem::path& part : std::filesystem::path(folder)) {
    made /= part;
    if (part.empty()) continue;  // after a trailing slash
    const std::string name = made.string();
    if (::mkdir(name.c_str(), 0777) == 0) {
      made_folders_.push_back(name);
      continue;
    }
    struct stat st;
    if (errno != EEXIST || ::stat(name.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw refused;
  }
}

size_t OutputBatch::Add(const std::string& path) {
  try {
    outputs_.push_back({path, std::make_unique<ReplacementFile>(path)});
  } catch (const ReplaceError& e) {
    throw SavingError(path, e);
  }
  return outputs_.size() - 1;
}

void OutputBatch::Write(size_t file, std::string_view bytes) {
  const Output& output = outputs_.at(file);
  try {
    output.file->Write(bytes);
  } catch (const ReplaceError& e) {
    throw SavingError(output.path, e);
  }
}

void OutputBatch::Commit() {
  for (const Output& output : outputs_) Step(output, &ReplacementFile::Seal);
  {
    HeldSignals held;
    for (const Output& output : outputs_) Step(output, &ReplacementFile::Commit);
  }
  outputs_.clear();
  made_folders_.clear();
}

void OutputBatch::Step(const Output& output, void (ReplacementFile::*step)()) {
  try {
    (output.file.get()->*step)();
  } catch (const ReplaceError& e) {
    throw SavingError(output.path, e);
  }
}

}  // namespace lcf
