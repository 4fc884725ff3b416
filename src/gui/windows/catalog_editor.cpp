#include "gui/windows/catalog_editor.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

#include "base/atomic_file.h"
#include "catalog/rules/catalog_rules.h"
#include "gui/widgets/catalog_fields.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/catalog_table_model.h"
#include "gui/windows/error_box.h"

namespace lcf {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPushButton* Button(QLayout* layout, const char* name, const QString& text, const QString& hint) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  // The style's own padding leaves a long caption against the frame: a space
  // as wide as a letter on each side, whatever the scale.
  const QFontMetrics metrics = button->fontMetrics();
  button->setMinimumWidth(
      std::max(button->sizeHint().width(), metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(u'М')));
  layout->addWidget(button);
  return button;
}

}  // namespace

CatalogEditor::CatalogEditor(const std::string& folder, QWidget* parent, char separator) : QWidget(parent, Qt::Window) {
  tables_.Load(folder);
  tables_.SetDecimalSeparator(separator);
  setObjectName(QStringLiteral("CatalogEditor"));
  setWindowTitle(tr("Каталоги"));
  setAttribute(Qt::WA_DeleteOnClose);
  ask_ = [this](const QString& text, QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(this, windowTitle(), text, buttons);
  };
  choose_folder_ = [this] { return QFileDialog::getExistingDirectory(this, tr("Папка для каталогов")); };

  auto* layout = new QVBoxLayout(this);
  folder_label_ = new QLabel;
  folder_label_->setObjectName(QStringLiteral("FolderLabel"));
  folder_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(folder_label_);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("Tables"));
  for (size_t k = 0; k < CatalogTables::kCount; ++k) AddTable(k);
  layout->addWidget(tabs_, 1);
  faults_ = new QListWidget;
  faults_->setObjectName(QStringLiteral("Faults"));
  faults_->setMaximumHeight(faults_->fontMetrics().height() * 6);
  layout->addWidget(faults_);
  layout->addLayout(MakeButtons());

  connect(tabs_, &QTabWidget::currentChanged, this, &CatalogEditor::ShowFaults);
  connect(faults_, &QListWidget::itemActivated, this, &CatalogEditor::GoToFault);
  // Its designed size, within the screen at any scale: the tables scroll.
  resize(QSize(900, 560).boundedTo(ClientRoom(AvailableArea(*this), FrameMargins(*this))));
  Refresh();
}

void CatalogEditor::AddTable(size_t k) {
  auto* model = new CatalogTableModel(tables_, k, this);
  // Sorting by a column is for looking only: the proxy reorders the view,
  // never the rows that are saved.
  auto* proxy = new QSortFilterProxyModel(this);
  proxy->setSourceModel(model);
  proxy->setSortRole(CatalogTableModel::kSortRole);
  auto* view = new QTableView;
  view->setObjectName(Q(tables_.Table(k).rule->component));
  view->setModel(proxy);
  view->setSortingEnabled(true);
  view->sortByColumn(-1, Qt::AscendingOrder);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  tabs_->addTab(view, TabText(k));
  connect(model, &CatalogTableModel::Edited, this, &CatalogEditor::Refresh);
  // A reset forgets the order of the columns on the screen.
  connect(proxy, &QAbstractItemModel::modelReset, this, [this, k] { PutNameFirst(k); });
  models_.push_back(model);
  proxies_.push_back(proxy);
  views_.push_back(view);
  PutNameFirst(k);
}

// The part's name before its figures, as people look a part up; on the
// screen only, the files keep the order of their fields.
void CatalogEditor::PutNameFirst(size_t k) {
  const int name = tool::TypeNameField(tables_.Table(k).csv.header);
  QHeaderView& header = *views_[k]->horizontalHeader();
  if (name > 0 && header.visualIndex(name) != 0) header.moveSection(header.visualIndex(name), 0);
}

