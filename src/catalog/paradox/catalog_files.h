#pragma once
// Where the catalogue files are and how the four catalogues of the program are
// made from them.
#include <string>

#include "engine/inputs/catalog.h"
#include "engine/inputs/catalog.h"

namespace lcf {

// The path itself when it names a file, else a file of the same folder whose
// name differs only in letter case (the first in byte order when there are
// several, whatever order the folder lists them in), else the path unchanged.
std::string ResolveIgnoringCase(const std::string& path);

// Opens a table by its full name; when no file has exactly that name, a file of
// that folder whose name differs only in letter case.
Catalog::Loader ParadoxLoader();

// The folder of the running executable, with a trailing '/'.
std::string ExecutableFolder();
// The folder that holds the catalogues, with a trailing '/': the executable's
// folder when "Wires.Db" (in any letter case) lies there, otherwise the installed
// data folder ../share/lcfilter/ relative to it (even when that lacks them too,
// so that the error names a real place).
std::string CatalogFolder(const std::string& executable_folder);

// The four catalogues of the program, reading Paradox files.
struct ProgramCatalogs {
  Catalog s_core{"S_Core", ParadoxLoader()};
  Catalog f_core{"F_Core", ParadoxLoader()};
  Catalog wires{"Wires", ParadoxLoader()};
  Catalog cap{"Cap", ParadoxLoader()};
  Catalogs refs() { return Catalogs{s_core, f_core, wires, cap}; }
};

}  // namespace lcf
