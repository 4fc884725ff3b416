#pragma once
// The table of a design's checks, one row per check, as both the results
// window and the analysis window show it.
#include <QColor>
#include <QString>
#include <vector>

#include "check/check_types.h"

class QTableWidget;
class QWidget;

namespace lcf {

// An empty table with the columns "Проверка", "Значение", "Предел",
// "Состояние", named "CheckTable".
QTableWidget* NewCheckTable(QWidget* parent);
// Puts these checks in the table in place of the ones shown before; numbers
// are written with `separator`.
void FillCheckTable(QTableWidget& table, const std::vector<check::Check>& checks, char separator);

// The light fill that marks a status, in the table and in the verdict line,
// and the dark ink that reads on every fill.
QColor StatusFill(check::Status status);
QColor StatusInk();

// Three significant digits, trailing zeros dropped, with `separator`; "—"
// for NaN.
QString FormatCheckNumber(Real value, char separator);

}  // namespace lcf