QHBoxLayout* CatalogEditor::MakeButtons() {
  auto* buttons = new QHBoxLayout;
  connect(Button(buttons, "AddButton", tr("Добавить"), tr("Новая строка под текущей (Ctrl+Ins)")),
          &QPushButton::clicked, this, &CatalogEditor::AddRow);
  connect(Button(buttons, "DeleteButton", tr("Удалить"), tr("Удалить выделенные строки (Ctrl+Del)")),
          &QPushButton::clicked, this, &CatalogEditor::DeleteRows);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this), &QShortcut::activated, this,
          &CatalogEditor::AddRow);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this), &QShortcut::activated, this,
          &CatalogEditor::DeleteRows);
  connect(Button(buttons, "SortButton", tr("Упорядочить"),
                 tr("Расставить строки в порядке, в котором программа ищет детали")),
          &QPushButton::clicked, this, &CatalogEditor::SortForSearch);
  connect(Button(buttons, "ImportButton", tr("Из CSV…"), tr("Заменить таблицу файлом CSV")), &QPushButton::clicked,
          this, [this] {
            const QString path =
                QFileDialog::getOpenFileName(this, tr("Импорт CSV"), {}, tr("CSV (*.csv);;Все файлы (*)"));
            if (!path.isEmpty()) ImportCsv(path);
          });
  connect(Button(buttons, "ExportButton", tr("В CSV…"), tr("Записать таблицу в файл CSV")), &QPushButton::clicked, this,
          [this] {
            const QString path = QFileDialog::getSaveFileName(this, tr("Экспорт CSV"),
                                                              Q(tables_.Table(Current()).rule->component) + ".csv",
                                                              tr("CSV (*.csv);;Все файлы (*)"));
            if (!path.isEmpty()) ExportCsv(path);
          });
  buttons->addStretch(1);
  auto* save = Button(buttons, "SaveButton", tr("Сохранить"), tr("Сохранить каталоги (Ctrl+S)"));
  save->setShortcut(QKeySequence::Save);
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(Button(buttons, "CloseButton", tr("Закрыть"), {}), &QPushButton::clicked, this, &QWidget::close);
  return buttons;
}

void CatalogEditor::GoToFault(QListWidgetItem* item) {
  const int row = item->data(Qt::UserRole).toInt(), field = item->data(Qt::UserRole + 1).toInt();
  if (row < 0) return;
  const size_t k = Current();
  const int column = field >= 0 ? field : views_[k]->horizontalHeader()->logicalIndex(0);
  const QModelIndex at = proxies_[k]->mapFromSource(models_[k]->index(row, column));
  views_[k]->setCurrentIndex(at);
  views_[k]->scrollTo(at);
}

QString CatalogEditor::TabText(size_t k) const {
  const EditedTable& table = tables_.Table(k);
  QString text = TableTitle(*table.rule) + QStringLiteral(" — ") + Q(table.file_name);
  if (table.modified) text += QStringLiteral(" *");
  return text;
}

CatalogEditor::~CatalogEditor() = default;

size_t CatalogEditor::Current() const { return static_cast<size_t>(std::max(tabs_->currentIndex(), 0)); }

void CatalogEditor::ShowTable(size_t table) { tabs_->setCurrentIndex(static_cast<int>(table)); }

void CatalogEditor::Refresh() {
  QString title = tr("Каталоги");
  if (tables_.Modified()) title += QStringLiteral(" *");
  setWindowTitle(title);
  folder_label_->setText(tr("Папка: %1").arg(Q(tables_.Folder())));
  for (size_t k = 0; k < CatalogTables::kCount; ++k) tabs_->setTabText(static_cast<int>(k), TabText(k));
  ShowFaults();
}

void CatalogEditor::ShowFaults() {
  faults_->clear();
  const std::vector<TableFault>& faults = models_[Current()]->Faults();
  for (const TableFault& fault : faults) {
    auto* item = new QListWidgetItem(Q(fault.message), faults_);
    item->setData(Qt::UserRole, fault.row);
    item->setData(Qt::UserRole + 1, fault.field);
  }
  if (faults.empty()) new QListWidgetItem(tr("Ошибок в таблице нет."), faults_);
}

void CatalogEditor::AddRow() {
  const size_t k = Current();
  const QModelIndex current = proxies_[k]->mapToSource(views_[k]->currentIndex());
  const int row = current.isValid() ? current.row() + 1 : models_[k]->rowCount();
  models_[k]->insertRow(row);
  const int first = views_[k]->horizontalHeader()->logicalIndex(0);
  const QModelIndex at = proxies_[k]->mapFromSource(models_[k]->index(row, std::max(first, 0)));
  views_[k]->setCurrentIndex(at);
  views_[k]->scrollTo(at);
}

void CatalogEditor::DeleteRows() {
  const size_t k = Current();
  std::set<int> rows;
  for (const QModelIndex& index : views_[k]->selectionModel()->selectedIndexes())
    rows.insert(proxies_[k]->mapToSource(index).row());
  if (rows.empty() && views_[k]->currentIndex().isValid())
    rows.insert(proxies_[k]->mapToSource(views_[k]->currentIndex()).row());
  // From the last, so that the rows still to go keep their numbers.
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) models_[k]->removeRow(*r);
}

void CatalogEditor::SortForSearch() {
  const size_t k = Current();
  tables_.SortForSearch(k);
  models_[k]->Reload();
  views_[k]->sortByColumn(-1, Qt::AscendingOrder);
}

void CatalogEditor::ImportCsv(const QString& path) {
  try {
    tables_.ImportCsv(Current(), path.toStdString());
  } catch (const std::exception& e) {
    ShowErrorBox(tr("Таблица не заменена файлом CSV:\n%1").arg(Q(e.what())));
    return;
  }
  models_[Current()]->Reload();
}

