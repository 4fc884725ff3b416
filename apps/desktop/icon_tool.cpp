// Renders the program's icon into the PNG files that the icon theme wants
// beside the scalable one: icon_tool OUTPUT_FOLDER writes lcfilter-SIZE.png.
#include <QDir>
#include <QImage>
#include <cstdio>

#include "gui/widgets/glyphs.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 1;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QString path = QStringLiteral("%1/lcfilter-%2.png").arg(folder).arg(size);
    if (!lcf::ProgramIconImage(size).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
