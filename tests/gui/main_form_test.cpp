// The main window: its designed state, the mode rules and what a press of
// "Расчет" does, over in-memory catalogues.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <QTest>

#include "check/check_text.h"
#include "check/design_check.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/window_font.h"
#include "gui_test_support.h"
#include "engine/report/report_text.h"

namespace lcf {

using test::Dec;
using test::Windows;

namespace {

template <typename W = QWidget>
W* Find(QWidget& form, const char* name) {
  W* w = form.findChild<W*>(QString::fromLatin1(name));
  if (!w) qFatal("no control %s", name);
  return w;
}

QString TextOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

void SetText(QWidget& form, const char* name, const QString& text) { Find<QLineEdit>(form, name)->setText(text); }

// The report that the engine makes of these entries, composed apart from the window.
std::vector<std::string> ExpectedReport(const EntryValues& entries, std::vector<check::Check>* checks = nullptr) {
  test::TestCatalogs catalogs;
  CollectingErrorSink errors;
  FilterDesigner designer(entries, errors, catalogs.refs());
  const std::optional<Design> design = designer.CheckInputs() ? designer.Press() : std::nullopt;
  if (!design) qFatal("the test catalogues design no filter");
  if (checks) *checks = check::CheckDesign(design->facts, entries.separator);
  return design->report;
}

QString LastNonEmptyLine(const QString& text) {
  QStringList lines = text.split(u'\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines.isEmpty() ? QString() : lines.last();
}

EntryValues StartEntries() {
  EntryValues v;
  v.separator = test::Separator();
  v.gamma = Dec("0,4").toStdString();
  v.pulse_coef = Dec("0,1").toStdString();
  return v;
}

QString MemoText(Windows& w) { return w.results.ResultMemo()->toPlainText(); }

}  // namespace

class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowAsDesigned() {
    Windows w;
    QCOMPARE(w.form.objectName(), QStringLiteral("MainForm"));
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Расчет LC-фильтра"));
    QCOMPARE(w.form.size(), QSize(538, 368));
    QCOMPARE(w.form.minimumSize(), QSize(538, 368));
    QCOMPARE(w.form.maximumSize(), QSize(538, 368));
    QCOMPARE(w.form.pos(), QPoint(99, 53));
    QVERIFY(!w.results.isVisible());
  }

