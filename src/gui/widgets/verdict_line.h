#pragma once
// One line that sums up a design's checks where the design is shown: green
// when every check passes, amber with the checks that warn or could not be
// made, red naming those that fail.
#include <QLabel>
#include <QString>
#include <vector>

#include "check/check_types.h"

namespace lcf {

// Fail when a check fails; else Warn when one warns or has no data (what could
// not be checked is not passed); else Ok. Ok for no checks at all.
check::Status Verdict(const std::vector<check::Check>& checks);
// "Проверки пройдены", "Проверки пройдены; внимание: ...; нет данных: ...",
// "Проверки не пройдены: ...", the checks by their titles; empty for no checks.
QString VerdictText(const std::vector<check::Check>& checks);

// The label on the fill of the checks' verdict (StatusFill) in dark ink;
// without checks, in its parent's colours.
void PaintVerdict(QLabel& label, const std::vector<check::Check>& checks);

// The verdict on a fill of its status's colour, cut with "…" to the width it
// is given; the whole line in its hint.
class VerdictLine : public QLabel {
 public:
  explicit VerdictLine(QWidget* parent = nullptr);
  // Empty and unfilled for no checks.
  void Show(const std::vector<check::Check>& checks);
  const QString& FullText() const { return full_text_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString full_text_;
};

}  // namespace lcf
