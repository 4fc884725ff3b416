#include "gui/analysis_form.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "engine/check/filter_model.h"
#include "engine/check/physics.h"
#include "gui/check_table.h"
#include "gui/group_box_style.h"
#include "plot/design_charts.h"
#include "gui/window_font.h"

namespace lcf {
namespace {

// Two charts side by side stay readable down to this; their legends are cut
// short below it.
constexpr int kChartMinWidth = 480;
constexpr int kChartMinHeight = 260;
constexpr QSize kStartSize(1100, 720);

QChartView* NewChartView(QWidget* parent, const char* name) {
  auto* view = new QChartView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(kChartMinWidth, kChartMinHeight);
  return view;
}

// The view owns what it shows; the chart it lets go is deleted here.
void Replace(QChartView& view, std::unique_ptr<QChart> chart) {
  QChart* old = view.chart();
  view.setChart(chart.release());
  delete old;
}

QString WithUnit(Real value, const char* unit, char separator) {
  return FormatCheckNumber(value, separator) + u' ' + QString::fromUtf8(unit);
}

}  // namespace

QString ModelLine(const check::FilterModel& m, char separator) {
  const bool milli = m.L_H >= 1e-3L;
  const QString inductance =
      milli ? WithUnit(m.L_H * 1e3L, "мГн", separator) : WithUnit(m.L_H * 1e6L, "мкГн", separator);
  return QStringLiteral("Модель: L = ") + inductance + QStringLiteral(", R_L = ") +
         WithUnit(m.R_L_ohm, "Ом", separator) + QStringLiteral(", C = ") + WithUnit(m.C_F * 1e6L, "мкФ", separator) +
         QStringLiteral(", ESR = ") +
         (m.esr_known ? WithUnit(m.ESR_ohm, "Ом", separator) : QStringLiteral("нет данных")) +
         QStringLiteral(", нагрузка ") + WithUnit(m.R_load_ohm, "Ом", separator) + QStringLiteral("; резонанс ") +
         WithUnit(check::physics::ResonantFrequency(m.L_H, m.C_F), "Гц", separator) + QStringLiteral(", пульсации ") +
         WithUnit(m.f_ripple_Hz, "Гц", separator) + QStringLiteral(", первая гармоника на входе ") +
         WithUnit(m.U1_V, "В", separator);
}

TAnalysisForm::TAnalysisForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("AnalysisForm"));
  setWindowTitle(QStringLiteral("Анализ фильтра"));
  setFont(WindowFont());
  setAttribute(Qt::WA_QuitOnClose, false);

  model_label_ = new QLabel(this);
  model_label_->setObjectName(QStringLiteral("ModelLabel"));
  model_label_->setWordWrap(true);
  model_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  response_ = NewChartView(this, "ResponseChart");
  waveform_ = NewChartView(this, "WaveformChart");
  trials_ = NewChartView(this, "TrialsChart");

  auto* check_group = new QGroupBox(QStringLiteral("Проверка конструкции"), this);
  check_group->setObjectName(QStringLiteral("CheckGroup"));
  DrawCaptionOnFrame(*check_group);
  check_table_ = NewCheckTable(check_group);
  auto* check_layout = new QVBoxLayout(check_group);
  check_layout->setContentsMargins(6, 4, 6, 6);
  check_layout->addWidget(check_table_);

  auto* grid = new QGridLayout(this);
  grid->addWidget(model_label_, 0, 0, 1, 2);
  grid->addWidget(response_, 1, 0);
  grid->addWidget(waveform_, 1, 1);
  grid->addWidget(trials_, 2, 0);
  grid->addWidget(check_group, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // As large as designed where the screen allows, else what it leaves
  // (a laptop's screen at 150 %).
  QSize size = kStartSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.95);
  resize(size.expandedTo(minimumSizeHint()));
}

void TAnalysisForm::ShowDesign(const check::DesignFacts& facts, const std::vector<Trial>& trials,
                               const std::vector<check::Check>& checks, char separator) {
  model_label_->setText(ModelLine(check::BuildModel(facts), separator));
  plot::DesignCharts charts = plot::MakeCharts(facts, trials, separator);
  Replace(*response_, std::move(charts.response));
  Replace(*waveform_, std::move(charts.waveform));
  Replace(*trials_, std::move(charts.trials));
  FillCheckTable(*check_table_, checks, separator);
}

}  // namespace lcf
