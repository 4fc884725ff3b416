#pragma once
// The files one run writes (a report, a netlist, pictures), put in place all
// together or not at all.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"

namespace lcf {

// Every file is checked and opened under its temporary name (Add) before any
// is written, and written and synced (Write, Commit) before any takes its
// name. What is guaranteed:
//  - A failure before the renames (a target refused, a folder that cannot be
//    made, a write or sync that fails) changes no named file: the temporary
//    files, and the folders MakeFolder made, are removed again.
//  - The renames come last, one file after another in the order of Add, with
//    the signals that end the process held, so that a signal does not split
//    them. They cannot be one atomic step: a rename fails there only when
//    something else changed the folder since the check (a folder put where a
//    file goes, a file system made read-only); the files renamed before it
//    then stay new, the rest old, and no temporary file remains.
// Errors are thrown as CalcError, in the texts of SaveFileAtomically.
class OutputBatch {
 public:
  OutputBatch() = default;
  ~OutputBatch();
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;

  // Makes `folder` and those above it that are missing; throws "Cannot create
  // folder <folder>".
  void MakeFolder(const std::string& folder);
  // Checks the place `path` names and opens its temporary file; the number
  // returned stands for it in Write.
  size_t Add(const std::string& path);
  void Write(size_t file, std::string_view bytes);
  // Syncs every file, then renames them all.
  void Commit();

 private:
  struct Output {
    std::string path;
    std::unique_ptr<ReplacementFile> file;
  };
  void Discard();
  // Runs one step of a file's saving, its failure told with the file's name.
  static void Step(const Output& output, void (ReplacementFile::*step)());

  std::vector<Output> outputs_;
  std::vector<std::string> made_folders_;  // in the order made
};

}  // namespace lcf
