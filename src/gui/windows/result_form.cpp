#include "gui/windows/result_form.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QtConcurrent/QtConcurrentRun>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/windows/analysis_form.h"
#include "base/atomic_file.h"
#include "check/check_text.h"
#include "check/design_check.h"
#include "check/filter_model.h"
#include "gui/widgets/button_keys.h"
#include "gui/widgets/check_table.h"
#include "gui/windows/error_box.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/group_box_style.h"
#include "gui/widgets/screen_fit.h"
#include "engine/report/report_text.h"
#include "gui/widgets/text_printer.h"
#include "gui/widgets/verdict_line.h"
#include "gui/widgets/window_font.h"

namespace lcf {
namespace {

// At the start size every control has its designed place: the memo at the
// top left, the buttons in a column to its right, the check table under both.
// The memo is taller than designed, so that a whole report shows in it. A
// wider window widens the memo and the table, the buttons keeping to the
// right edge; the height it gains goes to the memo, the table keeping the
// height that shows every check. A window lower than at the start takes the
// table's height first, down to a few rows.
constexpr int kStartWidth = 439;
// The checks of a design, all of which the table shows at the start size.
constexpr int kShownChecks = static_cast<int>(check::kCheckIds.size());
// The lines of the longest report (with the checked design's verdict), its
// last one empty, and the empty line after its final line break.
constexpr int kReportLines = 22;
constexpr QRect kMemo(16, 16, 281, 209);
constexpr int kButtonLeft = 320;
constexpr int kButtonWidth = 105;
constexpr int kButtonHeight = 25;
constexpr int kMemoToChecks = 8;
constexpr int kCheckLeft = 16;
constexpr int kCheckRightMargin = 14;  // its right edge lines up with the buttons'
constexpr int kCheckBottomMargin = 16;
// The group's least height: its header and a row, with the verdict over them.
constexpr int kMinimumCheckHeight = 80;
constexpr int kVerdictSpacing = 4;

QPushButton* MakeButton(QWidget* parent, const char* name, int top, const QString& text,
                        QPixmap (*glyph)(qreal) = nullptr) {
  auto* button = new QPushButton(glyph ? GlyphIcon(glyph) : QIcon(), text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(kButtonLeft, top, kButtonWidth, kButtonHeight);
  button->setIconSize(QSize(16, 16));
  button->setAutoDefault(false);
  button->setDefault(false);
  PressOnEnter(*button);
  return button;
}

// The room the group's frame and caption take, as its style draws them; the
// box itself knows it only once polished.
QMargins GroupContentsMargins(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.rect = QRect(0, 0, 400, 200);
  option.text = box.title();
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect inside = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, &box);
  return QMargins(inside.left(), inside.top(), option.rect.right() - inside.right(),
                  option.rect.bottom() - inside.bottom());
}

// The design's tools, between "Печать" and "Выход", closer to each other than
// to them.
constexpr int kToolTops[] = {96, 128, 160};

// The file list in detail, its columns as wide as the names, sizes, types
// and dates of the folder shown (a name up to a limit), the dialog widened
// for them as far as the screen allows.
void ShowFileDetails(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  const QFontMetrics fm(dialog.font());
  dialog.resize(std::max(dialog.sizeHint().width(), 110 * fm.averageCharWidth()),
                std::max(dialog.sizeHint().height(), 30 * fm.height()));
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (!list || !files) return;
  const int widest_name = 60 * fm.averageCharWidth();
  auto fit = [&dialog, list, widest_name] {
    QHeaderView* header = list->header();
    int wanted = 0;
    for (int c = 0; c < header->count(); ++c) {
      list->resizeColumnToContents(c);
      header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
      if (c == 0) header->resizeSection(c, std::min(header->sectionSize(c), widest_name));
      wanted += header->sectionSize(c);
    }
    const int missing = wanted - list->viewport()->width();
    if (missing <= 0) return;
    const int room = dialog.screen() ? dialog.screen()->availableGeometry().width() : dialog.width() + missing;
    dialog.resize(std::min(dialog.width() + missing, room), dialog.height());
  };
  // The folder is read in the background: the columns fit once it is in.
  QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, fit);
}

// The choice of appending the check table, as the save and print dialogs offer it.
QCheckBox* NewWithChecksBox(QWidget* parent, bool with_checks) {
  auto* box = new QCheckBox(
      QCoreApplication::translate("lcf::TResultForm", "Добавить проверку конструкции после отчета"), parent);
  box->setObjectName(QStringLiteral("WithChecks"));
  box->setToolTip(QCoreApplication::translate("lcf::TResultForm",
                                              "Таблица проверок последнего рассчитанного фильтра под заголовком "
                                              "\"Проверка конструкции\"; строки отчета остаются как есть"));
  box->setChecked(with_checks);
  return box;
}

QString DefaultAskSaveFileName(QWidget* parent, const QString& proposed, bool& with_checks) {
  QFileDialog dialog(parent, QCoreApplication::translate("lcf::TResultForm", "Запись результатов"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Replacing an existing file asks nothing, as the user expects of this save.
  // Qt's own dialog, which also takes the check box under the file name.
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  QCheckBox* box = NewWithChecksBox(&dialog, with_checks);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  ShowFileDetails(dialog);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  with_checks = box->isChecked();
  return dialog.selectedFiles().first();
}

QString DefaultAskSpiceFileName(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, QCoreApplication::translate("lcf::TResultForm", "Экспорт в SPICE"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({QCoreApplication::translate("lcf::TResultForm", "Схемы SPICE (*.cir)"),
                         QCoreApplication::translate("lcf::TResultForm", "Все файлы (*)")});
  dialog.setDefaultSuffix(QStringLiteral("cir"));
  ShowFileDetails(dialog);
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// ngspice's figures beside the model's, at both currents; the nominal one is
// what the "ripple" check reports.
QString NgspiceComparison(const check::DesignFacts& facts, const check::SpiceVerdict& spice, char separator) {
  const auto rows = check::CompareWithModel(facts, spice);
  const char* words[] = {QT_TRANSLATE_NOOP("lcf::TResultForm", "при номинальном токе"),
                         QT_TRANSLATE_NOOP("lcf::TResultForm", "при минимальном токе")};
  auto volts = [&](Real v) {
    return FormatCheckNumber(v, separator) + u' ' + QCoreApplication::translate("Units", "В");
  };
  auto percent = [&](Real v) { return FormatCheckNumber(v, separator) + QStringLiteral(" %"); };
  QString text =
      QCoreApplication::translate("lcf::TResultForm", "Первая гармоника пульсаций на нагрузке, расчет и ngspice:") +
      u'\n';
  for (size_t i = 0; i < rows.size(); ++i) {
    const check::SpiceComparison& r = rows[i];
    const QString sign = r.difference_percent >= 0 ? QStringLiteral("+") : QStringLiteral("−");
    text +=
        QCoreApplication::translate("lcf::TResultForm", "  %1 %2 А: расчет %3 (%4 напряжения), ngspice %5 (%6%7)")
            .arg(QCoreApplication::translate("lcf::TResultForm", words[i]), FormatCheckNumber(r.current_A, separator),
                 volts(r.model_first_V), percent(r.model_first_V / facts.load_V * 100), volts(r.spice.ripple_first_V),
                 sign, percent(fabsl(r.difference_percent))) +
        u'\n';
  }
  text += QCoreApplication::translate("lcf::TResultForm", "Допустимо: %1 (%2).")
              .arg(volts(facts.permitted_ripple * facts.load_V), percent(facts.permitted_ripple * 100)) +
          u'\n';
  text += QCoreApplication::translate("lcf::TResultForm",
                                      "По ngspice размах пульсаций %1 и %2, среднее напряжение %3 и %4.")
              .arg(volts(spice.nominal.ripple_pp_V), volts(spice.minimal.ripple_pp_V), volts(spice.nominal.mean_V),
                   volts(spice.minimal.mean_V));
  return text;
}

// What a run of ngspice gives back to the window's thread.
struct NgspiceOutcome {
  check::SpiceVerdict verdict;
  QString error;  // empty: the verdict stands
};

bool DefaultAskPrinter(QWidget* parent, QPrinter& printer, bool& with_checks) {
  QPrintDialog dialog(&printer, parent);
  // The printer, its settings and the copies; no page range, no selection, no file.
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
  // A tab of the dialog's options of its own, whose title names it.
  auto* tab = new QWidget;
  tab->setWindowTitle(QCoreApplication::translate("lcf::TResultForm", "Проверка конструкции"));
  QCheckBox* box = NewWithChecksBox(tab, with_checks);
  auto* tab_layout = new QVBoxLayout(tab);
  tab_layout->addWidget(box);
  tab_layout->addStretch();
  dialog.setOptionTabs({tab});
  if (dialog.exec() != QDialog::Accepted) return false;
  with_checks = box->isChecked();
  return true;
}

}  // namespace

TResultForm::TResultForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("ResultForm"));
  setWindowTitle(tr("Результаты расчета"));
  setFont(WindowFont());
  // The program ends with its main window, whether or not this one is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  // A raised panel under every control; the memo and the table cover its
  // middle at every size, so it shows no caption.
  auto* panel = new QFrame;
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel_ = panel;
  NewFittingScrollArea(*this)->setWidget(panel_);
  panel_->setObjectName(QStringLiteral("Panel1"));

  CreateMemo();
  CreateButtons();
  CreateCheckGroup();
  ConnectButtons();
  UseStandardDialogs();
  SizeToContents();
  move(200, 112);
}

void TResultForm::CreateMemo() {
  memo_ = new QPlainTextEdit(panel_);
  memo_->setObjectName(QStringLiteral("ResultMemo"));
  memo_->setGeometry(16, 16, 281, 209);
  memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons, as the tab order of the window says.
  memo_->setTabChangesFocus(true);
}

void TResultForm::CreateButtons() {
  save_button_ = MakeButton(panel_, "SaveButton", 16, tr("Сохранить"), SaveGlyph);
  print_button_ = MakeButton(panel_, "PrintButton", 56, tr("Печать"), PrintGlyph);
  analysis_button_ = MakeButton(panel_, "AnalysisButton", kToolTops[0], tr("Анализ…"));
  spice_button_ = MakeButton(panel_, "SpiceButton", kToolTops[1], tr("Схема SPICE…"));
  ngspice_button_ = MakeButton(panel_, "NgspiceButton", kToolTops[2], tr("Модель ngspice"));
  analysis_button_->setToolTip(tr("Графики и проверка последнего рассчитанного фильтра"));
  spice_button_->setToolTip(tr("Записать последний рассчитанный фильтр как схему для ngspice"));
  ngspice_button_->setToolTip(
      tr("Смоделировать последний рассчитанный фильтр в ngspice и сравнить пульсации с расчетом"));
  // Nothing to show, export or simulate before the first design.
  for (QPushButton* b : {analysis_button_, spice_button_, ngspice_button_}) b->setEnabled(false);
  exit_button_ = MakeButton(panel_, "ExitButton", 200, tr("Выход"), CloseGlyph);
  setTabOrder(memo_, save_button_);
  setTabOrder(save_button_, print_button_);
  setTabOrder(print_button_, analysis_button_);
  setTabOrder(analysis_button_, spice_button_);
  setTabOrder(spice_button_, ngspice_button_);
  setTabOrder(ngspice_button_, exit_button_);
}

// The check table with the verdict over it, in a group box under the memo;
// it closes the tab order.
void TResultForm::CreateCheckGroup() {
  check_group_ = new QGroupBox(tr("Проверка конструкции"), panel_);
  check_group_->setObjectName(QStringLiteral("CheckGroup"));
  DrawCaptionOnFrame(*check_group_);
  check_table_ = NewCheckTable(check_group_);
  verdict_ = new VerdictLine(check_group_);
  auto* check_layout = new QVBoxLayout(check_group_);
  check_layout->setContentsMargins(6, 4, 6, 6);
  check_layout->setSpacing(kVerdictSpacing);
  check_layout->addWidget(verdict_);
  check_layout->addWidget(check_table_);
  setTabOrder(exit_button_, check_table_);
}

void TResultForm::ConnectButtons() {
  connect(save_button_, &QPushButton::clicked, this, &TResultForm::SaveButtonClick);
  connect(print_button_, &QPushButton::clicked, this, &TResultForm::PrintButtonClick);
  connect(analysis_button_, &QPushButton::clicked, this, &TResultForm::AnalysisButtonClick);
  connect(spice_button_, &QPushButton::clicked, this, &TResultForm::SpiceButtonClick);
  connect(ngspice_button_, &QPushButton::clicked, this, &TResultForm::NgspiceButtonClick);
  connect(exit_button_, &QPushButton::clicked, this, &QWidget::close);
}

// The dialogs and the simulator the buttons use; tests put their own in.
void TResultForm::UseStandardDialogs() {
  askSaveFileName = [this](const QString& proposed, bool& with_checks) {
    return DefaultAskSaveFileName(this, proposed, with_checks);
  };
  hasDefaultPrinter = [] { return !QPrinterInfo::defaultPrinter().isNull(); };
  askPrinter = [this](QPrinter& printer, bool& with_checks) { return DefaultAskPrinter(this, printer, with_checks); };
  askSpiceFileName = [this](const QString& proposed) { return DefaultAskSpiceFileName(this, proposed); };
  ngspiceAvailable = [] { return check::NgspiceAvailable(); };
  runNgspice = [](const std::string& netlist) { return check::RunNgspice(netlist); };
  showMessage = [this](const QString& title, const QString& text) { QMessageBox::information(this, title, text); };
}

void TResultForm::SizeToContents() {
  const int verdict_height = verdict_->height() + kVerdictSpacing;
  // Tall enough at the start to show the verdict and every check of a design
  // without scrolling, and the longest report, in whatever font.
  const QMargins group = GroupContentsMargins(*check_group_) + check_group_->layout()->contentsMargins();
  checks_height_ = group.top() + group.bottom() + verdict_height + 2 * check_table_->frameWidth() +
                   check_table_->horizontalHeader()->sizeHint().height() +
                   kShownChecks * check_table_->verticalHeader()->defaultSectionSize();
  least_checks_height_ = kMinimumCheckHeight + verdict_height;
  // Half a line more, so that no line of a report is cut at the bottom.
  report_height_ = std::max(kMemo.height(), static_cast<int>(std::ceil(
                                                (kReportLines + 0.5) * memo_->fontMetrics().lineSpacing() +
                                                2 * memo_->document()->documentMargin() + 2 * memo_->frameWidth())));
  panel_->setMinimumSize(kStartWidth,
                         kMemo.top() + kMemo.height() + kMemoToChecks + least_checks_height_ + kCheckBottomMargin);
  panel_->installEventFilter(this);
  resize(kStartWidth, kMemo.top() + report_height_ + kMemoToChecks + checks_height_ + kCheckBottomMargin);
  FitTo(AvailableArea(*this));
}

void TResultForm::FitTo(const QRect& area) {
  const QSize room = ClientRoom(area, FrameMargins(*this));
  setMinimumSize(panel_->minimumSize().boundedTo(room));
  resize(size().boundedTo(room));
  FollowSize();
}

// A hidden window's scroll area hands its size on to the panel only when
// shown; the controls have their places before.
void TResultForm::FollowSize() {
  if (isVisible()) return;
  panel_->resize(size().expandedTo(panel_->minimumSize()));
  LayOut();
}

void TResultForm::WidenForChecks() {
  // The columns measure their cells in the fonts and margins of the style.
  ensurePolished();
  QHeaderView* header = check_table_->horizontalHeader();
  const QAbstractItemView* view = check_table_;  // QTableView hides the column's hint
  int columns = 0;
  for (int c = 0; c < header->count(); ++c) columns += std::max(header->sectionSizeHint(c), view->sizeHintForColumn(c));
  const QMargins group = GroupContentsMargins(*check_group_) + check_group_->layout()->contentsMargins();
  const int table = columns + 2 * check_table_->frameWidth() +
                    check_table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, check_table_);
  int wanted = kCheckLeft + group.left() + table + group.right() + kCheckRightMargin;
  // Shown, the table knows to the pixel how much its columns lack.
  if (isVisible()) wanted = width() + check_table_->horizontalScrollBar()->maximum();
  const int room = ClientRoom(AvailableArea(*this), FrameMargins(*this)).width();
  if (wanted <= width() || width() >= room) return;
  resize(std::min(wanted, room), height());
  FollowSize();
}

TResultForm::~TResultForm() = default;

bool TResultForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::Resize) LayOut();
  return QWidget::eventFilter(watched, event);
}