void CatalogEditor::ExportCsv(const QString& path) {
  try {
    SaveFileAtomically(path.toStdString(), tables_.ExportCsv(Current()));
  } catch (const std::exception& e) {
    ShowErrorBox(tr("Таблица не записана в файл CSV:\n%1").arg(Q(e.what())));
  }
}

bool CatalogEditor::Save() {
  // The search takes the first part that fits, so a table out of order would
  // design with the wrong parts: it is sorted only with the user's consent.
  for (size_t k = 0; k < CatalogTables::kCount; ++k) {
    const EditedTable& table = tables_.Table(k);
    if (!table.modified || tables_.InSearchOrder(k)) continue;
    const QString question = tr("Строки таблицы «%1» не упорядочены по возрастанию поля «%2», а программа берет "
                                "первую подходящую деталь в порядке таблицы.\n\nУпорядочить строки и сохранить?")
                                 .arg(TableTitle(*table.rule), FieldTitle(*table.rule, table.rule->sort_field));
    if (ask_(question, QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes) return false;
    tables_.SortForSearch(k);
    models_[k]->Reload();
    views_[k]->sortByColumn(-1, Qt::AscendingOrder);
  }
  return SaveTo({});
}

bool CatalogEditor::SaveTo(const std::string& folder) {
  const std::string target = folder.empty() ? tables_.Folder() : folder;
  if (const std::vector<std::string> faults = tables_.SaveFaults(folder); !faults.empty()) {
    QString text = tr("Каталоги не сохранены:");
    for (size_t i = 0; i < faults.size() && i < 10; ++i) text += u'\n' + Q(faults[i]);
    if (faults.size() > 10) text += u'\n' + tr("… и еще %1").arg(faults.size() - 10);
    ShowErrorBox(text);
    return false;
  }
  try {
    tables_.Save(folder);
  } catch (const SaveError& e) {
    // A folder the user may not write (that of an installed program): the
    // edits are still here and can go elsewhere.
    if (::access(target.c_str(), W_OK) != 0) {
      const QString question =
          Q(e.what()) + QStringLiteral("\n\n") + tr("В эту папку нельзя записать. Сохранить каталоги в другую папку?");
      if (ask_(question, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes) {
        const QString other = choose_folder_();
        if (!other.isEmpty()) return SaveTo(other.toStdString());
      }
      return false;
    }
    ShowErrorBox(Q(e.what()));
    return false;
  }
  for (CatalogTableModel* model : models_) model->Reload();
  Refresh();
  if (!folder.empty())
    ask_(tr("Каталоги сохранены в папку %1. Расчет берет каталоги из папки программы; "
            "чтобы он взял эти, скопируйте их туда.")
             .arg(Q(tables_.Folder())),
         QMessageBox::Ok);
  return true;
}

void CatalogEditor::closeEvent(QCloseEvent* event) {
  if (tables_.Modified()) {
    const auto answer = ask_(tr("Каталоги изменены. Сохранить изменения?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !Save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

namespace {

// Opens one editor at a time over the main window, and stands between the
// main window and its closing while the editor holds unsaved changes: the
// program ends with the main window, and would take the edits with it.
class CatalogEditorEntry : public QObject {
 public:
  CatalogEditorEntry(QWidget& window, std::function<std::string()> folder, QObject* parent)
      : QObject(parent), window_(window), folder_(std::move(folder)) {
    window_.installEventFilter(this);
  }

  void Open() {
    if (editor_) {
      editor_->raise();
      editor_->activateWindow();
      return;
    }
    try {
      editor_ = new CatalogEditor(folder_(), &window_);
    } catch (const std::exception& e) {
      ShowErrorBox(Q(e.what()));
      return;
    }
    editor_->show();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Close && editor_ && !editor_->close()) {
      event->ignore();
      return true;
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<std::string()> folder_;
  QPointer<CatalogEditor> editor_;
};

}  // namespace

void AddCatalogEditorEntry(QWidget& panel, std::function<std::string()> folder) {
  auto* button = new QPushButton(CatalogEditor::tr("Каталоги…"), &panel);
  button->setObjectName(QStringLiteral("CatalogButton"));
  button->setGeometry(400, 304, 113, 25);
  button->setToolTip(CatalogEditor::tr("Редактор каталогов деталей (Ctrl+K)"));
  // Outside the designed tab order; the keyboard has Ctrl+K.
  button->setFocusPolicy(Qt::NoFocus);
  auto* entry = new CatalogEditorEntry(*panel.window(), std::move(folder), button);
  QObject::connect(button, &QPushButton::clicked, entry, &CatalogEditorEntry::Open);
  QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), panel.window()), &QShortcut::activated, entry,
                   &CatalogEditorEntry::Open);
}

}  // namespace lcf
