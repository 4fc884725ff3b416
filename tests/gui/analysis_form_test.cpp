// The design's tools in the results window: the analysis window with its
// charts and checks, the export as a circuit, and ngspice's verdict, over
// in-memory catalogues and with every dialog replaced.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

#include "gui/windows/analysis_form.h"
#include "base/calc_error.h"
#include "check/filter_model.h"
#include "analysis/spice.h"
#include "gui_test_support.h"

namespace lcf {
namespace {

QPushButton* Button(QWidget& form, const char* name) {
  auto* b = form.findChild<QPushButton*>(QString::fromLatin1(name));
  if (!b) qFatal("no button %s", name);
  return b;
}

QStringList TableTexts(const QTableWidget& table) {
  QStringList texts;
  for (int row = 0; row < table.rowCount(); ++row)
    for (int column = 0; column < table.columnCount(); ++column)
      texts << (table.item(row, column) ? table.item(row, column)->text() : QStringLiteral("<none>"));
  return texts;
}

// What a chart shows in words once laid out on screen.
QStringList ChartTexts(QChartView& view) {
  QStringList texts;
  for (QGraphicsItem* item : view.scene()->items()) {
    if (!item->isVisible()) continue;
    if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) texts << text->toPlainText();
    if (auto* simple = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item)) texts << simple->text();
  }
  return texts;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The windows after one press of "Расчет", every dialog of the results
// window recorded.
struct Pressed {
  test::Windows w;
  QStringList proposed;  // what the export's save dialog was offered
  QString answer;        // and what it answers
  QStringList messages;  // "title|text" of each message
  int runs = 0;          // of ngspice
  std::function<check::SpiceVerdict(const std::string&)> verdict;

  Pressed() {
    w.results.askSpiceFileName = [this](const QString& p) {
      proposed << p;
      return answer;
    };
    w.results.ngspiceAvailable = [] { return true; };
    w.results.runNgspice = [this](const std::string& netlist) {
      ++runs;
      return verdict(netlist);
    };
    w.results.showMessage = [this](const QString& title, const QString& text) { messages << title + u'|' + text; };
    Press();
  }
  void Press() { Button(w.form, "GoButton")->click(); }
  const check::DesignFacts& Facts() { return w.results.ShownDesign()->facts; }
};

}  // namespace

class AnalysisFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The three buttons stand between "Печать" and "Выход" without moving
  // anything of the window as designed, and wait for a design.
  void ButtonsBesideTheMemo() {
    test::RecordedBoxes boxes;
    TResultForm form;
    struct Expected {
      const char* name;
      int top;
      const char* text;
    };
    const Expected buttons[] = {{"AnalysisButton", 96, "Анализ…"},
                                {"SpiceButton", 128, "Схема SPICE…"},
                                {"NgspiceButton", 160, "Модель ngspice"}};
    QList<QRect> taken;
    for (const char* name : {"SaveButton", "PrintButton", "ExitButton", "ResultMemo", "CheckGroup"})
      taken << form.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    for (const Expected& e : buttons) {
      QPushButton* b = Button(form, e.name);
      QCOMPARE(b->geometry(), QRect(320, e.top, 105, 25));
      QCOMPARE(b->text(), QString::fromUtf8(e.text));
      QVERIFY(!b->autoDefault() && !b->isDefault());
      QVERIFY(!b->toolTip().isEmpty());
      QVERIFY(!b->isEnabled());
      for (const QRect& other : taken) QVERIFY2(!b->geometry().intersects(other), e.name);
      taken << b->geometry();
    }
    QVERIFY(!form.HasDesign());
    QVERIFY(!form.AnalysisForm());
  }

  void TabOrderWithADesign() {
    Pressed p;
    TResultForm& form = p.w.results;
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ResultMemo()->setFocus();
    for (const char* name : {"SaveButton", "PrintButton", "AnalysisButton", "SpiceButton", "NgspiceButton",
                             "ExitButton", "CheckTable", "ResultMemo"}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
  }

  // Each chart saves as SVG, or as PNG where the name says so, in a whole
  // file; a cancelled dialog writes nothing, a failure says why.
  void ChartsSaveAsSvgAndPng() {
    Pressed p;
    Button(p.w.results, "AnalysisButton")->click();
    TAnalysisForm* analysis = p.w.results.AnalysisForm();
    QVERIFY(analysis);
    test::QtTempDir dir;
    QString answer;
    QStringList proposed;
    analysis->askChartFileName = [&](const QString& name) {
      proposed << name;
      return answer;
    };
    QVERIFY(!analysis->SaveChart(*analysis->WaveformView()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    answer = dir.filePath(QStringLiteral("waveform.svg"));
    QVERIFY(analysis->SaveChart(*analysis->WaveformView()));
    const QString svg = QString::fromUtf8(ReadAll(answer));
    QVERIFY(svg.startsWith(QStringLiteral("<?xml")));
    QVERIFY(svg.contains(QStringLiteral("Допуск ±")));
    QVERIFY(svg.trimmed().endsWith(QStringLiteral("</svg>")));
    answer = dir.filePath(QStringLiteral("trials.png"));
    QVERIFY(analysis->SaveChart(*analysis->TrialsView()));
    const QImage png(answer);
    QVERIFY(!png.isNull());
    QVERIFY(png.width() >= analysis->TrialsView()->width());
    QCOMPARE(proposed, (QStringList{"waveform.svg", "waveform.svg", "trials.svg"}));
    QCOMPARE(p.w.boxes.texts, QStringList());
    answer = dir.path();  // a folder in the way
    QVERIFY(!analysis->SaveChart(*analysis->ResponseView()));
    QCOMPARE(p.w.boxes.texts.size(), 1);
  }

  // The window opens on the last design: its three charts, the model's
  // elements and the same checks as the results window; a later press shows
  // the new design in the open window.
  void AnalysisWindowShowsTheLastDesign() {
    Pressed p;
    TResultForm& results = p.w.results;
    QVERIFY(results.HasDesign());
    Button(results, "AnalysisButton")->click();
    TAnalysisForm* analysis = results.AnalysisForm();
    QVERIFY(analysis);
    QVERIFY(analysis->isVisible());
    QVERIFY(analysis->isWindow());
    QCOMPARE(analysis->windowTitle(), QStringLiteral("Анализ фильтра"));
    QVERIFY(!analysis->testAttribute(Qt::WA_QuitOnClose));

    QList<QChartView*> views = analysis->findChildren<QChartView*>();
    QCOMPARE(views.size(), 4);
    // The front's chart waits for an optimal design.
    views.removeOne(analysis->ParetoView());
    QVERIFY(analysis->ParetoView()->isHidden());
    // Even at the smallest the window allows (the offscreen screen's 800 × 600
    // leaves no more), every title, label and legend entry stands whole.
    QVERIFY(QTest::qWaitForWindowExposed(analysis));
    QApplication::processEvents();
    QStringList titles;
    for (QChartView* v : views) {
      QVERIFY(v->isVisible());
      QVERIFY(v->width() >= 480 && v->height() >= 260);
      titles << v->chart()->title();
      const QStringList texts = ChartTexts(*v);
      QVERIFY2(texts.contains(v->chart()->title()), qPrintable(texts.join(u'|')));
      for (const QString& t : texts)
        QVERIFY2(!t.endsWith(QStringLiteral("...")) && !t.endsWith(QChar(0x2026)), qPrintable(t));
    }
    titles.sort();
    QCOMPARE(titles, (QStringList{"Масса фильтра при пробах индуктивности", "Напряжение на нагрузке",
                                  "Частотная характеристика фильтра"}));
    QCOMPARE(analysis->CheckTable()->rowCount(), results.CheckTable()->rowCount());
    QVERIFY(analysis->CheckTable()->rowCount() > 0);
    QCOMPARE(TableTexts(*analysis->CheckTable()), TableTexts(*results.CheckTable()));
    auto* model = analysis->findChild<QLabel*>(QStringLiteral("ModelLabel"));
    QVERIFY(model);
    QCOMPARE(model->text(), ModelLine(check::BuildModel(p.Facts()), test::Separator()));

    // The start-up entries design a converter's filter; a mains press
    // redraws the open window in hertz.
    auto* response = analysis->ResponseView();
    QCOMPARE(response->chart()->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Частота, кГц"));
    p.w.form.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
    p.Press();
    QVERIFY(p.Facts().mains);
    QCOMPARE(response->chart()->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Частота, Гц"));
    QCOMPARE(TableTexts(*analysis->CheckTable()), TableTexts(*results.CheckTable()));
    QCOMPARE(model->text(), ModelLine(check::BuildModel(p.Facts()), test::Separator()));

    // Closed and opened again: the same window, not a second one.
    analysis->close();
    Button(results, "AnalysisButton")->click();
    QCOMPARE(results.AnalysisForm(), analysis);
    QVERIFY(analysis->isVisible());
    QCOMPARE(results.findChildren<TAnalysisForm*>().size(), 1);
    QVERIFY(p.w.boxes.texts.isEmpty());
  }

  // An optimal design's front stands in the place of the trials (it makes
  // none), its chosen design marked, and saves as the other charts do; the
  // method's next design brings the trials back.
  void OptimalDesignShowsItsFront() {
    Pressed p;
    auto* mode = p.w.form.findChild<QComboBox*>(QStringLiteral("DesignMode"));
    mode->setCurrentIndex(2);
    p.w.form.findChild<QCheckBox*>(QStringLiteral("AcceptNoData"))->click();  // these parts lack some data
    p.Press();
    QVERIFY2(p.w.boxes.texts.isEmpty(), qPrintable(p.w.boxes.texts.join(u'\n')));
    const optimal::Result& result = p.w.results.ShownDesign()->optimal;
    QVERIFY(result.best);
    Button(p.w.results, "AnalysisButton")->click();
    TAnalysisForm* analysis = p.w.results.AnalysisForm();
    QVERIFY(QTest::qWaitForWindowExposed(analysis));
    QApplication::processEvents();
    QChartView* front = analysis->ParetoView();
    QVERIFY(front->isVisible());
    QVERIFY(!analysis->TrialsView()->isVisible());
    QCOMPARE(front->chart()->title(), QStringLiteral("Фронт Парето: масса и потери"));
    const QStringList texts = ChartTexts(*front);
    for (const char* text : {"Масса, г", "Потери, Вт", "Фронт Парето"})
      QVERIFY2(texts.contains(QString::fromUtf8(text)), qPrintable(texts.join(u'|')));
    QScatterSeries* chosen = nullptr;
    for (QAbstractSeries* series : front->chart()->series())
      if (series->name().startsWith(QStringLiteral("Выбранная конструкция: ")))
        chosen = qobject_cast<QScatterSeries*>(series);
    QVERIFY(chosen);
    QCOMPARE(
        chosen->points(),
        (QList<QPointF>{QPointF(static_cast<double>(result.best->mass_g), static_cast<double>(result.best->loss_W))}));

    test::QtTempDir dir;
    QStringList proposed;
    analysis->askChartFileName = [&](const QString& name) {
      proposed << name;
      return dir.filePath(name);
    };
    QVERIFY(analysis->SaveChart(*front));
    QCOMPARE(proposed, QStringList{"pareto.svg"});
    QVERIFY(QString::fromUtf8(ReadAll(dir.filePath(QStringLiteral("pareto.svg")))).contains(chosen->name()));

    mode->setCurrentIndex(0);
    p.Press();
    QVERIFY(!front->isVisible());
    QVERIFY(analysis->TrialsView()->isVisible());
  }

  void SpiceExportWritesTheNetlist() {
    Pressed p;
    test::QtTempDir dir;
    p.answer = dir.filePath(QStringLiteral("bridge.cir"));
    Button(p.w.results, "SpiceButton")->click();
    QCOMPARE(ReadAll(p.answer).toStdString(), check::SpiceNetlist(p.Facts()));
    QVERIFY(p.w.boxes.texts.isEmpty());

    // A cancelled dialog writes nothing; the next one proposes the last path.
    const QString answered = p.answer;
    p.answer.clear();
    Button(p.w.results, "SpiceButton")->click();
    QCOMPARE(p.proposed, (QStringList{"filter.cir", answered}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bridge.cir"});

    // A folder that is not there: the box names the file, nothing is written.
    p.answer = dir.filePath(QStringLiteral("missing/filter.cir"));
    Button(p.w.results, "SpiceButton")->click();
    QCOMPARE(p.w.boxes.texts.size(), 1);
    QVERIFY2(p.w.boxes.texts.first().startsWith(QStringLiteral("Cannot create file ") + p.answer),
             qPrintable(p.w.boxes.texts.first()));
    QVERIFY(!QFile::exists(p.answer));
  }

  void NgspiceMissingSaysSo() {
    Pressed p;
    p.w.results.ngspiceAvailable = [] { return false; };
    Button(p.w.results, "NgspiceButton")->click();
    QCOMPARE(p.runs, 0);
    QCOMPARE(p.messages.size(), 1);
    QVERIFY2(p.messages.first().startsWith(QStringLiteral("Проверка в ngspice|Программа ngspice не найдена")),
             qPrintable(p.messages.first()));
    QVERIFY(Button(p.w.results, "NgspiceButton")->isEnabled());
  }

  // ngspice runs on the design's netlist outside the window's thread; its
  // figures come back beside the model's, the nominal one being what the
  // ripple check shows.
  void NgspiceAgainstTheModel() {
    Pressed p;
    const check::DesignFacts facts = p.Facts();
    const check::FilterModel model = check::BuildModel(facts);
    const Real nominal = check::Respond(facts, model, model.R_load_ohm).load_first_V;
    std::string seen;
    p.verdict = [&](const std::string& netlist) {
      seen = netlist;
      check::SpiceVerdict v;
      v.nominal = {nominal * 1.02L, 2 * nominal, facts.load_V};
      v.minimal = {nominal * 0.5L, nominal, facts.load_V};
      return v;
    };
    QPushButton* button = Button(p.w.results, "NgspiceButton");
    button->click();
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE(p.messages.size(), 1);
    QVERIFY(button->isEnabled());
    QCOMPARE(p.runs, 1);
    QCOMPARE(seen, check::SpiceNetlist(facts));

    const QString text = p.messages.first();
    QVERIFY2(text.startsWith(QStringLiteral("Проверка в ngspice|")), qPrintable(text));
    // The ripple check's percentage of the load voltage, as the table gives it.
    QString ripple_cell;
    for (int row = 0; row < p.w.results.CheckTable()->rowCount(); ++row)
      if (p.w.results.CheckTable()->item(row, 0)->text() == QString::fromStdString(check::CheckTitle("ripple")))
        ripple_cell = p.w.results.CheckTable()->item(row, 1)->text();
    QVERIFY(ripple_cell.endsWith(QStringLiteral(" %")));
    QVERIFY2(text.contains(QStringLiteral("(") + ripple_cell + QStringLiteral(" напряжения), ngspice")),
             qPrintable(text + "\n" + ripple_cell));
    QVERIFY2(text.contains(QStringLiteral("(+2 %)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("при минимальном токе 1 А")), qPrintable(text));

    // A failed run: its message in the error box, and the button back.
    p.verdict = [](const std::string&) -> check::SpiceVerdict { throw CalcError("ngspice failed: no figures"); };
    button->click();
    QTRY_COMPARE(p.w.boxes.texts, QStringList{"ngspice failed: no figures"});
    QVERIFY(button->isEnabled());
    QCOMPARE(p.messages.size(), 1);
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::AnalysisFormTest)
#include "analysis_form_test.moc"
