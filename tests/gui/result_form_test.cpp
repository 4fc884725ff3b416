// The results window: its designed state, the memo, saving and printing.
#include <sys/resource.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "gui_test_support.h"
#include "report_text.h"
#include "text_printer.h"

namespace lcf {
namespace {

const std::vector<std::string> kReport = {
    "Исходные данные:", " Частота пульсаций - 40000 Гц", "Параметры элементов фильтра:", "",
    " Конденсатор:",    " К50-35 470,00 мкФ х 16,00 В ",  "",
    "Масса фильтра - 41,74 г", ""};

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
  QStringList proposed;      // what the save dialog was offered, call by call
  QString answer;            // what the save dialog answers
  Form() {
    form.askSaveFileName = [this](const QString& p) {
      proposed << p;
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
  QStringList lines = Run(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                           QString::number(page), pdf, QStringLiteral("-")})
                          .split(u'\n');
  for (QString& l : lines) {
    while (l.endsWith(u' ') || l.endsWith(u'\f')) l.chop(1);
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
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
    QCOMPARE(w.size(), QSize(439, 243));
    QCOMPARE(w.pos(), QPoint(200, 112));
    QVERIFY(!w.isVisible());
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));

    struct Control {
      const char* name;
      QRect geometry;
      const char* text;
    };
    const Control controls[] = {{"Panel1", {0, 0, 439, 243}, ""},
                                {"ResultMemo", {16, 16, 281, 209}, ""},
                                {"SaveButton", {320, 16, 105, 25}, "Сохранить"},
                                {"PrintButton", {320, 56, 105, 25}, "Печать"},
                                {"ExitButton", {320, 200, 105, 25}, "Выход"}};
    for (const Control& c : controls) {
      QWidget* widget = w.findChild<QWidget*>(QString::fromLatin1(c.name));
      QVERIFY2(widget, c.name);
      QCOMPARE(widget->geometry(), c.geometry);
      if (auto* b = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(b->text(), QString::fromUtf8(c.text));
        QVERIFY(!b->icon().isNull() && !b->autoDefault() && !b->isDefault());
        QVERIFY(b->sizeHint().width() <= b->width());
      }
    }
    QPlainTextEdit* memo = f.Memo();
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The panel follows the window; the memo and the buttons stay.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(700, 500);
    QTRY_COMPARE(w.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), QRect(0, 0, 700, 500));
    QCOMPARE(memo->geometry(), QRect(16, 16, 281, 209));
  }

  void TabOrderAndExit() {
    Form f;
    f.form.show();
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    f.Memo()->setFocus();
    for (const char* name : {"SaveButton", "PrintButton", "ExitButton", "ResultMemo"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    f.form.AppendReport(kReport);
    f.form.findChild<QPushButton*>(QStringLiteral("ExitButton"))->click();
    QVERIFY(!f.form.isVisible());
    QCOMPARE(f.Memo()->toPlainText(), QString::fromStdString(JoinLines(kReport)));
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

  void SaveWritesTheMemoAsItStands() {
    Form f;
    QTemporaryDir dir;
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
    QCOMPARE(ReadAll(f.answer), QByteArray("\xCF\xF0\xE0\xE2\xEA\xE0 \x88\r\n\xE2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0"));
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

  void CancelChangesNothing() {
    Form f;
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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
    QTemporaryDir dir;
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
    f.form.askPrinter = [&](QPrinter&) { return asked = true; };
    f.form.findChild<QPushButton*>(QStringLiteral("PrintButton"))->click();
    QCOMPARE(f.boxes.texts, QStringList{"There is no default printer currently selected"});
    QVERIFY(!asked);
  }

  void PrintedLayout() {
    if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) QSKIP("poppler-utils is not installed");
    Form f;
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    QTemporaryDir dir;
    QString pdf;
    int dialogs = 0;
    f.form.hasDefaultPrinter = [] { return true; };
    f.form.askPrinter = [&](QPrinter& printer) {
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

  // The eight blanks: the first letter of every line stands eight blanks in
  // from the printable area's left edge.
  void EightBlanksInFront() {
    if (!HaveTool("pdftotext")) QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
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
