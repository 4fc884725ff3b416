/*
 * Presents one table of CatalogTables as an editable Qt table and keeps its fault marks current.
 * Cells are read from and written to Table().csv directly. Every edit, insertion or removal sets
 * `modified`, calls Recheck and emits Edited. Recheck asks tables_.Faults(table_) again and sorts
 * the messages into per-cell and per-row maps, which data uses for colour and tooltips. Number
 * cells show the user's separator, while setData stores them with '.', the form the catalogue
 * files use.
 */
#include "gui/widgets/catalog_table_model.h"

#include <QBrush>
#include <QColor>
#include <limits>

#include "gui/widgets/catalog_fields.h"

namespace lcf {

// The model holds `tables` by reference, so the CatalogTables must outlive it. Recheck runs here
// so the marks exist before a view first asks.
CatalogTableModel::CatalogTableModel(CatalogTables& tables, size_t table, QObject* parent)
    : QAbstractTableModel(parent), tables_(tables), table_(table) {
  Recheck();
}

// A valid parent means a child of a cell; a flat table has none.
int CatalogTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Table().csv.rows.size());
}

int CatalogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Table().csv.header.size());
}

// Indexes the row by column, so each row needs at least as many cells as the header has;
// insertRows makes rows that size.
QVariant CatalogTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& row = Table().csv.rows[index.row()];
  const auto cell = cell_faults_.find({index.row(), index.column()});
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const QString text = QString::fromStdString(row[index.column()]);
      // Display and edit both show the user's separator, so the editor opens on what the cell
      // shows; setData turns it back.
      return Table().NumberField(index.column()) ? WithSeparator(text, tables_.DecimalSeparator()) : text;
    }
    case kSortRole: {
      const std::string& text = row[index.column()];
      if (!Table().NumberField(index.column())) return QString::fromStdString(text);
      double value = 0;
      // A cell of only spaces or tabs sorts first as the lowest double. Text that does not parse
      // sorts last. For example, "", "2" and "abc" sort as lowest, 2 and max.
      if (text.find_first_not_of(" \t") == std::string::npos) return std::numeric_limits<double>::lowest();
      return tool::ParseNumber(text, &value) ? value : std::numeric_limits<double>::max();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (Table().NumberField(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
      // A cell's own fault is coloured more strongly than its row's, and takes precedence over it.
      if (cell != cell_faults_.end()) return QBrush(QColor(255, 200, 200));
      if (row_faults_.count(index.row())) return QBrush(QColor(255, 235, 235));
      return {};
    case Qt::ToolTipRole:
      // A cell's own messages replace its row's in the tooltip rather than joining them.
      if (cell != cell_faults_.end()) return cell->second;
      if (auto r = row_faults_.find(index.row()); r != row_faults_.end()) return r->second;
      return {};
    default:
      return {};
  }
}

QVariant CatalogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Rows are numbered in the order they are saved in, whatever the view's sorting.
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
  const auto& header = Table().csv.header;
  // Vertical headers in other roles, and sections outside the header, get the base class's answer.
  if (orientation == Qt::Vertical || section < 0 || section >= static_cast<int>(header.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return FieldTitle(*Table().rule, header[section]);
  if (role == Qt::ToolTipRole) return FieldHint(*Table().rule, header[section], tables_.DecimalSeparator());
  return QAbstractTableModel::headerData(section, orientation, role);
}

// Every valid cell is editable, including cells of the sort field.
Qt::ItemFlags CatalogTableModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool CatalogTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only EditRole writes; other roles are refused, so a view cannot change colour or tooltip data.
  if (!index.isValid() || role != Qt::EditRole) return false;
  QString text = value.toString();
  // Catalogues write the decimal point whatever the user's separator; a
  // comma typed by habit means the same.
  if (Table().NumberField(index.column())) {
    // The user's separator is replaced first, then any comma, so "1,5" is stored as "1.5" whatever
    // separator is set.
    text.replace(QChar::fromLatin1(tables_.DecimalSeparator()), u'.');
    text.replace(u',', u'.');
  }
  std::string& cell = Table().csv.rows[index.row()][index.column()];
  const std::string new_value = text.toStdString();
  // Typing the same value again reports success but does not mark the table modified and triggers
  // no recheck.
  if (cell == new_value) return true;
  cell = new_value;
  Table().modified = true;
  // Recheck already signals a change to the whole table, because an edit can change faults in
  // other rows, such as the order against the row below.
  Recheck();
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

bool CatalogTableModel::insertRows(int row, int count, const QModelIndex& parent) {
  auto& rows = Table().csv.rows;
  // `row` may equal the row count, which appends; `count` must be positive.
  if (parent.isValid() || row < 0 || row > static_cast<int>(rows.size()) || count <= 0) return false;
  beginInsertRows(parent, row, row + count - 1);
  // The new rows have one empty cell per header field, which keeps the row width that data relies
  // on.
  rows.insert(rows.begin() + row, count, std::vector<std::string>(Table().csv.header.size()));
  endInsertRows();
  Table().modified = true;
  Recheck();
  emit Edited();
  return true;
}

bool CatalogTableModel::removeRows(int row, int count, const QModelIndex& parent) {
  auto& rows = Table().csv.rows;
  // The removed span must lie entirely within the current rows.
  if (parent.isValid() || row < 0 || count <= 0 || row + count > static_cast<int>(rows.size())) return false;
  beginRemoveRows(parent, row, row + count - 1);
  rows.erase(rows.begin() + row, rows.begin() + row + count);
  endRemoveRows();
  Table().modified = true;
  Recheck();
  emit Edited();
  return true;
}

// Faults with a negative row belong to the whole table; they stay in faults_ but mark no cell. A
// negative field marks the row. Several messages for one place are joined by newlines.
void CatalogTableModel::Recheck() {
  faults_ = tables_.Faults(table_);
  cell_faults_.clear();
  row_faults_.clear();
  for (const TableFault& fault : faults_) {
    if (fault.row < 0) continue;
    QString& text = fault.field < 0 ? row_faults_[fault.row] : cell_faults_[{fault.row, fault.field}];
    if (!text.isEmpty()) text += u'\n';
    text += QString::fromStdString(fault.message);
  }
  // Signals the whole table as changed, because marks may have appeared or gone anywhere; on an
  // empty table there is no valid index, so nothing is emitted.
  if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The reset makes views read the rows again before the faults are recomputed for the new content.
void CatalogTableModel::Reload() {
  beginResetModel();
  endResetModel();
  Recheck();
  emit Edited();
}

}  // namespace lcf
