// The results window: its designed state, the memo, saving and printing, and
// the table of the last design's checks.
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QTest>
#include <cmath>
#include <csignal>
#include <limits>

#include "check/check_text.h"
#include "check/check_types.h"
#include "check/design_check.h"
#include "gui/widgets/screen_fit.h"
#include "gui_test_support.h"
#include "engine/report/report_text.h"
#include "gui/widgets/text_printer.h"
#include "gui/widgets/verdict_line.h"

namespace lcf {
namespace {

const std::vector<std::string> kReport = {"Исходные данные:",
                                          " Частота пульсаций - 40000 Гц",
                                          "Параметры элементов фильтра:",
                                          "",
                                          " Конденсатор:",
                                          " К50-35 470,00 мкФ х 16,00 В ",
                                          "",
                                          "Масса фильтра - 41,74 г",
                                          ""};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct Form {
  test::RecordedBoxes boxes;
  TResultForm form;
  QStringList proposed;        // what the save dialog was offered, call by call
  QList<bool> offered_checks;  // and whether its check box came ticked
  QString answer;              // what the save dialog answers
  bool answer_checks = true;   // and the check box as the user leaves it
  Form() {
    form.askSaveFileName = [this](const QString& p, bool& with_checks) {
      proposed << p;
      offered_checks << with_checks;
      with_checks = answer_checks;
      return answer;
    };
  }
  void Save() { form.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click(); }
  QPlainTextEdit* Memo() { return form.ResultMemo(); }
};

bool HaveTool(const char* name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

// The lines of a page as pdftotext lays them out, without the right-hand blanks.
QStringList PdfLines(const QString& pdf, int page) {
  QStringList lines =
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")})
          .split(u'\n');
  for (QString& l : lines) {
    while (l.endsWith(u' ') || l.endsWith(u'\f')) l.chop(1);
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// WCAG contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Cell(TResultForm& form, int row, int column) {
  const QTableWidgetItem* item = form.CheckTable()->item(row, column);
  return item ? item->text() : QStringLiteral("<none>");
}

}  // namespace

class ResultFormTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowAsDesigned() {
    Form f;
    TResultForm& w = f.form;
    QCOMPARE(w.objectName(), QStringLiteral("ResultForm"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Результаты расчета"));
    QCOMPARE(w.width(), 439);
    QCOMPARE(w.pos(), QPoint(200, 112));
    QVERIFY(!w.isVisible());
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));

    struct Control {
      const char* name;
      QRect geometry;
      const char* text;
    };
    const int h = w.height();
    // The memo as wide as designed and taller, for a whole report; "Выход"
    // level with its bottom, the table under it.
    const int memo_bottom = f.Memo()->geometry().bottom() + 1;
    QVERIFY(memo_bottom >= 16 + 209);
    const Control controls[] = {{"Panel1", {0, 0, 439, h}, ""},
                                {"ResultMemo", {16, 16, 281, memo_bottom - 16}, ""},
                                {"SaveButton", {320, 16, 105, 25}, "Сохранить"},
                                {"PrintButton", {320, 56, 105, 25}, "Печать"},
                                {"ExitButton", {320, memo_bottom - 25, 105, 25}, "Выход"},
                                {"CheckGroup", {16, memo_bottom + 8, 409, h - memo_bottom - 8 - 16}, "Проверка конструкции"}};
    for (const Control& c : controls) {
      QWidget* widget = w.findChild<QWidget*>(QString::fromLatin1(c.name));
      QVERIFY2(widget, c.name);
      QCOMPARE(widget->geometry(), c.geometry);
      if (auto* b = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(b->text(), QString::fromUtf8(c.text));
        QVERIFY(!b->icon().isNull() && !b->autoDefault() && !b->isDefault());
      }
      if (auto* g = qobject_cast<QGroupBox*>(widget)) QCOMPARE(g->title(), QString::fromUtf8(c.text));
    }
    QTableWidget* table = w.CheckTable();
    QCOMPARE(table->parentWidget()->objectName(), QStringLiteral("CheckGroup"));
    QCOMPARE(table->rowCount(), 0);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"Проверка", "Значение", "Предел", "Состояние"}));
    QPlainTextEdit* memo = f.Memo();
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QCOMPARE(test::ClippedCaptions(w), QStringList());
    QCOMPARE(test::OverlappingSiblings(*w.findChild<QWidget*>(QStringLiteral("Panel1"))), QStringList());
  }

  // An enlarged window widens the memo and the table and keeps the buttons
  // at its right edge; the height it gains goes to the memo, the report. It
  // never gets smaller than its controls' designed places.
  void ControlsFollowTheWindow() {
    Form f;
    TResultForm& w = f.form;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int h = w.height();
    auto at = [&](const char* name) { return w.findChild<QWidget*>(QString::fromLatin1(name))->geometry(); };
    const QRect memo = at("ResultMemo"), group = at("CheckGroup");
    w.resize(700, h + 100);
    QTRY_COMPARE(at("Panel1"), QRect(0, 0, 700, h + 100));
    // A window the screen made lower than it wanted gives the table its
    // rows back first.
    const int to_table = at("CheckGroup").height() - group.height();
    QVERIFY(to_table >= 0 && to_table < 100);
    QCOMPARE(at("ResultMemo"), memo.adjusted(0, 0, 261, 100 - to_table));
    QCOMPARE(at("SaveButton"), QRect(320 + 261, 16, 105, 25));
    QCOMPARE(at("NgspiceButton"), QRect(320 + 261, 160, 105, 25));
    QCOMPARE(at("ExitButton"), QRect(320 + 261, memo.bottom() + 1 + 100 - to_table - 25, 105, 25));
    QCOMPARE(at("CheckGroup"), group.translated(0, 100 - to_table).adjusted(0, 0, 261, to_table));
    const QRect full_group = at("CheckGroup");
    w.resize(700, h + 200);
    QTRY_COMPARE(at("ResultMemo").height(), memo.height() + 200 - to_table);
    QCOMPARE(at("CheckGroup").height(), full_group.height());
    QCOMPARE(test::OverlappingSiblings(*w.findChild<QWidget*>(QStringLiteral("Panel1"))), QStringList());
    QCOMPARE(test::OutsideTheirFrames(w), QStringList());
    QVERIFY(w.CheckTable()->isVisible());

    w.resize(200, 100);
    QTRY_COMPARE(w.width(), 439);
    QCOMPARE(at("ResultMemo"), QRect(16, 16, 281, 209));
    QCOMPARE(at("SaveButton"), QRect(320, 16, 105, 25));
    QVERIFY(at("CheckGroup").height() >= 80);
  }

  // At its first size the window shows every check of a design and the
  // longest report, whatever the font, each title whole; a lower window
  // takes the table's height first.
  void EveryCheckInView() {
    Form f;
    std::vector<check::Check> checks;
    for (const char* id : check::kCheckIds)
      checks.push_back(check::Check{id, 0.25L, 0.1L, "%", check::Status::Ok, "", "%"});
    f.form.ShowChecks(checks, '.');
    std::vector<std::string> report(20, "Масса фильтра 123,4 г");
    report.push_back("");
    f.form.AppendReport(report);
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QTableWidget* table = f.form.CheckTable();
    QCOMPARE(f.Memo()->verticalScrollBar()->maximum(), 0);
    QTRY_COMPARE(table->horizontalScrollBar()->maximum(), 0);
    // Only a screen too low for the window (1080 lines at 150 %) leaves the
    // table a row or two to scroll.
    if (f.form.height() < ClientRoom(AvailableArea(f.form), kFrameAllowance).height())
      QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString title = table->item(row, 0)->text();
      QVERIFY2(table->fontMetrics().horizontalAdvance(title) < table->columnWidth(0), qPrintable(title));
    }
    const int memo_height = f.Memo()->height();
    f.form.resize(f.form.width(), f.form.height() - 60);
    QTRY_COMPARE(f.Memo()->height(), memo_height);
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
  }

  // After a report is added the memo shows it from its first line, the top
  // line of the memo, whether the window was open or came up with the report.
  void NewReportShownFromItsStart() {
    Form f;
    QPlainTextEdit* memo = f.Memo();
    auto top_line = [&] { return memo->cursorForPosition(QPoint(2, 2)).block().blockNumber(); };
    // Longer than the memo shows, as a real report is.
    std::vector<std::string> report = kReport;
    for (int i = 0; i < 20; ++i) report.push_back(" строка " + std::to_string(i));
    const int lines = static_cast<int>(report.size());
    f.form.AppendReport(report);  // hidden, as before the first calculation
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QCOMPARE(top_line(), 0);
    for (int n = 1; n <= 3; ++n) {
      f.form.AppendReport(report);
      QCOMPARE(top_line(), n * lines);
      QCOMPARE(memo->textCursor().blockNumber(), n * lines);
    }
    // Closed meanwhile, the user's text in the memo and its view at the top.
    f.form.close();
    memo->appendPlainText(QStringLiteral("typed by the user"));
    memo->moveCursor(QTextCursor::Start);
    f.form.AppendReport(report);
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QVERIFY(top_line() > 4 * lines);
    QCOMPARE(memo->document()->findBlockByNumber(top_line()).text(), QString::fromStdString(report.front()));
    QCOMPARE(memo->document()->findBlockByNumber(top_line() - 1).text(), QStringLiteral("typed by the user"));
    // A report shorter than the memo's view stands whole in view at its end.
    f.form.AppendReport(kReport);
    const QRect view = memo->viewport()->rect();
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    QVERIFY(view.contains(memo->cursorRect(memo->textCursor())));
    QVERIFY(view.contains(memo->cursorRect(end)));
    QVERIFY(top_line() <= memo->textCursor().blockNumber());
    QCOMPARE(memo->textCursor().block().text(), QString::fromStdString(kReport.front()));
  }

  // Return and Enter press a focused button as Space does.
  void EnterPressesAFocusedButton() {
    Form f;
    int asked = 0;
    f.form.askSaveFileName = [&](const QString&, bool&) {
      ++asked;
      return QString();
    };
    f.form.show();
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    auto* save = f.form.findChild<QPushButton*>(QStringLiteral("SaveButton"));
    save->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
      const int before = asked;
      QTest::keyClick(save, key);
      QTRY_COMPARE(asked, before + 1);
    }
    // In the memo Enter still breaks the line.
    f.Memo()->setFocus();
    f.Memo()->clear();
    QTest::keyClick(f.Memo(), Qt::Key_Return);
    QCOMPARE(f.Memo()->toPlainText(), QStringLiteral("\n"));
    QTest::qWait(300);
    QCOMPARE(asked, 3);
  }

  void TabOrderAndExit() {
    Form f;
    f.form.show();
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.Memo()->setFocus();
    for (const char* name : {"SaveButton", "PrintButton", "ExitButton", "CheckTable", "ResultMemo"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    f.form.AppendReport(kReport);
    f.form.findChild<QPushButton*>(QStringLiteral("ExitButton"))->click();
    QVERIFY(!f.form.isVisible());
    QCOMPARE(f.Memo()->toPlainText(), QString::fromStdString(JoinLines(kReport)));
  }

  // One row per check: its title, value and limit with their unit, and the
  // status in words on a fill of its own colour.
  void CheckTable() {
    Form f;
    const std::vector<check::Check> checks = {
        {"flux_dc", 0.34567L, 0.35L, "Тл", check::Status::Warn, "Индукция близка к насыщению"},
        {"ripple", 0.25L, 0.1L, "%", check::Status::Fail, "Пульсации выше допустимых"},
        {"cap_voltage", 5.5L, 6L, "В", check::Status::Ok, "Напряжение в пределах нормы"},
        {"cap_ripple_current", kNaN, kNaN, "А", check::Status::NoData, "Нет данных о токе пульсаций"},
    };
    f.form.AppendReport(kReport);
    f.form.ShowChecks(checks, ',');
    QTableWidget* table = f.form.CheckTable();
    QCOMPARE(table->rowCount(), 4);
    // Each limit a maximum, saying whether passing it fails or warns.
    const QStringList expected[] = {{"0,346 Тл", "до 0,35 Тл, иначе отказ", "внимание"},
                                    {"0,25 %", "до 0,1 %, иначе отказ", "отказ"},
                                    {"5,5 В", "до 6 В, иначе отказ", "норма"},
                                    {"—", "—", "нет данных"}};
    for (int row = 0; row < 4; ++row) {
      const check::Check& c = checks[static_cast<size_t>(row)];
      QCOMPARE(Cell(f.form, row, 0), QString::fromStdString(check::CheckTitle(c.id)));
      QCOMPARE((QStringList{Cell(f.form, row, 1), Cell(f.form, row, 2), Cell(f.form, row, 3)}), expected[row]);
      for (int column = 1; column < 4; ++column)
        QCOMPARE(table->item(row, column)->toolTip(), QString::fromStdString(c.text));
      QVERIFY(table->item(row, 0)->toolTip().contains(QString::fromStdString(c.text)));
    }

    // Green, amber, red and grey, each under ink that reads on it.
    auto fill = [&](int row) { return table->item(row, 3)->background().color(); };
    auto hue = [&](int row) { return fill(row).hslHue(); };
    QVERIFY2(hue(2) >= 80 && hue(2) <= 160, qPrintable(fill(2).name()));
    QVERIFY2(hue(0) >= 30 && hue(0) <= 55, qPrintable(fill(0).name()));
    QVERIFY2((hue(1) >= 0 && hue(1) <= 15) || hue(1) >= 345, qPrintable(fill(1).name()));
    for (int row : {0, 1, 2}) QVERIFY2(fill(row).hslSaturation() > 100, qPrintable(fill(row).name()));
    QVERIFY2(fill(3).hslSaturation() < 30, qPrintable(fill(3).name()));
    for (int row = 0; row < 4; ++row) {
      const QColor ink = table->item(row, 3)->foreground().color();
      QVERIFY2(Contrast(ink, fill(row)) >= 7, qPrintable(ink.name() + " on " + fill(row).name()));
    }

    // The table cannot be edited, and Tab leaves it.
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!table->tabKeyNavigation());

    // The next design's checks replace these; the memo stays the report alone.
    f.form.ShowChecks({checks[2]}, '.');
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(Cell(f.form, 0, 1), QStringLiteral("5.5 В"));
    QCOMPARE(Cell(f.form, 0, 3), QStringLiteral("норма"));
    QCOMPARE(f.Memo()->toPlainText(), QString::fromStdString(JoinLines(kReport)));
    f.form.ShowChecks({}, ',');
    QCOMPARE(table->rowCount(), 0);
  }

  // Over the table, one line sums the checks up on the fill of the worst
  // status: red naming the failures, amber naming the warnings and the checks
  // without data, green when all pass; nothing before a design.
  void VerdictLine_data() {
    QTest::addColumn<QString>("statuses");  // per check of kStatusChecks: o ok, w warn, f fail, n no data
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("worst");
    QTest::newRow("all pass") << "oooo"
                              << "Проверки пройдены" << static_cast<int>(check::Status::Ok);
    QTest::newRow("a warning") << "owoo"
                               << "Проверки пройдены; внимание: Индукция с пульсациями тока"
                               << static_cast<int>(check::Status::Warn);
    QTest::newRow("no data is not a pass") << "oown"
                                           << "Проверки пройдены; внимание: Пульсации на нагрузке; нет данных: "
                                              "Напряжение на конденсаторах"
                                           << static_cast<int>(check::Status::Warn);
    QTest::newRow("failures named, warnings not") << "fwfn"
                                                  << "Проверки не пройдены: Индукция при номинальном токе, "
                                                     "Пульсации на нагрузке"
                                                  << static_cast<int>(check::Status::Fail);
  }
  void VerdictLine() {
    QFETCH(QString, statuses);
    QFETCH(QString, text);
    QFETCH(int, worst);
    const char* ids[] = {"flux_dc", "flux_peak", "ripple", "cap_voltage"};
    std::vector<check::Check> checks;
    for (qsizetype i = 0; i < statuses.size(); ++i) {
      const QChar c = statuses[i];
      checks.push_back({ids[i], 1, 2, "",
                        c == u'f'   ? check::Status::Fail
                        : c == u'w' ? check::Status::Warn
                        : c == u'n' ? check::Status::NoData
                                    : check::Status::Ok,
                        ""});
    }
    Form f;
    QLabel* line = f.form.Verdict();
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->autoFillBackground());
    f.form.ShowChecks(checks, ',');
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QCOMPARE(line->toolTip(), text);
    QCOMPARE(line->text(), line->fontMetrics().elidedText(text, Qt::ElideRight, line->contentsRect().width()));
    QVERIFY(line->text().startsWith(text.left(10)));
    QCOMPARE(test::ClippedCaptions(f.form), QStringList());
    // The table's colour for the worst status, under ink that reads on it.
    QVERIFY(line->autoFillBackground());
    const QColor fill = line->palette().color(QPalette::Window);
    const int worst_row = static_cast<int>(statuses.indexOf(QLatin1Char("owfn"[worst])));
    QCOMPARE(fill, f.form.CheckTable()->item(worst_row, 3)->background().color());
    QVERIFY(Contrast(line->palette().color(QPalette::WindowText), fill) >= 7);
    // In the check group, over the table, at its width.
    QCOMPARE(line->parentWidget()->objectName(), QStringLiteral("CheckGroup"));
    const QRect table = f.form.CheckTable()->geometry();
    QVERIFY(line->geometry().bottom() < table.top());
    QCOMPARE(line->width(), table.width());
    QVERIFY(line->isVisible());
    // A line too long for the window (the failures here) is cut with "…"; the
    // hint holds it whole. No checks, no verdict.
    f.form.ShowChecks({}, ',');
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->autoFillBackground());
  }

  void CheckNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three digits") << 0.34567 << "Тл" << ',' << "0,346 Тл";
    QTest::newRow("full stop") << 0.34567 << "Тл" << '.' << "0.346 Тл";
    QTest::newRow("zeros dropped") << 2.0 << "А" << ',' << "2 А";
    QTest::newRow("rounds up to whole, a ratio") << 0.99996 << "" << ',' << "1 о. е.";
    QTest::newRow("large stays whole") << 12345.6 << "Гц" << ',' << "12346 Гц";
    QTest::newRow("negative") << -3.14159 << "В" << ',' << "-3,14 В";
    QTest::newRow("zero") << 0.0 << "%" << ',' << "0 %";
    QTest::newRow("tiny") << 2.5e-5 << "Ф" << ',' << "2,5e-05 Ф";
    QTest::newRow("not available") << std::nan("") << "В" << ',' << "—";
  }
  void CheckNumbers() {
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(char, separator);
    QFETCH(QString, shown);
    Form f;
    f.form.ShowChecks({{"ripple", static_cast<Real>(value), kNaN, unit.toStdString(), check::Status::Ok, ""}},
                      separator);
    QCOMPARE(Cell(f.form, 0, 1), shown);
    QCOMPARE(Cell(f.form, 0, 2), QStringLiteral("—"));
  }

  void DisplayedLines() {
    Form f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QCOMPARE(f.form.DisplayedLines(), QStringList{});
    const QString long_line = QStringLiteral("слово ").repeated(20).trimmed();
    f.Memo()->setPlainText(QStringLiteral("один\n") + long_line + QStringLiteral("\n\nдва\n"));
    const QStringList lines = f.form.DisplayedLines();
    // The long line wraps at word boundaries into several displayed lines;
    // the empty line after the final break is not one.
    QVERIFY(lines.size() > 5);
    QCOMPARE(lines.first(), QStringLiteral("один"));
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"", "два"}));
    const QStringList wrapped = lines.mid(1, lines.size() - 3);
    QVERIFY(wrapped.size() >= 2);
    QCOMPARE(wrapped.join(QString()), long_line);
    for (const QString& piece : wrapped.mid(0, wrapped.size() - 1)) QVERIFY(piece.endsWith(QStringLiteral("слово ")));
  }

  // The real save dialog lists the files in detail, each column as wide as
  // its texts: a long name, its size, type and date.
  void SaveDialogShowsWholeColumns() {
    test::QtTempDir dir;
    WriteFile(dir.filePath(QStringLiteral("отчет о расчете фильтра блока питания.txt")), "x");
    const QString previous_folder = QDir::currentPath();
    QDir::setCurrent(dir.path());  // the dialog opens where "filter.txt" would go
    test::RecordedBoxes boxes;
    TResultForm form;
    QStringList cut;
    bool listed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
      if (!list || list->model()->rowCount(list->rootIndex()) == 0) return;  // still reading the folder
      listed = true;
      QStyleOptionViewItem option;
      option.initFrom(list->viewport());
      option.font = list->font();
      const int icon = list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
      option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
      for (int c = 0; c < 4; ++c) {
        int widest = 0;
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
          const QModelIndex cell = list->model()->index(r, c, list->rootIndex());
          widest = std::max(widest, list->itemDelegateForIndex(cell)->sizeHint(option, cell).width());
        }
        if (list->header()->sectionSize(c) < widest)
          cut << QStringLiteral("%1 %2<%3").arg(list->model()->headerData(c, Qt::Horizontal).toString()).arg(list->header()->sectionSize(c)).arg(widest);
      }
      dialog->reject();
    });
    poll.start(50);
    QTimer::singleShot(10000, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    form.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
    QDir::setCurrent(previous_folder);
    QVERIFY(listed);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QVERIFY(boxes.texts.isEmpty());
  }

  void SaveWritesTheMemoAsItStands() {
    Form f;
    test::QtTempDir dir;
    f.answer = dir.filePath(QStringLiteral("report.txt"));
    f.form.AppendReport(kReport);
    f.Save();
    QCOMPARE(ReadAll(f.answer).toStdString(), EncodeForSaving(JoinLines(kReport)));
    QVERIFY(ReadAll(f.answer).endsWith("\xE3\r\n\r\n"));

    // The user's edits, a character outside the code page among them, and a
    // longer file replaced without a question.
    WriteFile(f.answer, QByteArray(5000, 'x'));
    f.Memo()->setPlainText(QStringLiteral("Правка €\nвторая строка"));
    f.Save();
    QCOMPARE(ReadAll(f.answer),
             QByteArray("\xCF\xF0\xE0\xE2\xEA\xE0 \x88\r\n\xE2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0"));
    f.Memo()->setPlainText(QStringLiteral("✓ done"));
    f.Save();
    QCOMPARE(ReadAll(f.answer), QByteArray("? done"));

    // An emptied memo saves an empty file.
    f.Memo()->clear();
    f.Save();
    QCOMPARE(ReadAll(f.answer), QByteArray());
    QVERIFY(f.boxes.texts.isEmpty());
    // The dialog proposed "filter.txt" first, then the path chosen last.
    QCOMPARE(f.proposed, (QStringList{"filter.txt", f.answer, f.answer, f.answer}));
  }

  // Ticked in the dialog (as it comes at first), the save appends the last
  // design's check table after the memo's text, from a line of its own and as
  // lcfilter-calc --check prints it; unticked, the memo alone. The dialog
  // comes back as the user left it.
  void SaveAppendsTheCheckTableWhenAsked() {
    Form f;
    test::QtTempDir dir;
    f.answer = dir.filePath(QStringLiteral("report.txt"));
    const std::vector<check::Check> checks = {
        {"ripple", 0.25L, 0.1L, "%", check::Status::Fail, "Пульсации выше допустимых"},
        {"cap_ripple_current", kNaN, kNaN, "А", check::Status::NoData, "Нет данных о токе пульсаций"}};
    const std::string report = JoinLines(kReport);
    const std::string table = JoinLines(check::CheckTableLines(checks));
    QCOMPARE(
        QString::fromStdString(table),
        QStringLiteral("Проверка конструкции:\n"
                       " отказ: Пульсации выше допустимых (ripple)\n"
                       " нет данных: Нет данных о токе пульсаций (cap_ripple_current)\n"
                       " Не проверено за отсутствием данных: \"Ток пульсаций конденсатора\" (cap_ripple_current)\n"));
    f.form.AppendReport(kReport);
    f.Save();  // before any design: nothing to append
    QCOMPARE(ReadAll(f.answer).toStdString(), EncodeForSaving(report));

    f.form.ShowChecks(checks, ',');
    f.Save();
    QCOMPARE(ReadAll(f.answer).toStdString(), EncodeForSaving(report + table));
    QVERIFY(ReadAll(f.answer).startsWith(QByteArray::fromStdString(EncodeForSaving(report))));
    f.answer_checks = false;
    f.Save();
    QCOMPARE(ReadAll(f.answer).toStdString(), EncodeForSaving(report));
    f.answer_checks = true;
    f.Memo()->setPlainText(QStringLiteral("заметка"));
    f.Save();
    QCOMPARE(ReadAll(f.answer).toStdString(), EncodeForSaving("заметка\n" + table));
    QCOMPARE(f.offered_checks, (QList<bool>{true, true, true, false}));
    QVERIFY(f.boxes.texts.isEmpty());
  }

  // The real save and print dialogs offer the choice, ticked at first; the
  // save dialog's box, unticked, saves the memo alone, and comes back unticked.
  void RealDialogsOfferTheCheckTable() {
    test::QtTempDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    test::RecordedBoxes boxes;
    TResultForm form;
    form.AppendReport(kReport);
    form.ShowChecks({{"ripple", 0.25L, 0.1L, "%", check::Status::Fail, "Пульсации выше допустимых"}}, ',');
    QList<bool> ticked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* box = modal ? modal->findChild<QCheckBox*>(QStringLiteral("WithChecks")) : nullptr;
      if (!box) return;
      ticked << box->isChecked();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        ticked.last() = ticked.last() && box->isVisible();
        box->setChecked(false);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
      } else {
        modal->close();
      }
    });
    poll.start(50);
    QTimer::singleShot(20000, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    auto* save = form.findChild<QPushButton*>(QStringLiteral("SaveButton"));
    save->click();
    QCOMPARE(ReadAll(path).toStdString(), EncodeForSaving(JoinLines(kReport)));
    save->click();
    form.hasDefaultPrinter = [] { return true; };
    form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    QCOMPARE(ticked, (QList<bool>{true, false, true}));
    QVERIFY(boxes.texts.isEmpty());
  }

  void CancelChangesNothing() {
    Form f;
    test::QtTempDir dir;
    const QString path = dir.filePath(QStringLiteral("filter.txt"));
    WriteFile(path, "old");
    f.form.AppendReport(kReport);
    f.answer.clear();
    f.Save();
    QCOMPARE(ReadAll(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"filter.txt"});
    QVERIFY(f.boxes.texts.isEmpty());
    QCOMPARE(f.proposed, QStringList{"filter.txt"});
  }

  void SaveErrors() {
    Form f;
    test::QtTempDir dir;
    f.form.AppendReport(kReport);
    f.answer = dir.filePath(QStringLiteral("no/such/folder/filter.txt"));
    f.Save();
    f.answer = dir.path();  // a folder
    f.Save();
    QCOMPARE(f.boxes.texts, (QStringList{"Cannot create file " + dir.filePath("no/such/folder/filter.txt"),
                                         "Cannot create file " + dir.path()}));
  }

  // A disk that fills up in mid-write, played by a file-size limit: the old
  // file stays as it was and no stray file is left.
  void FullDiskKeepsTheOldFile() {
    Form f;
    test::QtTempDir dir;
    f.answer = dir.filePath(QStringLiteral("filter.txt"));
    WriteFile(f.answer, "old");
    for (int i = 0; i < 200; ++i) f.form.AppendReport(kReport);

    rlimit old_limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old_limit) == 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 1000;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    f.Save();
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    QCOMPARE(f.boxes.texts, QStringList{"Stream write error"});
    QCOMPARE(ReadAll(f.answer), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"filter.txt"});
  }

  void PrintNeedsADefaultPrinter() {
    Form f;
    bool asked = false;
    f.form.hasDefaultPrinter = [] { return false; };
    f.form.askPrinter = [&](QPrinter&, bool&) { return asked = true; };
    f.form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    QCOMPARE(f.boxes.texts, QStringList{"There is no default printer currently selected"});
    QVERIFY(!asked);
  }

  void PrintedLayout() {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) QSKIP("poppler-utils is not installed");
    Form f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    test::QtTempDir dir;
    QString pdf;
    int dialogs = 0;
    f.form.hasDefaultPrinter = [] { return true; };
    f.form.askPrinter = [&](QPrinter& printer, bool&) {
      ++dialogs;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return !pdf.isEmpty();
    };
    auto print = [&](const QString& name) {
      pdf = name.isEmpty() ? QString() : dir.filePath(name);
      f.form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    };

    // Cancelled: no job.
    print(QString());
    QCOMPARE(dialogs, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});

    // An empty memo still makes one (empty) page.
    print(QStringLiteral("empty.pdf"));
    QCOMPARE(PdfPages(pdf), 1);
    QCOMPARE(PdfLines(pdf, 1), QStringList{});

    // The report, a line that wraps in the memo, and enough lines for a second page.
    f.form.AppendReport(kReport);
    const QString long_line = QStringLiteral("длинная строка ").repeated(8).trimmed();
    QStringList numbered;
    for (int i = 1; i <= 80; ++i) numbered << QStringLiteral("строка %1").arg(i);
    f.Memo()->appendPlainText(long_line + u'\n' + numbered.join(u'\n'));
    const QStringList shown = f.form.DisplayedLines();
    QVERIFY(shown.size() > static_cast<qsizetype>(kReport.size()) - 1 + 1 + 80);  // the long line is several
    print(QStringLiteral("report.pdf"));
    QVERIFY(f.boxes.texts.isEmpty());

    const int pages = PdfPages(pdf);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QStringList printed;
    for (int p = 1; p <= pages; ++p) printed += PdfLines(pdf, p);
    QStringList expected;
    for (const QString& line : shown) expected << (QStringLiteral("        ") + line).trimmed();
    QStringList got;
    for (const QString& line : printed) got << line.trimmed();
    QCOMPARE(got, expected);

    // Each page holds as many lines as the page rule allows in a 15-point cell
    // (plus 2 printer pixels at 1200 dpi); A4 is 842 points high.
    const qreal step = 15.0 + 2 * 72.0 / 1200;
    const int per_page = static_cast<int>(std::floor((842.0 - 2 * step) / step)) + 1;
    QCOMPARE(PdfLines(pdf, 1).size(), per_page);
    QCOMPARE(pages, (static_cast<int>(shown.size()) + per_page - 1) / per_page);
  }

  // Ticked in the print dialog (as it comes at first), the check table is
  // printed after the memo's lines as they stand on screen.
  void PrintAppendsTheCheckTableWhenAsked() {
    if (!HaveTool("pdftotext")) QSKIP("poppler-utils is not installed");
    Form f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    test::QtTempDir dir;
    const std::vector<check::Check> checks = {{"ripple", 0.25L, 0.1L, "%", check::Status::Fail, "Пульсации велики"}};
    f.form.AppendReport(kReport);
    f.form.ShowChecks(checks, ',');
    QString pdf;
    bool answer = true;
    QList<bool> offered;
    f.form.hasDefaultPrinter = [] { return true; };
    f.form.askPrinter = [&](QPrinter& printer, bool& with_checks) {
      offered << with_checks;
      with_checks = answer;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    auto print = [&](const QString& name) {
      pdf = dir.filePath(name);
      f.form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
      QStringList lines;
      for (const QString& line : PdfLines(pdf, 1)) lines << line.trimmed();
      return lines;
    };
    QStringList report;
    for (const QString& line : f.form.DisplayedLines()) report << line.trimmed();
    QStringList table;
    for (const std::string& line : check::CheckTableLines(checks)) table << QString::fromStdString(line).trimmed();
    QCOMPARE(print(QStringLiteral("with.pdf")), report + table);
    answer = false;
    while (report.last().isEmpty()) report.removeLast();  // no line of the page is blank at its end
    QCOMPARE(print(QStringLiteral("without.pdf")), report);
    QCOMPARE(offered, (QList<bool>{true, true}));
    print(QStringLiteral("again.pdf"));
    QCOMPARE(offered.last(), false);  // as left the last time
    QVERIFY(f.boxes.texts.isEmpty());
  }

  // The eight blanks: the first letter of every line stands eight blanks in
  // from the printable area's left edge.
  void EightBlanksInFront() {
    if (!HaveTool("pdftotext")) QSKIP("poppler-utils is not installed");
    test::QtTempDir dir;
    const QString pdf = dir.filePath(QStringLiteral("blanks.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QFont family = QApplication::font();
    QCOMPARE(PrintLines(printer, {QStringLiteral("Ж"), QStringLiteral("abc")}, family), QString());
    const QFont font = PrintFont(family, printer);
    const qreal blanks = QFontMetricsF(font, &printer).horizontalAdvance(QStringLiteral("        ")) * 72.0 / 1200;
    const qreal cell = QFontMetricsF(font, &printer).height() * 72.0 / 1200;
    QVERIFY2(std::abs(cell - 15.0) <= 0.1, qPrintable(QString::number(cell)));
    const QString bbox = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<qreal> x, y;
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
      const auto m = it.next();
      x << m.captured(1).toDouble();
      y << m.captured(2).toDouble();
    }
    QCOMPARE(x.size(), 2);
    QVERIFY2(std::abs(x[0] - blanks) < 1.0 && std::abs(x[1] - blanks) < 1.0,
             qPrintable(QStringLiteral("%1 %2 vs %3").arg(x[0]).arg(x[1]).arg(blanks)));
    QVERIFY2(std::abs((y[1] - y[0]) - (cell + 2 * 72.0 / 1200)) < 0.5, qPrintable(QString::number(y[1] - y[0])));
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::ResultFormTest)
#include "result_form_test.moc"
