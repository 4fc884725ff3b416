#pragma once
// The catalogue editor: the four catalogues of the folder in use as tables
// to edit, add to, delete from and sort, checked as lcfilter-catalog checks
// them, imported from and exported to its CSV form, and saved all together.
#include <QWidget>
#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

#include "locale/system_separator.h"
#include "gui/windows/catalog_editor_tables.h"

class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace lcf {

class CatalogTableModel;

class CatalogEditor : public QWidget {
  Q_OBJECT

 public:
  // Reads the catalogues of `folder`; throws std::exception naming the file
  // that cannot be read.
  // Numbers are shown and typed with `separator`.
  explicit CatalogEditor(const std::string& folder, QWidget* parent = nullptr,
                         char separator = cli::SystemDecimalSeparator());
  ~CatalogEditor() override;

  CatalogTables& Tables() { return tables_; }
  CatalogTableModel& Model(size_t table) { return *models_[table]; }
  QTableView& View(size_t table) { return *views_[table]; }

  // The questions the editor asks; tests answer them instead of a user.
  using Asker = std::function<QMessageBox::StandardButton(const QString& text, QMessageBox::StandardButtons buttons)>;
  void SetAsker(Asker asker) { ask_ = std::move(asker); }
  using FolderChooser = std::function<QString()>;
  void SetFolderChooser(FolderChooser chooser) { choose_folder_ = std::move(chooser); }

  void ShowTable(size_t table);
  // What the buttons do, on the table of the current tab.
  void AddRow();
  void DeleteRows();
  void SortForSearch();
  void ImportCsv(const QString& path);
  void ExportCsv(const QString& path);
  // True once everything is saved; on failure the user has been told why.
  bool Save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void AddTable(size_t k);
  void PutNameFirst(size_t k);
  QHBoxLayout* MakeButtons();
  void GoToFault(QListWidgetItem* item);
  QString TabText(size_t k) const;
  size_t Current() const;
  void ShowFaults();
  bool SaveTo(const std::string& folder);
  void Refresh();

  CatalogTables tables_;
  QLabel* folder_label_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QListWidget* faults_ = nullptr;
  std::vector<CatalogTableModel*> models_;
  std::vector<QSortFilterProxyModel*> proxies_;
  std::vector<QTableView*> views_;
  Asker ask_;
  FolderChooser choose_folder_;
};

// The way into the editor from the main window: a button in the free corner
// beside "Выход" and the key Ctrl+K, both opening the editor of the folder
// `folder()` names (one editor at a time).
void AddCatalogEditorEntry(QWidget& panel, std::function<std::string()> folder);

}  // namespace lcf
