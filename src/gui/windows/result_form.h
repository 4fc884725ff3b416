#pragma once
// The results window: the reports of every successful design since the start,
// in an editable memo that is never cleared, with saving and printing; below
// it, the design check of the last design, its verdict in a coloured line over
// the table. Beside the memo, the last design's
// analysis window, its export as a circuit and ngspice's verdict on it.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/check_types.h"
#include "analysis/spice.h"
#include "design/design.h"

class QGroupBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace lcf {

class TAnalysisForm;
class VerdictLine;

class TResultForm : public QWidget {
  Q_OBJECT

 public:
  explicit TResultForm(QWidget* parent = nullptr);
  ~TResultForm() override;

  QPlainTextEdit* ResultMemo() const { return memo_; }
  // Appends each line as a line of its own: when the memo's text does not end
  // in a line break (the user typed at its end), a break goes first. The memo
  // then shows the new report from its first line.
  void AppendReport(const std::vector<std::string>& lines);
  // The memo's lines as they stand on screen: a line that wraps counts as
  // several, and the empty line after a final line break does not count.
  QStringList DisplayedLines() const;

  QTableWidget* CheckTable() const { return check_table_; }
  VerdictLine* Verdict() const { return verdict_; }
  // Puts these checks in the table in place of the ones shown before, one row
  // each, and their verdict over it; numbers are written with `separator`.
  // Saving and printing append them (check::CheckTableLines) when asked to.
  void ShowChecks(const std::vector<check::Check>& checks, char separator);
  // A successful press: its checks as ShowChecks shows them, and the design
  // that the analysis, the export and ngspice work on from now on (an open
  // analysis window shows it at once, with an optimal design's front).
  void ShowDesign(std::shared_ptr<const Design> design, const std::vector<check::Check>& checks, char separator);
  bool HasDesign() const { return has_design_; }
  // The design shown last; null before the first.
  const Design* ShownDesign() const { return design_.get(); }
  // Made when first opened; null before.
  TAnalysisForm* AnalysisForm() const { return analysis_; }

  // The modal dialogs, replaceable in tests. The save dialog gets the proposed
  // name and gives the chosen path, or an empty string on cancel. Both it and
  // the print dialog offer to append the check table after the memo's text,
  // ticked as `with_checks` comes in (at first yes, then as chosen last), and
  // leave the user's choice there.
  std::function<QString(const QString& proposed, bool& with_checks)> askSaveFileName;
  std::function<bool()> hasDefaultPrinter;
  std::function<bool(QPrinter& printer, bool& with_checks)> askPrinter;
  // The circuit export's save dialog, as askSaveFileName.
  std::function<QString(const QString& proposed)> askSpiceFileName;
  // ngspice: whether it is there, and a run of it, called outside the
  // window's thread (throws CalcError with a message for people).
  std::function<bool()> ngspiceAvailable;
  std::function<check::SpiceVerdict(const std::string& netlist)> runNgspice;
  // A message for information, with its title.
  std::function<void(const QString& title, const QString& text)> showMessage;

 public slots:
  void SaveButtonClick();
  void PrintButtonClick();
  void AnalysisButtonClick();
  void SpiceButtonClick();
  void NgspiceButtonClick();

  // Keeps the window within `area` (a screen's available area): smaller
  // where needed, its controls scrolled where even the least size is too large.
  void FitTo(const QRect& area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The constructor's parts, in the order the controls are made.
  void CreateMemo();
  void CreateButtons();
  void CreateCheckGroup();
  void ConnectButtons();
  void UseStandardDialogs();
  // The size at the start, and the least, from the fonts the parts have.
  void SizeToContents();
  void LayOut();
  void FollowSize();
  // Wide enough for the table's columns, titles whole, as far as the screen allows.
  void WidenForChecks();
  // The memo's text, and after it, when asked and there are checks, the check
  // table from a line of its own.
  std::string TextToSave(bool with_checks) const;
  QStringList LinesToPrint(bool with_checks) const;
  // Scrolls the memo to the first line of the report appended last.
  void ShowNewReport();

  QWidget* panel_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPushButton* save_button_ = nullptr;
  QPushButton* print_button_ = nullptr;
  QPushButton* analysis_button_ = nullptr;
  QPushButton* spice_button_ = nullptr;
  QPushButton* ngspice_button_ = nullptr;
  QPushButton* exit_button_ = nullptr;
  QGroupBox* check_group_ = nullptr;
  QTableWidget* check_table_ = nullptr;
  VerdictLine* verdict_ = nullptr;
  QString save_path_;              // the last path chosen in the save dialog
  QString spice_path_;             // and in the circuit export's
  bool save_with_checks_ = true;   // the choice made last in the save dialog
  bool print_with_checks_ = true;  // and in the print dialog
  int report_height_ = 0;          // the memo's, for the longest report
  int checks_height_ = 0;          // the check group's, for every check
  int least_checks_height_ = 0;    // and for a few
  int new_report_start_ = -1;      // its position in the memo, until shown
  bool has_design_ = false;
  bool ngspice_running_ = false;
  std::shared_ptr<const Design> design_;
  std::vector<check::Check> checks_;
  char separator_ = ',';
  TAnalysisForm* analysis_ = nullptr;
  std::unique_ptr<QPrinter> printer_;  // the printer and settings chosen last
};

}  // namespace lcf
