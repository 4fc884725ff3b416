#include "locale/system_separator.h"

#include <QLocale>
#include <QString>

#include "engine/inputs/entries.h"

namespace lcf::cli {

char SystemDecimalSeparator() { return EntrySeparatorFor(QLocale::system().decimalPoint().toStdU16String()); }

}  // namespace lcf::cli