void TResultForm::LayOut() {
  const int wider = std::max(0, panel_->width() - kStartWidth);
  const int room = panel_->height() - kMemo.top() - kMemoToChecks - kCheckBottomMargin;
  const int checks = std::clamp(room - report_height_, least_checks_height_, checks_height_);
  const QRect memo(kMemo.topLeft(), QSize(kMemo.width() + wider, std::max(kMemo.height(), room - checks)));
  memo_->setGeometry(memo);
  for (QPushButton* b : {save_button_, print_button_, analysis_button_, spice_button_, ngspice_button_})
    b->move(kButtonLeft + wider, b->y());
  // "Выход" closes the column level with the memo's bottom, as designed.
  exit_button_->move(kButtonLeft + wider, memo.bottom() + 1 - kButtonHeight);
  const int check_top = memo.bottom() + 1 + kMemoToChecks;
  check_group_->setGeometry(kCheckLeft, check_top,
                            std::max(0, panel_->width() - kCheckLeft - kCheckRightMargin),
                            std::max(0, panel_->height() - check_top - kCheckBottomMargin));
}

void TResultForm::ShowChecks(const std::vector<check::Check>& checks, char separator) {
  FillCheckTable(*check_table_, checks, separator);
  verdict_->Show(checks);
  checks_ = checks;
  WidenForChecks();
  // Once the table has laid its new rows out.
  QTimer::singleShot(0, this, &TResultForm::WidenForChecks);
}

