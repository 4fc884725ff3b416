// Where the windows open and how they fit the screen: the results window
// beside the main one, every window within the available area of a small
// screen, and the verdict line's colour and freshness. Run on screens of
// several sizes and scales (see CMakeLists.txt).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "check/design_check.h"
#include "gui/windows/analysis_form.h"
#include "gui/widgets/check_table.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/verdict_line.h"
#include "gui_test_support.h"

namespace lcf {

using test::Windows;

namespace {

// The window's frame as placed, with the allowance where the platform draws none.
QRect FrameOf(const QWidget& w) { return w.geometry().marginsAdded(FrameMargins(w)); }

void Press(Windows& w) {
  w.form.findChild<QPushButton*>(QStringLiteral("GoButton"))->click();
  if (!w.boxes.texts.isEmpty()) qFatal("the press failed: %s", qPrintable(w.boxes.texts.join(u'\n')));
}

}  // namespace

class WindowFitTest : public QObject {
  Q_OBJECT

 private slots:
  void PlaceBesideFindsTheSideWithRoom_data() {
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("place");
    const QRect area(0, 0, 1366, 728);
    QTest::newRow("right") << QRect(99, 53, 550, 400) << QSize(500, 600) << area << QPoint(657, 53);
    QTest::newRow("left") << QRect(700, 53, 550, 400) << QSize(500, 600) << area << QPoint(192, 53);
    // Level with the anchor's top where the area allows, else as high as needed.
    QTest::newRow("right, raised") << QRect(99, 300, 550, 400) << QSize(500, 600) << area << QPoint(657, 128);
    QTest::newRow("below") << QRect(400, 0, 550, 300) << QSize(500, 400) << area << QPoint(400, 308);
    QTest::newRow("above") << QRect(400, 420, 550, 300) << QSize(500, 400) << area << QPoint(400, 12);
    // No side has room: the place that covers least of the anchor, on screen.
    QTest::newRow("none, right edge") << QRect(50, 27, 550, 400) << QSize(450, 700) << QRect(0, 0, 683, 728)
                                      << QPoint(233, 28);
    QTest::newRow("none, left edge") << QRect(133, 27, 550, 400) << QSize(450, 700) << QRect(0, 0, 683, 728)
                                     << QPoint(0, 28);
    // Larger than the area: its top left corner in view.
    QTest::newRow("too large") << QRect(50, 27, 550, 400) << QSize(800, 900) << QRect(0, 0, 683, 728)
                               << QPoint(0, 0);
  }
  void PlaceBesideFindsTheSideWithRoom() {
    QFETCH(QRect, anchor);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QFETCH(QPoint, place);
    QCOMPARE(PlaceBeside(anchor, size, area), place);
  }

  // The results window comes up beside the main window, not over it, where
  // the screen has room for both; on screen in any case. Once open, it stays
  // where it is.
  void ResultsOpenBesideTheMainWindow() {
    Windows w;
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    Press(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w.results));
    const QRect area = AvailableArea(w.form), main = FrameOf(w.form), results = FrameOf(w.results);
    QVERIFY2(area.contains(results), qPrintable(QStringLiteral("%1 %2").arg(area.width()).arg(area.height())));
    const bool room = area.right() - main.right() > results.width() || main.left() - area.left() > results.width();
    if (room) QVERIFY(!results.intersects(main));
    const QPoint moved = w.results.pos() + QPoint(-5, 7);
    w.results.move(moved);
    Press(w);
    QCOMPARE(w.results.pos(), moved);
  }

  // On the screen these tests run on, and on the smallest one in question
  // (1366 × 768 at 200 %, less a panel), every window fits within the
  // available area with its frame; the main window's panel keeps its
  // designed size and scrolls.
  void EveryWindowFitsTheScreen() {
    Windows w;
    Press(w);
    w.results.findChild<QPushButton*>(QStringLiteral("AnalysisButton"))->click();
    TAnalysisForm* analysis = w.results.AnalysisForm();
    QVERIFY(analysis);
    const QRect screen = AvailableArea(w.form);
    const QRect small(0, 12, 683, 360);
    for (const QRect& area : {screen, small}) {
      w.form.FitTo(area);
      w.results.FitTo(area);
      analysis->FitTo(area);
      for (const QWidget* window : {static_cast<QWidget*>(&w.form), static_cast<QWidget*>(&w.results),
                                    static_cast<QWidget*>(analysis)}) {
        const QSize frame = window->size().grownBy(FrameMargins(*window));
        QVERIFY2(frame.width() <= area.width() && frame.height() <= area.height(),
                 qPrintable(window->objectName() + QStringLiteral(" %1×%2 in %3×%4")
                                                       .arg(frame.width())
                                                       .arg(frame.height())
                                                       .arg(area.width())
                                                       .arg(area.height())));
        QVERIFY(window->minimumHeight() <= area.height() && window->minimumWidth() <= area.width());
      }
    }
    QWidget* panel = w.form.findChild<QWidget*>(QStringLiteral("Panel1"));
    QCOMPARE(panel->size(), QSize(538, 368));
    QVERIFY(w.form.findChild<QScrollArea*>());
  }

  // The line under the main window's controls wears the verdict's colour, as
  // the results window's line does, and says so once the entries or the mode
  // it was made with change.
  void VerdictLineColouredAndNeverStale() {
    Windows w;
    auto* summary = w.form.findChild<QLabel*>(QStringLiteral("CheckSummary"));
    QVERIFY(!summary->autoFillBackground());
    Press(w);
    const std::vector<check::Check> checks = check::CheckDesign(w.results.ShownDesign()->facts, test::Separator());
    QVERIFY(summary->autoFillBackground());
    QCOMPARE(summary->palette().color(QPalette::Window), StatusFill(Verdict(checks)));
    QCOMPARE(summary->palette().color(QPalette::Window),
             w.results.Verdict()->palette().color(QPalette::Window));
    const QString stale = QStringLiteral("Проверка: данные изменены, нажмите «Расчет»");
    auto goes_stale = [&] {
      QCOMPARE(summary->toolTip(), stale);
      QVERIFY(!summary->autoFillBackground());
    };
    QTest::keyClicks(w.form.findChild<QWidget*>(QStringLiteral("PulseCoef")), QStringLiteral("5"));
    goes_stale();
    Press(w);
    QVERIFY(summary->autoFillBackground());
    w.form.findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
    goes_stale();
    w.form.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    Press(w);
    QVERIFY(summary->autoFillBackground());
    w.form.findChild<QComboBox*>(QStringLiteral("DesignMode"))->setCurrentIndex(1);
    goes_stale();
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::WindowFitTest)
#include "window_fit_test.moc"
