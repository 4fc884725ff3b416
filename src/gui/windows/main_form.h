#pragma once
// The main window: the entries of the supply, the load and the limits, the
// choice of the mode and of the pulse count, and the button that runs a design;
// under them, the design check's verdict on the last design.
#include <QWidget>
#include <memory>
#include <vector>

#include "check/check_types.h"

#include "gui/windows/error_box.h"
#include "design/filter_designer.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lcf {

class TResultForm;

// The design check's verdict in one line: how many checks failed or warned,
// and which could not be made for want of data.
QString CheckSummaryText(const std::vector<check::Check>& checks);

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  // Reports go to `results`; the designs are made of `catalogs`.
  TMainForm(TResultForm& results, Catalogs catalogs, QWidget* parent = nullptr);
  ~TMainForm() override;

  const FilterDesigner& Designer() const { return *designer_; }

  // The ways of designing, in the order of the design mode's choices.
  enum class DesignMode { Method, Checked, Optimal };
  // Keeps the window within `area` (a screen's available area): where the
  // designed window is too large for it, the window shrinks and its panel
  // scrolls.
  void FitTo(const QRect& area);

 public slots:
  void RadioButton1Click();
  void RadioButton2Click();
  void GoButtonClick();

 private:
  class ControlEntries;
  struct Captions;
  void CreateControls();
  // The parts of CreateControls, in the order the controls are made.
  Captions CreateSupplyControls(QWidget* panel);
  void CreateLoadControls(QWidget* panel, Captions& captions);
  void CreateDesignModeControls(QWidget* panel);
  void LinkControls(const Captions& captions);
  void ConnectControls(QWidget* panel);
  void Calculate();
  void ShowCheckSummary(const QString& line);
  // The verdict's line once the entries or the mode change after a design.
  void MarkCheckSummaryStale();
  // The duty cycle's hint with its limit 1/m for the pulse count chosen.
  void ShowGammaRange();
  // The designer follows the mode chosen.
  void UseDesignMode();

  TResultForm& results_;
  ErrorBoxSink errors_;
  std::unique_ptr<ControlEntries> entries_;
  std::unique_ptr<FilterDesigner> designer_;

  QLabel* Label6 = nullptr;
  QLineEdit* ConvFreq = nullptr;
  QLineEdit* NomCurrent = nullptr;
  QLineEdit* MinCurrent = nullptr;
  QLineEdit* LoadVoltage = nullptr;
  QLineEdit* PulseCoef = nullptr;
  QLineEdit* Gamma = nullptr;
  QLineEdit* OverHeat = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QPushButton* GoButton = nullptr;
  QPushButton* ExitButton = nullptr;
  QComboBox* DesignModeBox = nullptr;
  QCheckBox* AcceptNoData = nullptr;
  QLabel* CheckSummary = nullptr;
  std::vector<check::Check> summary_checks_;  // the checks CheckSummary speaks of
};

}  // namespace lcf
