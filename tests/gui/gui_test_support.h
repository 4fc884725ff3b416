#pragma once
// What the window tests share: the windows over in-memory catalogues, error
// boxes that are recorded instead of shown, and numbers written with the
// user's decimal separator.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <memory>

#include "gui/error_box.h"
#include "gui/main_form.h"
#include "gui/result_form.h"
#include "test_catalogs.h"

namespace lcf::test {

// Records the error boxes for as long as it lives.
class RecordedBoxes {
 public:
  RecordedBoxes() {
    previous_ = SetErrorBoxHandler([this](const QString& text) { texts << text; });
  }
  ~RecordedBoxes() { SetErrorBoxHandler(std::move(previous_)); }
  QStringList texts;

 private:
  ErrorBoxHandler previous_;
};

// "0,1" with the separator of the user's settings, as the program reads it.
inline QString Dec(QString text) { return text.replace(u',', QLocale::system().decimalPoint()); }

inline char Separator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

struct Windows {
  TestCatalogs catalogs;
  RecordedBoxes boxes;
  TResultForm results;
  TMainForm form{results, catalogs.refs()};
};

}  // namespace lcf::test