  void Controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    auto row = [](const char* name, const char* kind, const char* parent, QRect g, const QString& text,
                  const QString& hint = {}, bool enabled = true) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << QString::fromLatin1(parent) << g
                          << text << hint << enabled;
    };
    row("Panel1", "QFrame", "MainForm", {0, 0, 538, 368}, "");
    row("Label1", "QLabel", "Panel1", {16, 112, 66, 13}, "&Частота, кГц", "Частота преобразования");
    row("Label4", "QLabel", "Panel1", {280, 168, 141, 13}, "Напряжение на нагрузке, В");
    row("Label5", "QLabel", "Panel1", {280, 200, 140, 13}, "Коэффициент пульсаций, %");
    row("Label6", "QLabel", "Panel1", {280, 232, 133, 13}, "Коэффициент заполнения");
    row("Scheme", "QLabel", "Panel1", {424, 40, 97, 89}, "");
    row("FilterBevel", "QFrame", "Panel1", {416, 32, 113, 106}, "", "Схема одного звена фильтра");
    row("Label7", "QLabel", "Panel1", {280, 264, 129, 13}, "Перегрев дросселя, град");
    row("ConvFreq", "QLineEdit", "Panel1", {104, 112, 153, 21}, "20", "5 - 100 кГц");
    row("RectifierPulse", "QGroupBox", "Panel1", {280, 24, 129, 113}, "Число пульсаций ");
    row("RadioButton3", "QRadioButton", "RectifierPulse", {8, 16, 113, 17}, "1");
    row("RadioButton4", "QRadioButton", "RectifierPulse", {8, 40, 113, 17}, "2");
    row("RadioButton5", "QRadioButton", "RectifierPulse", {8, 64, 113, 17}, "3", {}, false);
    row("RadioButton6", "QRadioButton", "RectifierPulse", {8, 88, 113, 17}, "6", {}, false);
    row("ConverterType", "QGroupBox", "Panel1", {16, 24, 241, 65}, "Тип преобразователя ");
    row("RadioButton1", "QRadioButton", "ConverterType", {8, 16, 113, 17}, "50 Гц");
    row("RadioButton2", "QRadioButton", "ConverterType", {8, 40, 209, 17}, "Высокочастотный преобразователь");
    row("LoadCurrent", "QGroupBox", "Panel1", {16, 160, 241, 113}, "Ток нагрузки, А  ");
    row("Label2", "QLabel", "LoadCurrent", {16, 24, 72, 13}, "Номинальный", "Номинальный ток нагрузки");
    row("Label3", "QLabel", "LoadCurrent", {16, 64, 73, 13}, "Минимальный", "Минимальный ток нагрузки");
    row("NomCurrent", "QLineEdit", "LoadCurrent", {112, 24, 97, 21}, "10", "1 - 100 А");
    row("MinCurrent", "QLineEdit", "LoadCurrent", {112, 64, 97, 21}, "1", "0,1 - 100 А");
    row("LoadVoltage", "QLineEdit", "Panel1", {456, 168, 57, 21}, "5", "3 - 300 В");
    row("PulseCoef", "QLineEdit", "Panel1", {456, 200, 57, 21}, Dec("0,1"), "не менее 0,1 %");
    row("GoButton", "QPushButton", "Panel1", {160, 304, 97, 25}, "Расчет", "Расчет фильтра");
    row("ExitButton", "QPushButton", "Panel1", {280, 304, 97, 25}, "Выход", "Выход из программы");
    row("Gamma", "QLineEdit", "Panel1", {456, 232, 57, 21}, Dec("0,4"),
        QStringLiteral("больше 0 и меньше 1/m = %1 (m = 2, число пульсаций)").arg(Dec("0,5")));
    row("OverHeat", "QLineEdit", "Panel1", {456, 264, 57, 21}, "50", "20 - 100 градусов");
    row("DesignMode", "QComboBox", "Panel1", {16, 278, 157, 22}, "Расчет по методике",
        "По методике; проверенный: только конструкции, прошедшие проверку; оптимальный: самый легкий фильтр из "
        "деталей каталогов, прошедший проверку");
    row("AcceptNoData", "QCheckBox", "Panel1", {176, 281, 201, 17}, "Принимать проверки без данных",
        "Проверенный и оптимальный расчеты принимают детали, для проверки которых в каталогах нет данных", false);
    row("CheckSummary", "QLabel", "Panel1", {16, 340, 505, 13}, "");
  }
  void Controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    Windows w;
    QWidget* c = Find(w.form, name.toLatin1().constData());
    QCOMPARE(QString::fromLatin1(c->metaObject()->className()), kind);
    QCOMPARE(c->parentWidget()->objectName(), parent);
    // A caption wider than its designed control runs on to the right (the
    // free room it takes is checked below); the place never moves.
    const bool caption = qobject_cast<QLabel*>(c) && !TextOf(c).isEmpty();
    if (caption || qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c)) {
      QCOMPARE(c->pos(), geometry.topLeft());
      QCOMPARE(c->height(), geometry.height());
      QVERIFY(c->width() >= geometry.width());
    } else {
      QCOMPARE(c->geometry(), geometry);
    }
    QCOMPARE(TextOf(c), text);
    QCOMPARE(c->toolTip(), hint);
    QCOMPARE(c->isEnabled(), enabled);
  }

  void StartState() {
    // The ru_RU run of these tests reads and writes numbers with the comma.
    if (qEnvironmentVariable("LC_ALL").startsWith(QStringLiteral("ru_RU")))
      QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral(","));
    Windows w;
    QVERIFY(Find<QRadioButton>(w.form, "RadioButton2")->isChecked());
    QVERIFY(Find<QRadioButton>(w.form, "RadioButton4")->isChecked());
    QVERIFY(!Find<QRadioButton>(w.form, "RadioButton1")->isChecked());
    QVERIFY(!Find<QLabel>(w.form, "Scheme")->pixmap().isNull());
    // Drawn for the screen's scale (the run at 150 % checks the sharp one).
    const QLabel* scheme = Find<QLabel>(w.form, "Scheme");
    QCOMPARE(scheme->pixmap().devicePixelRatio(), scheme->devicePixelRatioF());
    QCOMPARE(scheme->pixmap().deviceIndependentSize().toSize(), QSize(99, 84));
    QCOMPARE(scheme->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             SchemeImage(scheme->devicePixelRatioF()));
    QVERIFY(Find<QPushButton>(w.form, "GoButton")->font().bold());
    for (const char* name : {"GoButton", "ExitButton"}) {
      auto* b = Find<QPushButton>(w.form, name);
      QVERIFY(!b->isDefault());
      QVERIFY(!b->autoDefault());
      QVERIFY(!b->icon().isNull());
    }
    // Every label leads to its field; the scheme stays under the bevel.
    const std::pair<const char*, const char*> buddies[] = {
        {"Label1", "ConvFreq"},  {"Label2", "NomCurrent"}, {"Label3", "MinCurrent"}, {"Label4", "LoadVoltage"},
        {"Label5", "PulseCoef"}, {"Label6", "Gamma"},      {"Label7", "OverHeat"}};
    for (auto [label, field] : buddies) QCOMPARE(Find<QLabel>(w.form, label)->buddy(), Find(w.form, field));
    QWidget* panel = Find(w.form, "Panel1");
    QCOMPARE(panel->childAt(450, 60), Find(w.form, "FilterBevel"));
  }

  // In the window's font every caption is whole, every control lies inside
  // its group box's frame, and no widened caption runs into its neighbour.
  void CaptionsAreWhole() {
    Windows w;
    QCOMPARE(w.form.font().pixelSize(), 11);
    QCOMPARE(test::ClippedCaptions(w.form), QStringList());
    QCOMPARE(test::OutsideTheirFrames(w.form), QStringList());
    // The bevel lies over the picture by design.
    QCOMPARE(test::OverlappingSiblings(*Find(w.form, "Panel1"), {"Scheme+FilterBevel"}), QStringList());
    for (QGroupBox* g : w.form.findChildren<QGroupBox*>()) {
      QCOMPARE(test::OverlappingSiblings(*g), QStringList());
      QVERIFY2(g->minimumSizeHint().width() <= g->width(), qPrintable(g->objectName()));
    }
  }

  // The first control of each box sits under its caption, not on the frame's
  // top line, and the bevel's top lines up with the frames' within a few
  // pixels.
  void FramesAroundTheirControls() {
    Windows w;
    for (const char* name : {"ConverterType", "RectifierPulse", "LoadCurrent"}) {
      auto* box = Find<QGroupBox>(w.form, name);
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QStyle* style = box->style();
      const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
      const QRect caption = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
      QVERIFY2(caption.top() < frame.top() && frame.top() < caption.bottom(), name);
      if (box->y() == 24) QVERIFY2(qAbs(box->y() + frame.top() - Find(w.form, "FilterBevel")->y()) <= 3, name);
      QCOMPARE(box->contentsRect(),
               style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box));
    }
  }

  // The glyphs come drawn for the screen's scale, not enlarged from 16 x 16.
  void GlyphsForEachScale() {
    Windows w;
    const QIcon icon = Find<QPushButton>(w.form, "GoButton")->icon();
    for (qreal ratio : kGlyphRatios) {
      const QImage shown = icon.pixmap(QSize(16, 16), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
      const QImage drawn = CalculatorGlyph(ratio).toImage().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(shown.size(), drawn.size());
      QVERIFY2(shown == drawn, qPrintable(QString::number(ratio)));
    }
  }

  // A focused button takes Space, Return and the keypad's Enter alike, and a
  // disabled or unfocused one none of them.
  void KeysPressAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  }
  void KeysPressAFocusedButton() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Windows w;
    w.form.show();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    auto* go = Find<QPushButton>(w.form, "GoButton");
    go->setFocus(Qt::TabFocusReason);
    QTest::keyClick(go, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(w.results.isVisible());
    QCOMPARE(w.results.ResultMemo()->toPlainText().count(QStringLiteral("Исходные данные:")), 1);
    QVERIFY(!go->isDefault());

    auto* exit = Find<QPushButton>(w.form, "ExitButton");
    exit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(exit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!w.form.isVisible());
  }
  void EnterWithAModifierOrOnADisabledButtonPressesNothing() {
    Windows w;
    w.form.show();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    auto* go = Find<QPushButton>(w.form, "GoButton");
    go->setFocus(Qt::TabFocusReason);
    QTest::keyClick(go, Qt::Key_Return, Qt::ControlModifier);
    go->setEnabled(false);
    QTest::keyClick(go, Qt::Key_Return);
    QTest::qWait(300);  // past the pressed look of a click that should not come
    QCOMPARE(w.catalogs.opens, 0);
  }

  void TabOrder() {
    Windows w;
    w.form.show();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    // Only the checked radio button of a group is a stop; disabled controls are skipped.
    Find(w.form, "RadioButton2")->setFocus(Qt::TabFocusReason);
    // The box that qualifies "Расчет" comes before it; the catalogues' button
    // beside "Выход" is a stop too.
    const char* expected[] = {"RadioButton4", "ConvFreq",      "NomCurrent", "MinCurrent", "LoadVoltage",
                              "PulseCoef",    "Gamma",         "OverHeat",   "DesignMode",    "GoButton",
                              "ExitButton",   "CatalogButton", "RadioButton2"};
    for (const char* name : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
  }

  void AltCheMovesFocusToFrequency() {
    Windows w;
    w.form.show();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    Find(w.form, "OverHeat")->setFocus();
    QTest::sendKeyEvent(QTest::Click, &w.form, static_cast<Qt::Key>(0x0427), QStringLiteral("ч"), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Find(w.form, "ConvFreq"));
  }

  void EnterAndEscPressNothing() {
    Windows w;
    w.form.show();
    QApplication::setActiveWindow(&w.form);
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    // Also after a button has had the focus and taken Enter: it did not
    // become the window's default on the way.
    Find(w.form, "ExitButton")->setFocus(Qt::TabFocusReason);
    for (const char* field :
         {"ConvFreq", "NomCurrent", "MinCurrent", "LoadVoltage", "PulseCoef", "Gamma", "OverHeat"}) {
      Find(w.form, field)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    QTest::qWait(300);
    QVERIFY(w.form.isVisible());
    QCOMPARE(w.catalogs.opens, 0);
    QVERIFY(w.boxes.texts.isEmpty());
  }

  void ModeRules() {
    Windows w;
    auto radio = [&](const char* n) { return Find<QRadioButton>(w.form, n); };
    auto state = [&] {
      QString s;
      for (const char* n : {"RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6"})
        s += radio(n)->isChecked() ? u'*' : (radio(n)->isEnabled() ? u'o' : u'-');
      s += Find(w.form, "Gamma")->isEnabled() && Find(w.form, "Label6")->isEnabled() ? " gamma" : " no-gamma";
      if (!Find(w.form, "ConvFreq")->isEnabled() || !Find(w.form, "Label1")->isEnabled()) s += " no-frequency";
      return s;
    };
    QCOMPARE(state(), QStringLiteral("o*-- gamma"));
    radio("RadioButton1")->click();  // mains: 3 and 6 open, the pulse count stays
    QCOMPARE(state(), QStringLiteral("o*oo no-gamma"));
    radio("RadioButton6")->click();
    QCOMPARE(state(), QStringLiteral("ooo* no-gamma"));
    radio("RadioButton2")->click();  // converter: 6 falls back to 2
    QCOMPARE(state(), QStringLiteral("o*-- gamma"));
    radio("RadioButton1")->click();
    radio("RadioButton5")->click();
    radio("RadioButton2")->click();  // and 3 likewise
    QCOMPARE(state(), QStringLiteral("o*-- gamma"));
    radio("RadioButton1")->click();
    radio("RadioButton3")->click();
    radio("RadioButton2")->click();  // a checked 1 stays
    QCOMPARE(state(), QStringLiteral("*o-- gamma"));
    // Clicking the button that is already checked runs no handler.
    Find(w.form, "Gamma")->setEnabled(false);
    radio("RadioButton2")->click();
    QVERIFY(!Find(w.form, "Gamma")->isEnabled());
  }

  void BrokenRulesShowTheirBoxesInOrderAndTouchNoCatalogue() {
    Windows w;
    SetText(w.form, "LoadVoltage", "500");
    SetText(w.form, "PulseCoef", Dec("0,05"));
    SetText(w.form, "OverHeat", "10");
    SetText(w.form, "ConvFreq", "200");
    Find<QPushButton>(w.form, "GoButton")->click();
    QCOMPARE(w.boxes.texts, (QStringList{
                                "Напряжение на нагрузке 500В не соответствует разрешенному диапазону ",
                                "Коэффициент пульсаций слишким мал",
                                "Перегрев не соответствует разрешенному диапазону ",
                                "Мощность нагрузки не соответствует разрешенному диапазону ",
                                "Частота преобразования не соответствует разрешенному диапазону ",
                            }));
    QCOMPARE(w.catalogs.opens, 0);
    QVERIFY(!w.results.isVisible());
    QVERIFY(MemoText(w).isEmpty());
  }

  // Beyond the method's rules, and only once they pass: the program's own.
  void MinimalCurrentAboveNominalIsAnInputError() {
    Windows w;
    SetText(w.form, "NomCurrent", "10");
    SetText(w.form, "MinCurrent", "20");
    Find<QPushButton>(w.form, "GoButton")->click();
    QCOMPARE(w.boxes.texts, QStringList{QStringLiteral("Минимальный ток нагрузки больше номинального")});
    QCOMPARE(w.catalogs.opens, 0);
    QVERIFY(!w.results.isVisible());
  }

  void PressesAppendReportsAndShowTheResults() {
    Windows w;
    w.form.show();
    const std::vector<std::string> report = ExpectedReport(StartEntries());
    QVERIFY(report.size() >= 19 && report.size() <= 21);
    QCOMPARE(report.front(), std::string("Исходные данные:"));

    auto* go = Find<QPushButton>(w.form, "GoButton");
    go->click();
    QVERIFY(w.boxes.texts.isEmpty());
    QVERIFY(w.results.isVisible());
    QCOMPARE(MemoText(w), QString::fromStdString(JoinLines(report)));

    // Hidden by its "Выход", shown again with both reports one below the other.
    Find<QPushButton>(w.results, "ExitButton")->click();
    QVERIFY(!w.results.isVisible());
    go->click();
    QVERIFY(w.results.isVisible());
    QCOMPARE(MemoText(w), QString::fromStdString(JoinLines(report) + JoinLines(report)));
    QVERIFY(w.form.isVisible());
  }

  void MainsModeReport() {
    Windows w;
    Find<QRadioButton>(w.form, "RadioButton1")->click();
    Find<QPushButton>(w.form, "GoButton")->click();
    EntryValues mains = StartEntries();
    mains.mains = true;
    QVERIFY(w.boxes.texts.isEmpty());
    QCOMPARE(MemoText(w), QString::fromStdString(JoinLines(ExpectedReport(mains))));
    QVERIFY(MemoText(w).contains(QStringLiteral(", сталь 3422\n")));
  }

  void AReportGoesOnALineOfItsOwn() {
    Windows w;
    w.results.ResultMemo()->setPlainText(QStringLiteral("заметка"));
    Find<QPushButton>(w.form, "GoButton")->click();
    QVERIFY(MemoText(w).startsWith(QStringLiteral("заметка\nИсходные данные:\n")));
  }

  void NothingFoundLeavesTheResultsAsTheyWere() {
    Windows w;
    auto* go = Find<QPushButton>(w.form, "GoButton");
    go->click();
    const QString before = MemoText(w);
    QVERIFY(w.results.isVisible());

    w.catalogs.cap_table = CatalogTable{w.catalogs.cap_table.columns, 0};
    for (CatalogColumn& c : w.catalogs.cap_table.columns) c.numbers.clear(), c.valid.clear(), c.texts.clear();
    go->click();
    QCOMPARE(w.boxes.texts,
             QStringList{QStringLiteral("Не удается рассчитать фильтр на элементах из имеющейся базы данных")});
    QVERIFY(w.results.isVisible());
    QCOMPARE(MemoText(w), before);

    // Also when it was hidden.
    w.results.close();
    go->click();
    QVERIFY(!w.results.isVisible());
    QCOMPARE(MemoText(w), before);
  }

  void ErrorsEndThePressAndTheProgramGoesOn() {
    Windows w;
    auto* go = Find<QPushButton>(w.form, "GoButton");
    SetText(w.form, "NomCurrent", "десять");
    go->click();
    QCOMPARE(w.boxes.texts, QStringList{QStringLiteral("'десять' is not a valid floating point value")});

    // A catalogue that lacks a field fails in the run; the catalogues are closed again.
    SetText(w.form, "NomCurrent", "10");
    const CatalogTable wires = w.catalogs.wires_table;
    w.catalogs.wires_table.columns.erase(w.catalogs.wires_table.columns.begin() + 2);  // Iso_Diam
    go->click();
    QCOMPARE(w.boxes.texts.size(), 2);
    QCOMPARE(w.boxes.texts[1], QStringLiteral("Wires: Field 'Iso_Diam' not found"));
    QVERIFY(!w.catalogs.wires.Active() && !w.catalogs.f_core.Active() && !w.catalogs.cap.Active());
    QVERIFY(!w.results.isVisible());

    w.catalogs.wires_table = wires;
    go->click();
    QCOMPARE(w.boxes.texts.size(), 2);
    QVERIFY(w.results.isVisible());
  }

  // The report as the engine writes it, and after it, as the save dialog
  // offers at first, the press's check table as lcfilter-calc --check prints it.
  void SavedReportBytes() {
    Windows w;
    Find<QPushButton>(w.form, "GoButton")->click();
    test::QtTempDir dir;
    const QString path = dir.filePath(QStringLiteral("filter.txt"));
    w.results.askSaveFileName = [&](const QString&, bool&) { return path; };
    Find<QPushButton>(w.results, "SaveButton")->click();
    QVERIFY(w.boxes.texts.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::vector<check::Check> checks;
    const std::string report = JoinLines(ExpectedReport(StartEntries(), &checks));
    QCOMPARE(bytes.toStdString(), EncodeForSaving(report + JoinLines(check::CheckTableLines(checks))));
    QVERIFY(bytes.startsWith("\xC8\xF1\xF5\xEE\xE4\xED\xFB\xE5 \xE4\xE0\xED\xED\xFB\xE5:\r\n"));  // "Исходные данные:"
    QVERIFY(bytes.contains("\xE3\r\n\r\n\xCF\xF0\xEE\xE2\xE5\xF0\xEA\xE0"));  // "г", the empty line, "Проверка"
  }

  void CheckSummaryWords_data() {
    QTest::addColumn<QString>("statuses");  // o ok, w warn, f fail, n no data
    QTest::addColumn<QString>("line");
    QTest::newRow("all pass") << "ooo"
                              << "Проверка: все 3 пройдены";
    QTest::newRow("fails and warnings") << "fofwo"
                                        << "Проверка: отказов 2, предупреждений 1 из 5";
    QTest::newRow("warning only") << "owoo"
                                  << "Проверка: отказов 0, предупреждений 1 из 4";
    QTest::newRow("no data is not a pass, and is named") << "ono"
                                                         << "Проверка: отказов 0, предупреждений 0 из 3; нет "
                                                            "данных: Пульсации на нагрузке";
    QTest::newRow("no checks") << ""
                               << "Проверка: нет данных";
  }
  void CheckSummaryWords() {
    QFETCH(QString, statuses);
    QFETCH(QString, line);
    std::vector<check::Check> checks;
    for (QChar c : statuses) {
      check::Check one;
      one.id = "ripple";
      one.status = c == u'f'   ? check::Status::Fail
                   : c == u'w' ? check::Status::Warn
                   : c == u'n' ? check::Status::NoData
                               : check::Status::Ok;
      checks.push_back(one);
    }
    QCOMPARE(CheckSummaryText(checks), line);
  }

  // The line under the controls and the table of the results window speak of
  // the same checks, those of the design the last press made.
  void PressShowsTheChecks() {
    Windows w;
    auto* summary = Find<QLabel>(w.form, "CheckSummary");
    auto* go = Find<QPushButton>(w.form, "GoButton");
    QTableWidget* table = w.results.CheckTable();
    QVERIFY(summary->text().isEmpty());
    auto shows = [&](const std::vector<check::Check>& checks) {
      // The label holds what its width can of the line, the hint all of it.
      QCOMPARE(summary->toolTip(), CheckSummaryText(checks));
      QCOMPARE(summary->text(),
               summary->fontMetrics().elidedText(CheckSummaryText(checks), Qt::ElideRight, summary->width()));
      QVERIFY2(QFontMetrics(summary->font()).horizontalAdvance(summary->text()) <= summary->width(),
               qPrintable(summary->text()));
      QCOMPARE(table->rowCount(), static_cast<int>(checks.size()));
      int fails = 0, warns = 0;
      for (int row = 0; row < table->rowCount(); ++row) {
        const QString status = table->item(row, 3)->text();
        QCOMPARE(status, QString::fromUtf8(check::StatusText(checks[static_cast<size_t>(row)].status)));
        fails += status == QStringLiteral("отказ");
        warns += status == QStringLiteral("внимание");
      }
      const QString counts = QStringLiteral("Проверка: отказов %1, предупреждений %2").arg(fails).arg(warns);
      QVERIFY2(summary->text().startsWith(counts), qPrintable(summary->text() + " vs " + counts));
    };

    // The converter's design warns; the mains design fails some checks.
    std::vector<check::Check> converter, mains;
    ExpectedReport(StartEntries(), &converter);
    EntryValues mains_entries = StartEntries();
    mains_entries.mains = true;
    ExpectedReport(mains_entries, &mains);
    QVERIFY(check::CountStatus(converter, check::Status::Warn) > 0);
    QVERIFY(check::CountStatus(mains, check::Status::Fail) > 0);

    go->click();
    QVERIFY(w.boxes.texts.isEmpty());
    shows(converter);
    // Every check is in sight at the window's start size, unless the screen
    // is too low for that window (1080 lines at 150 %): the report comes first.
    QVERIFY(QTest::qWaitForWindowExposed(&w.results));
    if (w.results.height() < ClientRoom(AvailableArea(w.results), kFrameAllowance).height())
      QCOMPARE(table->verticalScrollBar()->maximum(), 0);

    Find<QRadioButton>(w.form, "RadioButton1")->click();
    go->click();
    shows(mains);

    // A press that finds nothing leaves the table of the last design but
    // takes the line away.
    w.catalogs.cap_table = CatalogTable{w.catalogs.cap_table.columns, 0};
    for (CatalogColumn& c : w.catalogs.cap_table.columns) c.numbers.clear(), c.valid.clear(), c.texts.clear();
    go->click();
    QCOMPARE(w.boxes.texts.size(), 1);
    QVERIFY(summary->text().isEmpty());
    QCOMPARE(table->rowCount(), static_cast<int>(mains.size()));
  }

  // The design mode's choice sets the designer's mode for the presses that
  // follow: the method's design, the checked one, the optimal one.
  void DesignModeChoice() {
    Windows w;
    auto* mode = Find<QComboBox>(w.form, "DesignMode");
    auto* go = Find<QPushButton>(w.form, "GoButton");
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->currentIndex(), 0);
    QVERIFY(!w.form.Designer().CheckedMode());
    QVERIFY(!w.form.Designer().OptimalMode());
    go->click();
    const QString plain_last = LastNonEmptyLine(MemoText(w));

    auto* accept = Find<QCheckBox>(w.form, "AcceptNoData");
    QVERIFY(!accept->isEnabled());
    mode->setCurrentIndex(1);
    QCOMPARE(mode->currentText(), QStringLiteral("Проверенный расчет"));
    QVERIFY(w.form.Designer().CheckedMode());
    QVERIFY(!w.form.Designer().OptimalMode());
    QVERIFY(accept->isEnabled());
    // These catalogues hold none of the data some checks need: what cannot be
    // checked does not pass, and the box names the check, until accepted.
    go->click();
    QCOMPARE(w.boxes.texts.size(), 1);
    QVERIFY2(w.boxes.texts[0].contains(QStringLiteral("нет данных")), qPrintable(w.boxes.texts[0]));
    w.boxes.texts.clear();
    accept->click();
    QVERIFY(w.form.Designer().AcceptsNoData());
    go->click();
    QVERIFY2(w.boxes.texts.isEmpty(), qPrintable(w.boxes.texts.join(u'\n')));
    QVERIFY(MemoText(w).contains(QStringLiteral("Не проверено за отсутствием данных: ")));
    const QString checked_last = LastNonEmptyLine(MemoText(w));
    QVERIFY(checked_last != plain_last);
    QVERIFY(Find<QLabel>(w.form, "CheckSummary")->text().startsWith(QStringLiteral("Проверка: отказов 0,")));

    // A mains design of these parts cannot pass every check: the box names
    // the check, as the designer words it, and the results stay as they were.
    const QString before = MemoText(w);
    Find<QRadioButton>(w.form, "RadioButton1")->click();
    go->click();
    QCOMPARE(w.boxes.texts, QStringList{QString::fromStdString(w.form.Designer().NoDesignMessage())});
    QVERIFY(w.boxes.texts[0] != QString::fromUtf8(kNoDesignMessage));
    QCOMPARE(MemoText(w), before);
    QVERIFY(Find<QLabel>(w.form, "CheckSummary")->text().isEmpty());

    // The optimal design: its own line in the results, beside the verdict.
    Find<QRadioButton>(w.form, "RadioButton2")->click();
    mode->setCurrentIndex(2);
    QCOMPARE(mode->currentText(), QStringLiteral("Оптимальный расчет"));
    QVERIFY(w.form.Designer().OptimalMode());
    QVERIFY(!w.form.Designer().CheckedMode());
    QVERIFY(accept->isEnabled());
    w.boxes.texts.clear();
    go->click();
    QVERIFY2(w.boxes.texts.isEmpty(), qPrintable(w.boxes.texts.join(u'\n')));
    const QString memo = MemoText(w);
    const QString optimal_line = QStringLiteral(
        "Оптимальный расчет: самый легкий фильтр из деталей каталогов, ни одна проверка конструкции не дала отказа");
    QVERIFY2(memo.mid(memo.lastIndexOf(QStringLiteral("Исходные данные:"))).contains(optimal_line), qPrintable(memo));
    QVERIFY(Find<QLabel>(w.form, "CheckSummary")->text().startsWith(QStringLiteral("Проверка: отказов 0,")));
    QVERIFY(!w.results.ShownDesign()->optimal.front.empty());

    mode->setCurrentIndex(0);
    QVERIFY(!w.form.Designer().CheckedMode());
    QVERIFY(!w.form.Designer().OptimalMode());
    QVERIFY(!accept->isEnabled());
    w.boxes.texts.clear();
    go->click();
    QVERIFY(w.boxes.texts.isEmpty());
    QCOMPARE(LastNonEmptyLine(MemoText(w)), plain_last);
  }

  // The real box, dismissed by its one button as soon as it shows.
  void ErrorBox() {
    QString seen;
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(box->windowTitle(), box->text())
                 .arg(box->icon() == QMessageBox::Critical)
                 .arg(box->buttons().size())
                 .arg(box->isModal());
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(QStringLiteral("Коэффициент пульсаций слишким мал"));
    QCOMPARE(seen, QStringLiteral("Error|Коэффициент пульсаций слишким мал|1|1|1"));
  }

  void ClosingTheMainWindowEndsTheProgram() {
    Windows w;
    w.form.show();
    Find<QPushButton>(w.form, "GoButton")->click();
    QVERIFY(w.results.isVisible());
    // The event loop ends when "Выход" closes the main window, though the
    // results window stays open.
    bool results_open = false;
    QTimer::singleShot(0, &w.form, [&] {
      Find<QPushButton>(w.form, "ExitButton")->click();
      results_open = w.results.isVisible();
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(results_open);
    QVERIFY(!w.form.isVisible());
  }

  // The error box and the hints speak in the windows' font, not the
  // desktop's larger one. Last: it sets the font of the whole application.
  void OneFontThroughout() {
    UseWindowFontThroughout();
    const QFont font = WindowFont();
    auto same = [&](const QFont& f) { return f.family() == font.family() && f.pixelSize() == font.pixelSize(); };
    QVERIFY(same(QToolTip::font()));
    QVERIFY(same(QApplication::font()));
    QString seen;
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = same(box->font()) ? QStringLiteral("same") : box->font().toString();
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(QStringLiteral("Коэффициент пульсаций слишким мал"));
    QCOMPARE(seen, QStringLiteral("same"));
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::MainFormTest)
#include "main_form_test.moc"
