#pragma once
// Saving a file so that it never stands half-written: the bytes go to a
// temporary file in the same folder, reach the disk, and only then take the
// file's name. Kept apart from the command line so that any front end can use it.
#include <string>
#include <string_view>

namespace lcf {

// Replaces (or creates) the file `path` with exactly `bytes`. An existing file
// keeps its old content on every failure and its permission bits on success; one
// that the user may not write is left alone, and a symbolic link is followed, not
// replaced. Throws CalcError "Cannot create file <path>" when the file cannot be
// made or put in place, "Stream write error" when the bytes cannot be written;
// the temporary file is removed in both cases.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace lcf
