/*
 * Sums a list of checks into one coloured line of text. Verdict picks the worst status,
 * VerdictText names the checks behind it, and PaintVerdict colours a label to match. VerdictLine
 * keeps the whole text in full_text_, shows it as the tooltip, and shortens the visible text again
 * on each Show and each resize.
 */
#include "gui/widgets/verdict_line.h"

#include <QCoreApplication>
#include <QPalette>
#include <QStringList>

#include "gui/widgets/check_table.h"

namespace lcf {
namespace {

// Titles appear in list order, joined by commas; the result is empty when no check has this
// status.
QString Titles(const std::vector<check::Check>& checks, check::Status status) {
  QStringList titles;
  for (const check::Check& c : checks)
    if (c.status == status) titles << QString::fromStdString(check::CheckTitle(c.id));
  return titles.join(QStringLiteral(", "));
}

}  // namespace

check::Status Verdict(const std::vector<check::Check>& checks) {
  // NoData weighs as much as Warn: one Ok and one NoData give Warn. An empty list gives Ok.
  if (check::CountStatus(checks, check::Status::Fail) > 0) return check::Status::Fail;
  if (check::CountStatus(checks, check::Status::Warn) + check::CountStatus(checks, check::Status::NoData) > 0)
    return check::Status::Warn;
  return check::Status::Ok;
}

QString VerdictText(const std::vector<check::Check>& checks) {
  // No checks means no text at all, so no passed message is shown.
  if (checks.empty()) return {};
  if (Verdict(checks) == check::Status::Fail)
    return QCoreApplication::translate("VerdictLine", "Проверки не пройдены: %1")
        .arg(Titles(checks, check::Status::Fail));
  QString text = QCoreApplication::translate("VerdictLine", "Проверки пройдены");
  const QString warned = Titles(checks, check::Status::Warn);
  const QString unchecked = Titles(checks, check::Status::NoData);
  // Warned and unchecked titles are each appended to the passed message only where at least one
  // check has that status.
  if (!warned.isEmpty()) text += QCoreApplication::translate("VerdictLine", "; внимание: %1").arg(warned);
  if (!unchecked.isEmpty()) text += QCoreApplication::translate("VerdictLine", "; нет данных: %1").arg(unchecked);
  return text;
}

VerdictLine::VerdictLine(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("VerdictLine"));
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setContentsMargins(4, 0, 4, 0);
  setFixedHeight(fontMetrics().height() + 4);
  // Cut to whatever width the window gives it, never widening the window.
  setMinimumWidth(0);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void PaintVerdict(QLabel& label, const std::vector<check::Check>& checks) {
  // Without checks the background is not filled, so the label blends into its parent.
  label.setAutoFillBackground(!checks.empty());
  // An empty palette gives the label its parent's colours back.
  QPalette colours;
  if (!checks.empty()) {
    colours.setColor(QPalette::Window, StatusFill(Verdict(checks)));
    colours.setColor(QPalette::WindowText, StatusInk());
  }
  label.setPalette(colours);
}

void VerdictLine::Show(const std::vector<check::Check>& checks) {
  full_text_ = VerdictText(checks);
  setToolTip(full_text_);
  PaintVerdict(*this, checks);
  Elide();
}

void VerdictLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

// The width comes from contentsRect(), so the 4-pixel side margins stay clear of text.
void VerdictLine::Elide() { setText(fontMetrics().elidedText(full_text_, Qt::ElideRight, contentsRect().width())); }

}  // namespace lcf
