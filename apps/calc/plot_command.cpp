#include "calc/plot_command.h"

#include <dlfcn.h>

#include <iterator>
#include <string>

#include "analysis/plot_library.h"
#include "base/calc_error.h"
#include "catalog/paradox/catalog_files.h"
#include "locale/language.h"

namespace lcf::cli {
namespace {

// In the order of PlotFiles::design.
constexpr const char* kPictureFiles[] = {"response.svg", "waveform.svg", "trials.svg"};
static_assert(std::size(kPictureFiles) == std::tuple_size_v<decltype(PlotFiles::design)>);
constexpr const char* kParetoFile = "pareto.svg";

// The drawing library, where the build tree and an installed program alike
// keep it: a fixed place relative to this program, never one named by the
// environment, so that no outside setting chooses the code that is loaded.
std::string PlotLibraryPath() {
  return ExecutableFolder() + LCF_PLOT_LIBRARY_DIR "/" + analysis::kPlotLibraryFile;
}

// Never unloaded (a later call gets the same handle): Qt, once started,
// cannot be unloaded safely.
analysis::DrawPlotsFunction LoadPlotLibrary() {
  const std::string path = PlotLibraryPath();
  void* const library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    throw CalcError("Cannot draw the plots: cannot load " + path + (why ? std::string(": ") + why : std::string()));
  }
  void* const entry = dlsym(library, analysis::kDrawPlotsSymbol);
  if (!entry) throw CalcError("Cannot draw the plots: " + path + " has no " + analysis::kDrawPlotsSymbol);
  return reinterpret_cast<analysis::DrawPlotsFunction>(entry);
}

}  // namespace

PlotFiles AddPlotFiles(OutputBatch& batch, const std::string& folder, bool pareto) {
  batch.MakeFolder(folder);
  const std::string base = folder.back() == '/' ? folder : folder + '/';
  PlotFiles files;
  for (size_t i = 0; i < files.design.size(); ++i) files.design[i] = batch.Add(base + kPictureFiles[i]);
  if (pareto) files.pareto = batch.Add(base + kParetoFile);
  return files;
}

void WritePlots(OutputBatch& batch, const PlotFiles& files, const Design& design, char separator) {
  const bool pareto = files.pareto.has_value();
  analysis::PlotRequest request;
  request.facts = &design.facts;
  request.trials = &design.trials;
  request.pareto = pareto ? &design.optimal : nullptr;
  request.separator = separator;
  request.language = i18n::CurrentLanguage();
  request.translations_folder = i18n::TranslationsFolder(ExecutableFolder());
  analysis::PlotPictures pictures;
  std::string error;
  if (!LoadPlotLibrary()(request, pictures, error)) throw CalcError(error);
  const std::string* const drawn[] = {&pictures.response, &pictures.waveform, &pictures.trials};
  for (size_t i = 0; i < files.design.size(); ++i) batch.Write(files.design[i], *drawn[i]);
  if (pareto) batch.Write(*files.pareto, pictures.pareto);
}

}  // namespace lcf::cli
