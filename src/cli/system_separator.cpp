#include "cli/system_separator.h"

#include <QLocale>
#include <QString>

namespace lcf::cli {

char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  if (point.size() != 1 || point[0].unicode() >= 0x80) return '.';
  return static_cast<char>(point[0].unicode());
}

}  // namespace lcf::cli
