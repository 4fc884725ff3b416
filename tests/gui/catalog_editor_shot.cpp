// Saves a picture of the catalogue editor for a look by eye:
//   catalog_editor_shot OUTPUT_FOLDER
// as catalog-editor-<scale percent>.png; QT_SCALE_FACTOR=1.5 gives 150 %. The
// capacitor table is shown with one wrong value, so that its marking shows.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "gui/windows/catalog_editor.h"
#include "gui/widgets/catalog_table_model.h"
#include "gui/widgets/glyphs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setWindowIcon(lcf::ProgramIcon());
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  // A copy, so that nothing the picture needs can touch the build's tables.
  QTemporaryDir dir;
  for (const char* file : {"S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db"})
    QFile::copy(QStringLiteral(LCF_BUILT_CATALOGS "/") + file, dir.filePath(file));

  lcf::CatalogEditor editor(dir.path().toStdString());
  editor.setAttribute(Qt::WA_DeleteOnClose, false);
  // The wrong value is for the picture only: quitting lets it go unasked.
  editor.SetAsker([](const QString&, QMessageBox::StandardButtons) { return QMessageBox::Discard; });
  constexpr size_t kCap = 3;
  editor.ShowTable(kCap);
  lcf::CatalogTableModel& model = editor.Model(kCap);
  model.setData(model.index(2, editor.Tables().Table(kCap).FieldIndex("Mass")), QStringLiteral("-0.28"));
  editor.resize(900, 560);
  editor.show();
  editor.View(kCap).setCurrentIndex(editor.View(kCap).model()->index(5, 2));
  QTimer::singleShot(700, [&] {
    const int percent = qRound(editor.devicePixelRatioF() * 100);
    const QString path = out + "/catalog-editor-" + QString::number(percent) + ".png";
    if (!editor.grab().save(path)) std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
    app.quit();
  });
  return app.exec();
}
