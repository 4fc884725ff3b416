#include "gui/widgets/check_table.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "check/check_text.h"
#include "check/number_text.h"

namespace lcf {

// Light fills under dark text, so that every status reads at a glance and the
// word itself stays legible whatever the palette.
QColor StatusFill(check::Status status) {
  switch (status) {
    case check::Status::Ok:
      return QColor(0xc6, 0xef, 0xce);
    case check::Status::Warn:
      return QColor(0xff, 0xd0, 0x60);
    case check::Status::Fail:
      return QColor(0xf4, 0xa0, 0xa0);
    case check::Status::NoData:
      break;
  }
  return QColor(0xd9, 0xd9, 0xd9);
}

QColor StatusInk() { return QColor(0x10, 0x10, 0x10); }

QString FormatCheckNumber(Real value, char separator) {
  return QString::fromStdString(check::FormatNumber(value, separator));
}

QTableWidget* NewCheckTable(QWidget* parent) {
  auto* table = new QTableWidget(0, 4, parent);
  table->setObjectName(QStringLiteral("CheckTable"));
  table->setHorizontalHeaderLabels(
      {QCoreApplication::translate("CheckTable", "Проверка"), QCoreApplication::translate("CheckTable", "Значение"),
       QCoreApplication::translate("CheckTable", "Предел"), QCoreApplication::translate("CheckTable", "Состояние")});
  table->verticalHeader()->hide();
  // Rows just taller than the text, so that a design's every check shows.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->horizontalHeader()->setHighlightSections(false);
  // Every column as wide as its cells, titles whole; a window too narrow for
  // them scrolls the table sideways rather than cutting a word.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setTextElideMode(Qt::ElideNone);
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->horizontalHeaderItem(2)->setToolTip(
      QCoreApplication::translate("CheckTable", "Наибольшее допустимое значение и что дает его превышение: "
                                                "отказ или только внимание"));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setWordWrap(false);
  // Tab leaves the table instead of walking its cells.
  table->setTabKeyNavigation(false);
  return table;
}

void FillCheckTable(QTableWidget& table, const std::vector<check::Check>& checks, char separator) {
  table.clearContents();
  table.setRowCount(static_cast<int>(checks.size()));
  for (int row = 0; row < static_cast<int>(checks.size()); ++row) {
    const check::Check& c = checks[static_cast<size_t>(row)];
    const QString title = QString::fromStdString(check::CheckTitle(c.id));
    const QString hint = QString::fromStdString(c.text);
    auto cell = [&](int column, const QString& text, Qt::Alignment alignment) {
      auto* item = new QTableWidgetItem(text);
      item->setToolTip(hint);
      item->setTextAlignment(alignment | Qt::AlignVCenter);
      table.setItem(row, column, item);
      return item;
    };
    cell(0, title, Qt::AlignLeft)->setToolTip(hint.isEmpty() ? title : title + u'\n' + hint);
    cell(1, QString::fromStdString(check::ValueText(c, separator)), Qt::AlignRight);
    cell(2, QString::fromStdString(check::LimitText(c, separator)), Qt::AlignRight);
    QTableWidgetItem* status = cell(3, QString::fromStdString(check::StatusText(c.status)), Qt::AlignLeft);
    status->setBackground(StatusFill(c.status));
    status->setForeground(StatusInk());
  }
}

}  // namespace lcf
