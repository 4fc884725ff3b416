// The results window's save onto a folder without write access and onto a
// full disk: one error box with the message, and the file that was there keeps
// its old content. The report is short, as most are: it fits in the write
// buffer of the file, so the disk refuses it only when the buffer is flushed.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <csignal>

#include "fault_places.h"
#include "gui_test_support.h"

namespace lcf {
namespace {

const std::vector<std::string> kReport = {"Исходные данные:", " Частота пульсаций - 40000 Гц", "",
                                          "Масса фильтра - 41,74 г", ""};
const QByteArray kOld = "old report\r\n";

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll();
}

}  // namespace

class SaveFaults : public QObject {
  Q_OBJECT

 private:
  QStringList SaveTo(const QString& path) {
    test::RecordedBoxes boxes;
    TResultForm form;
    form.AppendReport(kReport);
    form.askSaveFileName = [&](const QString&, bool&) { return path; };
    form.findChild<QPushButton*>(QStringLiteral("SaveButton"))->click();
    return boxes.texts;
  }

 private slots:
  void FolderWithoutWriteAccess() {
    test::QtTempDir dir;
    const QString file = dir.filePath(QStringLiteral("filter.txt"));
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(kOld);
    }
    test::LockedFolder lock(dir.path().toStdString());
    const std::string why = lock.Lock();
    if (!why.empty()) QSKIP(why.c_str());

    for (const QString& target : {file, dir.filePath(QStringLiteral("new.txt"))})
      QCOMPARE(SaveTo(target), QStringList{"Cannot create file " + target});
    lock.Unlock();
    QCOMPARE(ReadAll(file), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filter.txt"});
  }

  // The disk fills up, played by a limit on the size of the files this process
  // writes: needs no privilege.
  void FileSizeLimit() {
    test::QtTempDir dir;
    const QString file = dir.filePath(QStringLiteral("filter.txt"));
    {
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(kOld);
    }
    rlimit old_limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old_limit) == 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    small.rlim_cur = 20;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const QStringList boxes = SaveTo(file);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    QCOMPARE(boxes, QStringList{"Stream write error"});
    QCOMPARE(ReadAll(file), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"filter.txt"});
  }

  // A real full disk: a small tmpfs, where the machine lets this process mount one.
  void FullDisk() {
    test::QtTempDir dir;
    test::FullDisk disk(dir.path().toStdString());
    const std::string why = disk.Make("filter.txt", kOld.toStdString());
    if (!why.empty()) QSKIP(why.c_str());

    const QString file = dir.filePath(QStringLiteral("filter.txt"));
    QCOMPARE(SaveTo(file), QStringList{"Stream write error"});
    QCOMPARE(ReadAll(file), kOld);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "filter.txt"}));
  }
};

}  // namespace lcf

QTEST_MAIN(lcf::SaveFaults)
#include "gui_save_faults_test.moc"
