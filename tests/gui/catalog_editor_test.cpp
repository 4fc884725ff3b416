// The catalogue editor over a copy of the shipped catalogues: edits that the
// next design uses, saves that leave the old files whole when they fail, and
// messages that name the row and the field.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <map>

#include "catalog/paradox/catalog_files.h"
#include "catalog/rules/catalog_rules.h"
#include "design/filter_designer.h"
#include "gui/windows/catalog_editor.h"
#include "gui/widgets/catalog_table_model.h"
#include "gui/windows/error_box.h"
#include "gui_test_support.h"

namespace lcf {
namespace {

constexpr size_t kWires = 2, kCap = 3;
const char* const kFiles[] = {"S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db"};

// A folder with a copy of the four shipped tables.
struct CatalogCopy {
  test::QtTempDir dir;
  CatalogCopy() {
    for (const char* file : kFiles)
      if (!QFile::copy(QStringLiteral(LCF_BUILT_CATALOGS "/") + file, dir.filePath(file)))
        qFatal("cannot copy %s", file);
  }
  std::string Folder() const { return dir.path().toStdString() + '/'; }
  std::map<QString, QByteArray> Bytes() const {
    std::map<QString, QByteArray> bytes;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
      QFile file(dir.filePath(name));
      file.open(QIODevice::ReadOnly);
      bytes[name] = file.readAll();
    }
    return bytes;
  }
};

// The design of the main window's start-up entries from the catalogues of
// `folder`, read the way a press reads them.
ChosenParts DesignedParts(ProgramCatalogs& catalogs, const std::string& folder) {
  EntryValues entries;
  entries.separator = '.';
  entries.gamma = "0.4";
  entries.pulse_coef = "0.1";
  CollectingErrorSink errors;
  FilterDesigner designer(entries, errors, catalogs.refs());
  designer.SetCatalogFolder(folder);
  const std::optional<lcf::Design> design = designer.CheckInputs() ? designer.Press() : std::nullopt;
  if (!design) qFatal("no design of the shipped catalogues");
  return design->parts;
}

int Column(CatalogEditor& editor, size_t table, const char* field) {
  const int column = editor.Tables().Table(table).FieldIndex(field);
  if (column < 0) qFatal("no field %s", field);
  return column;
}

void Set(CatalogEditor& editor, size_t table, int row, const char* field, const QString& value) {
  CatalogTableModel& model = editor.Model(table);
  if (!model.setData(model.index(row, Column(editor, table, field)), value)) qFatal("edit refused");
}

QString Cell(CatalogEditor& editor, size_t table, int row, const char* field) {
  CatalogTableModel& model = editor.Model(table);
  return model.data(model.index(row, Column(editor, table, field)), Qt::DisplayRole).toString();
}

// Answers every question of the editor with `answer` and counts them.
struct Answers {
  QMessageBox::StandardButton answer;
  QStringList asked;
  void Attach(CatalogEditor& editor) {
    editor.SetAsker([this](const QString& text, QMessageBox::StandardButtons) {
      asked << text;
      return answer;
    });
  }
};

}  // namespace

class CatalogEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // The button of the main window and Ctrl+K open one editor, of the
  // folder a press reads (beside this program: the tables the build made).
  void MainWindowOpensTheEditor() {
    test::Windows w;
    w.form.show();
    auto* button = w.form.findChild<QPushButton*>(QStringLiteral("CatalogButton"));
    QVERIFY(button);
    button->click();
    QList<CatalogEditor*> editors = w.form.findChildren<CatalogEditor*>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.front()->Tables().Folder(), CatalogFolder(ExecutableFolder()));
    QVERIFY(editors.front()->isWindow());
    QTest::keyClick(&w.form, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(w.form.findChildren<CatalogEditor*>().size(), 1);

    // The program ends with the main window: unsaved edits hold it open
    // until the user lets them go.
    CatalogEditor& editor = *editors.front();
    Answers answers{QMessageBox::Cancel, {}};
    answers.Attach(editor);
    editor.Model(kCap).removeRow(0);
    QVERIFY(!w.form.close());
    QCOMPARE(answers.asked.size(), 1);
    answers.answer = QMessageBox::Discard;
    QVERIFY(w.form.close());
  }

  // A capacitor added just before the one the design takes, as good and
  // lighter, is the one the next design takes: no stale copy of the table.
  void EditedCapacitorIsDesignedWith() {
    CatalogCopy copy;
    ProgramCatalogs catalogs;
    const ChosenParts before = DesignedParts(catalogs, copy.Folder());

    CatalogEditor editor(copy.Folder(), nullptr, '.');
    Answers answers{QMessageBox::Cancel, {}};
    answers.Attach(editor);
    int row = 0;
    while (Cell(editor, kCap, row, "Type").toStdString() != before.cap_type ||
           Cell(editor, kCap, row, "Capacity").toDouble() != static_cast<double>(before.cap_capacity) ||
           Cell(editor, kCap, row, "Voltage").toDouble() != static_cast<double>(before.cap_voltage))
      ++row;
    QVERIFY(editor.Model(kCap).insertRow(row));
    Set(editor, kCap, row, "Capacity", Cell(editor, kCap, row + 1, "Capacity"));
    Set(editor, kCap, row, "Voltage", Cell(editor, kCap, row + 1, "Voltage"));
    const double lighter = static_cast<double>(before.cap_mass) / 2;
    Set(editor, kCap, row, "Mass", QString::number(lighter));
    Set(editor, kCap, row, "Type", QStringLiteral("К50-ЛЕГКИЙ"));
    QVERIFY(editor.Model(kCap).Faults().empty());
    QVERIFY(editor.Save());
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(!editor.Tables().Modified());

    const ChosenParts after = DesignedParts(catalogs, copy.Folder());
    QCOMPARE(QString::fromStdString(after.cap_type), QStringLiteral("К50-ЛЕГКИЙ"));
    QCOMPARE(static_cast<double>(after.cap_mass), lighter);
    QCOMPARE(after.cap_capacity, before.cap_capacity);
  }

  // Each value is judged as lcfilter-catalog judges it, and told in the
  // window's language by the table, the row as shown, its part and the field.
  void FaultsNameRowAndField_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << 3 << 1 << "Capacity"
                                  << "abc"
                                  << "Конденсаторы, строка 2 (К73-17), «Емкость, мкФ»: «abc» — не число";
    QTest::newRow("empty") << 3 << 1 << "Voltage"
                           << ""
                           << "Конденсаторы, строка 2 (К73-17), «Напряжение, В»: значение не указано";
    QTest::newRow("not positive") << 3 << 0 << "Mass"
                                  << "-1"
                                  << "Конденсаторы, строка 1 (К73-17), «Масса, г»: -1 — не больше 0 г";
    QTest::newRow("below range") << 0 << 0 << "Size_h"
                                 << "1.5"
                                 << "Сердечники (сталь), строка 1 (ШЛ6х6.5), «Окно h, мм»: 1,5 — не больше 2 мм";
    QTest::newRow("optional above range") << 3 << 0 << "TanDelta"
                                          << "8"
                                          << "Конденсаторы, строка 1 (К73-17), «tgδ»: 8 больше 1";
    QTest::newRow("out of order") << 3 << 2 << "Capacity"
                                  << "0.001"
                                  << "Конденсаторы, строка 3 (К73-17), «Емкость, мкФ»: нарушен порядок: 0,001 меньше, "
                                     "чем 0,0015 в строке выше";
    QTest::newRow("unknown kind") << 3 << 0 << "Kind"
                                  << "paper"
                                  << "«Вид»: «paper» — ни «electrolytic», ни «film»";
    QTest::newRow("wire") << 2 << 4 << "Iso_Diam"
                          << "0.01"
                          << "Провода, строка 5, «Диаметр в изоляции, мм»: 0,01 меньше диаметра жилы";
    QTest::newRow("type not in code page") << 0 << 0 << "TypeSize"
                                           << "Ш中"
                                           << "Сердечники (сталь), строка 1 (Ш中), «Типоразмер»: в тексте есть знак";
  }
  void FaultsNameRowAndField() {
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    // Told with the comma, typed with the point: the point still means it.
    CatalogEditor editor(copy.Folder(), nullptr, ',');
    Answers answers{QMessageBox::Cancel, {}};
    answers.Attach(editor);
    test::RecordedBoxes boxes;
    Set(editor, table, row, field.toLatin1().constData(), value);

    const auto& faults = editor.Model(table).Faults();
    QVERIFY(!faults.empty());
    const QString told = QString::fromStdString(faults.front().message);
    QVERIFY2(told.contains(message), qPrintable(told));
    // No English words left from the tool's own wording.
    QVERIFY2(!told.contains(QRegularExpression(QStringLiteral("[a-z]{2,} [a-z]{2,}"))), qPrintable(told));
    QCOMPARE(faults.front().row, row);
    QCOMPARE(faults.front().field, Column(editor, table, field.toLatin1().constData()));
    // The cell says so too.
    const QModelIndex cell = editor.Model(table).index(row, faults.front().field);
    QVERIFY(editor.Model(table).data(cell, Qt::ToolTipRole).toString().contains(message));

    // An out-of-order row is offered a sort first; declined, nothing is saved.
    QVERIFY(!editor.Save());
    QVERIFY(boxes.texts.size() + answers.asked.size() == 1);
    if (!boxes.texts.isEmpty()) QVERIFY2(boxes.texts.front().contains(message), qPrintable(boxes.texts.front()));
    QVERIFY(copy.Bytes() == old_bytes);
    QVERIFY(editor.Tables().Modified());
  }

  // The tables judged together (a wire too thick for a core) are told in
  // the window's language too, and stop the save.
  void FaultOfTheTablesTogetherIsTold() {
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    CatalogEditor editor(copy.Folder(), nullptr, ',');
    test::RecordedBoxes boxes;
    Set(editor, kWires, editor.Model(kWires).rowCount() - 1, "Iso_Diam", QStringLiteral("45"));
    QVERIFY(editor.Model(kWires).Faults().empty());
    QVERIFY(!editor.Save());
    QCOMPARE(boxes.texts.size(), 1);
    const QString told = boxes.texts.front();
    QVERIFY2(told.contains(QStringLiteral("Сердечники (сталь): строка 1 (ШЛ6х6.5): «Окно h, мм» 15 мм не вмещает")),
             qPrintable(told));
    QVERIFY2(!told.contains(QRegularExpression(QStringLiteral("[a-z]{2,} [a-z]{2,}"))), qPrintable(told));
    QVERIFY(copy.Bytes() == old_bytes);
  }

  // Every column is titled as people say it, with its unit, and hinted with
  // what it is and the values the rules take, numbers with the user's
  // separator; the field's own name stays in the hint for the CSV form.
  void ColumnsAreTitledAndHinted_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::newRow("core mass") << 0 << "Gst"
                               << "Масса, г"
                               << "больше 0, не больше 10 000 000 г";
    QTest::newRow("ferrite saturation") << 1 << "Bsat"
                                        << "Bнас, Тл"
                                        << "от 0,05 до 2,5 Тл";
    QTest::newRow("wire section") << 2 << "Section"
                                  << "Сечение, мм²"
                                  << "от 0,0001 до 2000 мм²";
    QTest::newRow("capacitance") << 3 << "Capacity"
                                 << "Емкость, мкФ"
                                 << "по возрастанию";
    QTest::newRow("kind") << 3 << "Kind"
                          << "Вид"
                          << "electrolytic или film";
  }
  void ColumnsAreTitledAndHinted() {
    QFETCH(int, table);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    CatalogCopy copy;
    CatalogEditor editor(copy.Folder(), nullptr, ',');
    const CatalogTableModel& model = editor.Model(table);
    const int column = Column(editor, table, field.toLatin1().constData());
    QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), title);
    QString shown = model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    QVERIFY2(shown.replace(QChar(0x202F), u' ').contains(hint), qPrintable(shown));
    QVERIFY2(shown.contains(field), qPrintable(shown));
    // No column of any table is left under its raw name or without a hint.
    for (size_t k = 0; k < CatalogTables::kCount; ++k)
      for (int c = 0; c < editor.Model(k).columnCount(); ++c) {
        const std::string& name = editor.Tables().Table(k).csv.header[c];
        QVERIFY2(
            editor.Model(k).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() != QString::fromStdString(name),
            name.c_str());
        QVERIFY(!editor.Model(k).headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
      }
  }

  // The part's name is the first column on the screen, also after the table
  // was replaced; the file keeps its order of fields.
  void NameComesFirst() {
    CatalogCopy copy;
    CatalogEditor editor(copy.Folder());
    for (size_t k : {size_t{0}, size_t{1}, kCap}) {
      const int name = tool::TypeNameField(editor.Tables().Table(k).csv.header);
      QVERIFY(name > 0);
      QCOMPARE(editor.View(k).horizontalHeader()->logicalIndex(0), name);
    }
    const QString csv = copy.dir.filePath(QStringLiteral("cap.csv"));
    editor.ShowTable(kCap);
    editor.ExportCsv(csv);
    editor.ImportCsv(csv);
    const int name = Column(editor, kCap, "Type");
    QCOMPARE(editor.View(kCap).horizontalHeader()->logicalIndex(0), name);
    QCOMPARE(editor.Tables().ExportCsv(kCap).rfind("Capacity,Voltage,Mass,Type,", 0), size_t{0});
  }

  // Under the comma a cell shows "0,26" and "0,5" typed is 0.5 in the file.
  void CommaSeparatorRoundTrip() {
    CatalogCopy copy;
    CatalogEditor editor(copy.Folder(), nullptr, ',');
    QCOMPARE(Cell(editor, kCap, 0, "Mass"), QStringLiteral("0,26"));
    QCOMPARE(Cell(editor, kCap, 0, "Type"), QStringLiteral("К73-17"));
    Set(editor, kCap, 0, "Mass", QStringLiteral("0,5"));
    QCOMPARE(editor.Tables().Table(kCap).csv.rows[0][Column(editor, kCap, "Mass")], std::string("0.5"));
    QCOMPARE(Cell(editor, kCap, 0, "Mass"), QStringLiteral("0,5"));
    QVERIFY(editor.Model(kCap).Faults().empty());
    QVERIFY(editor.Save());
    CatalogTables saved;
    saved.Load(copy.Folder());
    QCOMPARE(saved.Table(kCap).csv.rows[0][Column(editor, kCap, "Mass")], std::string("0.5"));
  }

  // The order rule: a row out of order is sorted into place only with the
  // user's consent; sorting the view by a column changes nothing saved.
  void SearchOrderIsKept() {
    CatalogCopy copy;
    CatalogEditor editor(copy.Folder(), nullptr, '.');
    Answers answers{QMessageBox::Yes, {}};
    answers.Attach(editor);
    // The first wire made thicker than the third and thinner than the fourth.
    const QString third = Cell(editor, kWires, 2, "Section");
    const double between = (third.toDouble() + Cell(editor, kWires, 3, "Section").toDouble()) / 2;
    Set(editor, kWires, 0, "Section", QString::number(between, 'g', 17));
    // Numbers sort as numbers for the look, heaviest wire first.
    QTableView& view = editor.View(kWires);
    view.sortByColumn(Column(editor, kWires, "G1m"), Qt::DescendingOrder);
    const int last = editor.Model(kWires).rowCount() - 1;
    QCOMPARE(view.model()->index(0, 0).data().toString(), Cell(editor, kWires, last, "Section"));
    QVERIFY(!editor.Tables().InSearchOrder(kWires));
    QVERIFY(editor.Save());
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.front().contains(QStringLiteral("«Сечение, мм²»")));

    CatalogTables saved;
    saved.Load(copy.Folder());
    QVERIFY(saved.InSearchOrder(kWires));
    QCOMPARE(QString::fromStdString(saved.Table(kWires).csv.rows[1][Column(editor, kWires, "Section")]), third);
    QCOMPARE(saved.ExportCsv(kWires), editor.Tables().ExportCsv(kWires));
  }

  // A save that fails half-way puts back every table it had replaced and
  // leaves no temporary file behind.
  void FailedSaveLeavesTheOldFiles() {
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    CatalogTables tables;
    tables.Load(copy.Folder());
    tables.Table(kWires).csv.rows.pop_back();
    tables.Table(kWires).modified = true;
    tables.Table(kCap).csv.rows.pop_back();
    tables.Table(kCap).modified = true;
    int commits = 0;
    try {
      tables.Save({}, [&](const std::string& path) {
        if (++commits == 2) throw std::runtime_error("disk full at " + path);
      });
      QFAIL("the save did not fail");
    } catch (const SaveError& e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("Cap.Db: не удается записать: disk full")),
               e.what());
    }
    QCOMPARE(commits, 2);
    QVERIFY(copy.Bytes() == old_bytes);
    QVERIFY(tables.Modified());
  }

  // Only the tables a save writes must be right: a fault in one left as it
  // was (a folder that came that way) stops no other.
  void FaultOfATableLeftAloneStopsNothing() {
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    CatalogTables tables;
    tables.Load(copy.Folder());
    tables.Table(0).csv.rows[0][tables.Table(0).FieldIndex("Gst")] = "-1";
    QCOMPARE(tables.SaveFaults().size(), size_t{0});
    tables.Table(kCap).csv.rows.pop_back();
    tables.Table(kCap).modified = true;
    tables.Save();
    const auto new_bytes = copy.Bytes();
    QVERIFY(new_bytes.at("Cap.Db") != old_bytes.at("Cap.Db"));
    QVERIFY(new_bytes.at("S_Core.Db") == old_bytes.at("S_Core.Db"));
    // Saved elsewhere, every table is written, so every fault counts.
    test::QtTempDir other;
    QVERIFY(!tables.SaveFaults(other.path().toStdString()).empty());
  }

  // A table found under another letter case is saved under its own name,
  // not beside it under the usual one, which the program would then read.
  void TableKeepsItsName() {
    CatalogCopy copy;
    QVERIFY(QFile::rename(copy.dir.filePath("Cap.Db"), copy.dir.filePath("CAP.DB")));
    CatalogTables tables;
    tables.Load(copy.Folder());
    QCOMPARE(tables.Table(kCap).file_name, std::string("CAP.DB"));
    tables.Table(kCap).csv.rows.pop_back();
    tables.Table(kCap).modified = true;
    tables.Save();
    const auto bytes = copy.Bytes();
    QCOMPARE(bytes.count("Cap.Db"), size_t{0});
    CatalogTables saved;
    saved.Load(copy.Folder());
    QCOMPARE(saved.Table(kCap).csv.rows.size(), tables.Table(kCap).csv.rows.size());
  }

  // A folder the user may not write: a clear message, the files as they
  // were, the edits still there and offered to another folder.
  void ReadOnlyFolder() {
    if (::geteuid() == 0) QSKIP("root writes any folder");
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    CatalogEditor editor(copy.Folder());
    Answers answers{QMessageBox::Yes, {}};
    answers.Attach(editor);
    test::QtTempDir other;
    editor.SetFolderChooser([&] { return other.path(); });
    Set(editor, kCap, 0, "Mass", QStringLiteral("0.25"));
    ::chmod(copy.dir.path().toLocal8Bit().constData(), 0555);
    const bool saved = editor.Save();
    ::chmod(copy.dir.path().toLocal8Bit().constData(), 0755);
    QVERIFY(saved);
    QVERIFY(answers.asked.front().contains(QStringLiteral("не удается записать")));
    QVERIFY(copy.Bytes() == old_bytes);
    CatalogTables elsewhere;
    elsewhere.Load(other.path().toStdString());
    QCOMPARE(elsewhere.Table(kCap).csv.rows[0][Column(editor, kCap, "Mass")], std::string("0.25"));
  }

  // The CSV form is lcfilter-catalog's: the shipped table exports as its
  // source, and an exported file imports as the same table.
  void CsvRoundTrip() {
    CatalogCopy copy;
    CatalogEditor editor(copy.Folder(), nullptr, '.');
    const std::string exported = editor.Tables().ExportCsv(kCap);
    QFile source(QStringLiteral(LCF_DATA_DIR "/Cap.csv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromStdString(exported), QString::fromUtf8(source.readAll()));

    Set(editor, kCap, 0, "Mass", QStringLiteral("0,3"));  // the comma typed by habit
    QCOMPARE(Cell(editor, kCap, 0, "Mass"), QStringLiteral("0.3"));
    const QString csv = copy.dir.filePath(QStringLiteral("cap.csv"));
    editor.ShowTable(kCap);
    editor.ExportCsv(csv);
    CatalogTables tables;
    tables.Load(copy.Folder());
    tables.ImportCsv(kCap, csv.toStdString());
    QVERIFY(tables.Table(kCap).modified);
    QCOMPARE(tables.ExportCsv(kCap), editor.Tables().ExportCsv(kCap));
  }

  // Closing with unsaved edits asks; the answer decides what happens.
  void CloseAsks() {
    CatalogCopy copy;
    const auto old_bytes = copy.Bytes();
    auto* editor = new CatalogEditor(copy.Folder());
    Answers answers{QMessageBox::Cancel, {}};
    answers.Attach(*editor);
    QVERIFY(editor->close());  // nothing changed: no question
    QVERIFY(answers.asked.isEmpty());

    editor = new CatalogEditor(copy.Folder());
    answers.Attach(*editor);
    QPointer<CatalogEditor> alive(editor);
    editor->Model(kCap).removeRow(0);
    QVERIFY(!editor->close());
    QCOMPARE(answers.asked.size(), 1);
    answers.answer = QMessageBox::Discard;
    QVERIFY(editor->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
    QVERIFY(copy.Bytes() == old_bytes);
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::CatalogEditorTest)
#include "catalog_editor_test.moc"
