// The page layout of the text output, on a page of whole numbers: characters
// 10 wide, a cell 20 high, a page of 200 x 200.
#include "gui/widgets/text_printer.h"

#include <QTest>

namespace lcf {
namespace {

struct Drawn {
  int page;
  qreal x, y;
  QString text;
  bool operator==(const Drawn& o) const { return page == o.page && x == o.x && y == o.y && text == o.text; }
};

class FakeSurface final : public TextSurface {
 public:
  qreal PageWidth() const override { return 200; }
  qreal PageHeight() const override { return 200; }
  qreal TextWidth(const QString& text) const override { return 10.0 * static_cast<qreal>(text.size()); }
  qreal TextHeight() const override { return 20; }
  qreal AverageCharWidth() const override { return 10; }
  void DrawText(qreal x, qreal y, const QString& text) override { drawn.push_back({page, x, y, text}); }
  bool NewPage() override {
    ++page;
    return page < fail_at_page;
  }

  int page = 0;
  int fail_at_page = 1000;
  std::vector<Drawn> drawn;
};

}  // namespace
}  // namespace lcf

Q_DECLARE_METATYPE(std::vector<lcf::Drawn>)

namespace lcf {

class TextPrinterTest : public QObject {
  Q_OBJECT

 private slots:
  void Layout_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::vector<Drawn>>("expected");
    // A drawn line is 22 high (cell + 2), an empty one 20.
    QTest::newRow("lines go down by the cell height plus two") << "ab\ncd\n"
                                                               << std::vector<Drawn>{{0, 0, 0, "ab"}, {0, 0, 22, "cd"}};
    QTest::newRow("an empty line goes down by the cell height")
        << "ab\n\ncd" << std::vector<Drawn>{{0, 0, 0, "ab"}, {0, 0, 42, "cd"}};
    QTest::newRow("CR only ends a piece")
        << "ab\rcd\r\nef" << std::vector<Drawn>{{0, 0, 0, "ab"}, {0, 20, 0, "cd"}, {0, 0, 22, "ef"}};
    QTest::newRow("text reaching the right edge goes on below")
        << QString(25, u'x') << std::vector<Drawn>{{0, 0, 0, QString(20, u'x')}, {0, 0, 22, QString(5, u'x')}};
    QTest::newRow("a piece that exactly fills the line stays whole")
        << QString(20, u'y') + "\nz" << std::vector<Drawn>{{0, 0, 0, QString(20, u'y')}, {0, 0, 22, "z"}};
    QTest::newRow("tab to the next multiple of eight characters")
        << "ab\tc\td" << std::vector<Drawn>{{0, 0, 0, "ab"}, {0, 80, 0, "c"}, {0, 160, 0, "d"}};
    QTest::newRow("a tab past the right edge starts a new line")
        << QString(17, u'a') + "\tb" << std::vector<Drawn>{{0, 0, 0, QString(17, u'a')}, {0, 0, 22, "b"}};
    QTest::newRow("form feed begins a new page") << "ab\fcd" << std::vector<Drawn>{{0, 0, 0, "ab"}, {1, 0, 0, "cd"}};
  }
  void Layout() {
    QFETCH(QString, text);
    QFETCH(std::vector<Drawn>, expected);
    FakeSurface surface;
    TextOutput output(surface);
    QVERIFY(output.Write(text));
    QCOMPARE(surface.drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Drawn& d = surface.drawn[i];
      QVERIFY2(
          d == expected[i],
          qPrintable(QStringLiteral("#%1: page %2 at %3,%4 '%5'").arg(i).arg(d.page).arg(d.x).arg(d.y).arg(d.text)));
    }
  }

  // The page ends when the next line would start lower than the page height
  // less twice the line height: 200 - 2 * 22 = 156, so lines start at 0, 22,
  // ..., 154 (eight lines) and the ninth begins page two.
  void PageBreakRule() {
    FakeSurface surface;
    TextOutput output(surface);
    for (int i = 0; i < 17; ++i) QVERIFY(output.Write(QString::number(i) + u'\n'));
    QCOMPARE(surface.drawn.size(), size_t{17});
    for (int i = 0; i < 17; ++i) {
      QCOMPARE(surface.drawn[i].page, i / 8);
      QCOMPARE(surface.drawn[i].y, 22.0 * (i % 8));
    }
  }

  void EmptyLinesUseTheCellHeightInThePageRule() {
    // Empty lines step 20: 200 - 40 = 160, so nine steps (180) end the page.
    FakeSurface surface;
    TextOutput output(surface);
    QVERIFY(output.Write(QString(9, u'\n') + "x"));
    QCOMPARE(surface.drawn.size(), size_t{1});
    QCOMPARE(surface.drawn[0], (Drawn{1, 0, 0, "x"}));
  }

  void AFailedPageStopsTheOutput() {
    FakeSurface surface;
    surface.fail_at_page = 1;
    TextOutput output(surface);
    QVERIFY(!output.Write("a\fb"));
    QCOMPARE(surface.drawn.size(), size_t{1});
    QVERIFY(!output.Write("c"));
    QCOMPARE(surface.drawn.size(), size_t{1});
  }
};

}  // namespace lcf

QTEST_GUILESS_MAIN(lcf::TextPrinterTest)
#include "text_printer_test.moc"
