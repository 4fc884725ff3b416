#pragma once
// The catalogue rules tell what is wrong in the words of lcfilter-catalog, a
// tool for scripts; the editor tells its user in the language of the window.
#include <QString>
#include <string>

namespace lcf {

namespace tool {
struct CatalogRule;
}

// A fault the rules of the table `rule` found (a value's, a record's, or the
// tables' together), with the fields by their titles and the numbers with
// `separator`; a fault of a form not known here as the rules wrote it.
QString ShownFault(const tool::CatalogRule& rule, const std::string& fault, char separator);

}  // namespace lcf
