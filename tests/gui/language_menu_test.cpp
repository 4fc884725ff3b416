// The desktop in its two languages: the windows made after a choice speak it,
// Qt's own dialogs too, and the main window's context menu remembers it.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "gui/windows/entry_memory.h"
#include "gui/windows/language_menu.h"
#include "gui_test_support.h"
#include "locale/language.h"

namespace lcf {
namespace {

const std::string kTranslations = LCF_TRANSLATIONS "/";

QString Press(test::Windows& w) {
  w.form.findChild<QPushButton*>(QStringLiteral("GoButton"))->click();
  return w.results.ResultMemo()->toPlainText();
}

}  // namespace

class LanguageMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The remembered language goes to a folder of the test's own.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  }
  void cleanup() { QVERIFY(ApplyLanguage(Language::Russian, kTranslations)); }

  void englishWindowsReportAndChecks() {
    QVERIFY(ApplyLanguage(Language::English, kTranslations));
    test::Windows w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("LC filter design"));
    QCOMPARE(w.form.findChild<QPushButton*>(QStringLiteral("GoButton"))->text(), QStringLiteral("Design"));
    // The start-up entries are written with the point, and design.
    const QString report = Press(w);
    QVERIFY2(report.startsWith(QStringLiteral("Input data:\n Ripple frequency - ")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("\nFilter mass - ")));
    QVERIFY(w.boxes.texts.isEmpty());
    QCOMPARE(w.results.windowTitle(), QStringLiteral("Design results"));
    QCOMPARE(w.results.CheckTable()->horizontalHeaderItem(0)->text(), QStringLiteral("Check"));
    QCOMPARE(w.results.CheckTable()->item(0, 0)->text(), QStringLiteral("Load currents (Imin ≤ Inom)"));
    // The English captions fit the designed places as the Russian ones do.
    QCOMPARE(test::ClippedCaptions(w.form), QStringList());
  }

  void russianAgainAfterEnglish() {
    QVERIFY(ApplyLanguage(Language::English, kTranslations));
    QVERIFY(ApplyLanguage(Language::Russian, kTranslations));
    test::Windows w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Расчет LC-фильтра"));
    QVERIFY(Press(w).startsWith(QStringLiteral("Исходные данные:\n")));
    QCOMPARE(w.results.CheckTable()->item(0, 0)->text(), QStringLiteral("Токи нагрузки (Iмин ≤ Iном)"));
  }

  void missingTranslationChangesNothing() {
    QVERIFY(!ApplyLanguage(Language::English, "/nonexistent/"));
    QCOMPARE(i18n::CurrentLanguage(), Language::Russian);
    test::Windows w;
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Расчет LC-фильтра"));
  }

  void qtDialogsSpeakTheChosenLanguage() {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
      QSKIP("Qt's own translations (qt6-translations-l10n) are not installed");
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Folder"), QStringLiteral("Папка"));
    QVERIFY(ApplyLanguage(Language::English, kTranslations));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Folder"), QStringLiteral("Folder"));
  }

  // The windows made anew in another language keep what the user entered,
  // the mode and its fields included; the numbers take the new separator.
  void entriesSurviveTheChange() {
    EntryMemory memory;
    {
      test::Windows w;
      w.form.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
      w.form.findChild<QLineEdit*>(QStringLiteral("Gamma"))->setText(QStringLiteral("0,25"));
      w.form.findChild<QComboBox*>(QStringLiteral("DesignMode"))->setCurrentIndex(2);
      w.form.findChild<QCheckBox*>(QStringLiteral("AcceptNoData"))->click();
      memory = RememberEntries(w.form, u',');
    }
    QVERIFY(ApplyLanguage(Language::English, kTranslations));
    test::Windows w;
    RestoreEntries(w.form, memory, u'.');
    QVERIFY(w.form.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked());
    auto* gamma = w.form.findChild<QLineEdit*>(QStringLiteral("Gamma"));
    QVERIFY(gamma->isEnabled());
    QCOMPARE(gamma->text(), QStringLiteral("0.25"));
    // The design mode, and the box it enables.
    QCOMPARE(w.form.findChild<QComboBox*>(QStringLiteral("DesignMode"))->currentIndex(), 2);
    QVERIFY(w.form.Designer().OptimalMode());
    QVERIFY(w.form.findChild<QCheckBox*>(QStringLiteral("AcceptNoData"))->isChecked());
    QVERIFY(w.form.Designer().AcceptsNoData());
  }

  void contextMenuRemembersTheChoice() {
    test::Windows w;
    int changes = 0;
    Language chosen = Language::Russian;
    AddLanguageMenu(w.form, [&](Language language) { ++changes, chosen = language; });
    QCOMPARE(w.form.contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* russian = w.form.findChild<QAction*>(QStringLiteral("Language_ru"));
    auto* english = w.form.findChild<QAction*>(QStringLiteral("Language_en"));
    QVERIFY(russian && english);
    QVERIFY(russian->isChecked());
    QCOMPARE(english->text(), QStringLiteral("English"));
    russian->trigger();  // the language in use: nothing to do
    QCOMPARE(changes, 0);
    english->trigger();
    QCOMPARE(changes, 1);
    QCOMPARE(chosen, Language::English);
    QCOMPARE(StoredLanguage(), Language::English);
    StoreLanguage(Language::Russian);
    QCOMPARE(StoredLanguage(), Language::Russian);
  }

 private:
  test::QtTempDir config_;
};

}  // namespace lcf

QTEST_MAIN(lcf::LanguageMenuTest)
#include "language_menu_test.moc"
