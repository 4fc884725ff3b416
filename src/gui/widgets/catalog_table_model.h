#pragma once
// One catalogue of the editor as a table of cells: the rows in the order they
// are saved in, the values as the CSV form writes them, and each wrong value
// marked with what is wrong with it.
#include <QAbstractTableModel>
#include <map>
#include <utility>
#include <vector>

#include "gui/windows/catalog_editor_tables.h"

namespace lcf {

class CatalogTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  CatalogTableModel(CatalogTables& tables, size_t table, QObject* parent = nullptr);

  // The value a view sorts by: a number field's cells as numbers (an empty
  // one first, one that is no number last), a text field's as text.
  static constexpr int kSortRole = Qt::UserRole;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

  // Judges the table again and marks its faults; `Faults()` lists them.
  void Recheck();
  const std::vector<TableFault>& Faults() const { return faults_; }
  // After the rows were replaced or reordered outside the model.
  void Reload();

 signals:
  void Edited();

 private:
  EditedTable& Table() const { return tables_.Table(table_); }

  CatalogTables& tables_;
  size_t table_;
  std::vector<TableFault> faults_;
  std::map<std::pair<int, int>, QString> cell_faults_;  // (row, field) -> messages
  std::map<int, QString> row_faults_;                   // faults of a whole record
};

}  // namespace lcf