void TResultForm::ShowDesign(std::shared_ptr<const Design> design, const std::vector<check::Check>& checks,
                             char separator) {
  ShowChecks(checks, separator);
  design_ = std::move(design);
  separator_ = separator;
  has_design_ = true;
  analysis_button_->setEnabled(true);
  spice_button_->setEnabled(true);
  // Not while a run of ngspice is still out: its verdict is on the design before.
  if (!ngspice_running_) ngspice_button_->setEnabled(true);
  if (analysis_) analysis_->ShowDesign(design_, checks_, separator_);
}

void TResultForm::AnalysisButtonClick() {
  if (!has_design_) return;
  if (!analysis_) {
    analysis_ = new TAnalysisForm(this);
    analysis_->ShowDesign(design_, checks_, separator_);
  }
  analysis_->show();
  analysis_->raise();
  analysis_->activateWindow();
}

void TResultForm::SpiceButtonClick() {
  if (!has_design_) return;
  const QString path = askSpiceFileName(spice_path_.isEmpty() ? QStringLiteral("filter.cir") : spice_path_);
  if (path.isEmpty()) return;
  spice_path_ = path;
  try {
    SaveFileAtomically(QFile::encodeName(path).toStdString(), check::SpiceNetlist(design_->facts));
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
}

void TResultForm::NgspiceButtonClick() {
  if (!has_design_ || ngspice_running_) return;
  const QString title = tr("Проверка в ngspice");
  if (!ngspiceAvailable()) {
    showMessage(title, tr("Программа ngspice не найдена. Ее ставит пакет ngspice; после установки "
                          "проверку можно повторить."));
    return;
  }
  // A run takes seconds to minutes: it goes on outside the window's thread,
  // and the window stays usable meanwhile.
  ngspice_running_ = true;
  ngspice_button_->setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  const check::DesignFacts facts = design_->facts;
  const char separator = separator_;
  auto* watcher = new QFutureWatcher<NgspiceOutcome>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, facts, separator, title] {
    QGuiApplication::restoreOverrideCursor();
    ngspice_running_ = false;
    ngspice_button_->setEnabled(has_design_);
    const NgspiceOutcome outcome = watcher->result();
    watcher->deleteLater();
    if (!outcome.error.isEmpty()) {
      ShowErrorBox(outcome.error);
      return;
    }
    showMessage(title, NgspiceComparison(facts, outcome.verdict, separator));
  });
  watcher->setFuture(QtConcurrent::run([run = runNgspice, netlist = check::SpiceNetlist(facts)] {
    NgspiceOutcome outcome;
    try {
      outcome.verdict = run(netlist);
    } catch (const std::exception& error) {
      outcome.error = QString::fromStdString(error.what());
    }
    return outcome;
  }));
}

