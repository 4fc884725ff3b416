/*
 * Carries a window's entries over to its rebuilt copy by object name: RememberEntries collects
 * texts, checkable-button states and list indexes; RestoreEntries looks the same names up in the
 * new window. Widgets with no object name are skipped, since nothing could find them again.
 */
#include "gui/windows/entry_memory.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace lcf {

EntryMemory RememberEntries(const QWidget& window, QChar separator) {
  EntryMemory memory;
  memory.separator = separator;
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
    if (!edit->objectName().isEmpty()) memory.texts.emplace_back(edit->objectName(), edit->text());
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isCheckable() && !button->objectName().isEmpty())
      memory.checked.emplace_back(button->objectName(), button->isChecked());
  for (const QComboBox* list : window.findChildren<QComboBox*>())
    if (!list->objectName().isEmpty()) memory.chosen.emplace_back(list->objectName(), list->currentIndex());
  return memory;
}

void RestoreEntries(QWidget& window, const EntryMemory& memory, QChar separator) {
  // The lists first, the buttons next: a choice of a list enables buttons
  // (the design mode, "Принимать проверки без данных"), and a mode's button
  // enables or disables fields.
  for (const auto& [name, index] : memory.chosen) {
    auto* list = window.findChild<QComboBox*>(name);
    // A disabled list, or an index past the new list's count, keeps what the new window chose.
    if (list && list->isEnabled() && index < list->count()) list->setCurrentIndex(index);
  }
  for (const auto& [name, checked] : memory.checked) {
    auto* button = window.findChild<QAbstractButton*>(name);
    // Clicking only on a difference matters: a click on a check box that already matches would
    // flip it back.
    if (button && button->isEnabled() && button->isChecked() != checked) button->click();
  }
  for (auto [name, text] : memory.texts) {
    auto* edit = window.findChild<QLineEdit*>(name);
    if (!edit) continue;
    // Texts go in even into disabled fields; "1,5" remembered with ',' comes back as "1.5" in a
    // window using '.'.
    if (memory.separator != separator) text.replace(memory.separator, separator);
    edit->setText(text);
  }
}

}  // namespace lcf
