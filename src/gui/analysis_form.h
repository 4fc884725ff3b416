#pragma once
// The analysis window: the last design's frequency response, its load voltage
// at both currents and the optimisation's trials as charts, beside the table
// of its checks.
#include <QWidget>
#include <vector>

#include "engine/check/check_types.h"
#include "engine/check/design_facts.h"
#include "engine/check/filter_model.h"
#include "engine/filter_designer.h"

class QChartView;
class QLabel;
class QTableWidget;

namespace lcf {

class TAnalysisForm : public QWidget {
  Q_OBJECT

 public:
  explicit TAnalysisForm(QWidget* parent = nullptr);

  // Shows this design in place of the one before; numbers with `separator`.
  void ShowDesign(const check::DesignFacts& facts, const std::vector<Trial>& trials,
                  const std::vector<check::Check>& checks, char separator);

  QChartView* ResponseView() const { return response_; }
  QChartView* WaveformView() const { return waveform_; }
  QChartView* TrialsView() const { return trials_; }
  QTableWidget* CheckTable() const { return check_table_; }

 private:
  QLabel* model_label_ = nullptr;
  QChartView* response_ = nullptr;
  QChartView* waveform_ = nullptr;
  QChartView* trials_ = nullptr;
  QTableWidget* check_table_ = nullptr;
};

// The model's elements in one line: L, R_L, C, ESR, the load and the ripple.
QString ModelLine(const check::FilterModel& model, char separator);

}  // namespace lcf