void TResultForm::AppendReport(const std::vector<std::string>& lines) {
  QString text;
  const QString old = memo_->toPlainText();
  if (!old.isEmpty() && !old.endsWith(u'\n')) text += u'\n';
  for (const std::string& line : lines) {
    text += QString::fromStdString(line);
    text += u'\n';
  }
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  new_report_start_ = cursor.position() + (text.startsWith(u'\n') ? 1 : 0);
  cursor.insertText(text);
  ShowNewReport();
}

void TResultForm::ShowNewReport() {
  if (new_report_start_ < 0) return;
  // Down to the end first, then up to the report's first line: the memo
  // scrolls back only as far as that line, which so comes out at its top,
  // unless the whole report fits in view below the earlier text. The caret
  // waits at the start of the report.
  QTextCursor cursor(memo_->document());
  cursor.movePosition(QTextCursor::End);
  memo_->setTextCursor(cursor);
  memo_->ensureCursorVisible();
  cursor.setPosition(new_report_start_);
  memo_->setTextCursor(cursor);
  memo_->ensureCursorVisible();
  // A hidden memo has not the size it will be shown at; showEvent comes back.
  if (isVisible()) new_report_start_ = -1;
}

void TResultForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QTimer::singleShot(0, this, &TResultForm::WidenForChecks);
  ShowNewReport();
}

