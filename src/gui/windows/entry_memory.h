#pragma once
// What the user has entered in a window, kept while the window is made anew
// (in another language): the texts of its entry fields, the states of its
// radio buttons and check boxes and the choices of its lists, by object name.
#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace lcf {

struct EntryMemory {
  std::vector<std::pair<QString, QString>> texts;
  std::vector<std::pair<QString, bool>> checked;
  std::vector<std::pair<QString, int>> chosen;  // a list's index: its texts change with the language
  QChar separator;                              // the decimal separator the texts were typed with
};

EntryMemory RememberEntries(const QWidget& window, QChar separator);
// Puts the entries back into the window made anew, as clicks, so that the
// window follows them as if the user had made them; the texts take the
// window's decimal separator `separator`.
void RestoreEntries(QWidget& window, const EntryMemory& memory, QChar separator);

}  // namespace lcf