QStringList TResultForm::DisplayedLines() const {
  QStringList lines;
  QAbstractTextDocumentLayout* layout = memo_->document()->documentLayout();
  for (QTextBlock block = memo_->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (!block.next().isValid() && text.isEmpty()) break;  // the empty line after a final break
    layout->blockBoundingRect(block);                      // lays the block out, as wide as the memo shows it
    const QTextLayout* lines_of_block = block.layout();
    if (!lines_of_block || lines_of_block->lineCount() == 0) {
      lines << text;
      continue;
    }
    for (int i = 0; i < lines_of_block->lineCount(); ++i) {
      const QTextLine line = lines_of_block->lineAt(i);
      QString piece = text.mid(line.textStart(), line.textLength());
      if (piece.endsWith(QChar::LineSeparator)) piece.chop(1);
      lines << piece;
    }
  }
  return lines;
}

std::string TResultForm::TextToSave(bool with_checks) const {
  std::string text = memo_->toPlainText().toStdString();
  if (!with_checks || checks_.empty()) return text;
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text + JoinLines(check::CheckTableLines(checks_));
}

QStringList TResultForm::LinesToPrint(bool with_checks) const {
  QStringList lines = DisplayedLines();
  if (with_checks && !checks_.empty())
    for (const std::string& line : check::CheckTableLines(checks_)) lines << QString::fromStdString(line);
  return lines;
}

void TResultForm::SaveButtonClick() {
  bool with_checks = save_with_checks_;
  const QString path = askSaveFileName(save_path_.isEmpty() ? QStringLiteral("filter.txt") : save_path_, with_checks);
  if (path.isEmpty()) return;
  save_path_ = path;
  save_with_checks_ = with_checks;

  const std::string bytes = EncodeForSaving(TextToSave(with_checks));
  const QString shown = QFileInfo(path).absoluteFilePath();
  // Written beside the old file and put in its place only when complete, so
  // that a failure leaves an existing file as it was. Unbuffered: QSaveFile
  // (Qt 6.4) ignores a failed flush of its buffer in commit() and would put an
  // empty file in place of the old one on a full disk.
  QSaveFile file(path);
  const QFileInfo existing(path);
  if ((existing.exists() && (!existing.isFile() || !existing.isWritable())) ||
      !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    ShowErrorBox(QStringLiteral("Cannot create file %1").arg(shown));
    return;
  }
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    file.cancelWriting();
    ShowErrorBox(QStringLiteral("Stream write error"));
  }
}

void TResultForm::PrintButtonClick() {
  if (!hasDefaultPrinter()) {
    ShowErrorBox(QStringLiteral("There is no default printer currently selected"));
    return;
  }
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  bool with_checks = print_with_checks_;
  if (!askPrinter(*printer_, with_checks)) return;
  print_with_checks_ = with_checks;
  // No margins beyond what the printer cannot print on.
  printer_->setFullPage(false);
  printer_->setPageMargins(printer_->pageLayout().minimumMargins(), printer_->pageLayout().units());
  printer_->setDocName(QString());
  const QString error = PrintLines(*printer_, LinesToPrint(with_checks), font());
  if (!error.isEmpty()) ShowErrorBox(error);
}

}  // namespace lcf
