#include "gui/windows/analysis_form.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "base/atomic_file.h"
#include "check/filter_model.h"
#include "gui/windows/error_box.h"
#include "gui/widgets/screen_fit.h"
#include "plot/chart_svg.h"
#include "check/physics.h"
#include "gui/widgets/check_table.h"
#include "gui/widgets/group_box_style.h"
#include "plot/design_charts.h"
#include "gui/widgets/window_font.h"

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

// SVG where the name ends so or has no ending of its own, PNG for ".png".
QString DefaultAskChartFileName(QWidget* parent, const QString& proposed) {
  QFileDialog dialog(parent, QCoreApplication::translate("TAnalysisForm", "Сохранение графика"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOptions(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({QCoreApplication::translate("TAnalysisForm", "Рисунок SVG (*.svg)"),
                         QCoreApplication::translate("TAnalysisForm", "Рисунок PNG (*.png)")});
  dialog.setDefaultSuffix(QStringLiteral("svg"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.png")) ? QStringLiteral("png") : QStringLiteral("svg"));
  });
  dialog.selectFile(proposed);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString WithUnit(Real value, const char* unit, char separator) {
  return FormatCheckNumber(value, separator) + u' ' + QCoreApplication::translate("Units", unit);
}

}  // namespace

QString ModelLine(const check::FilterModel& m, char separator) {
  const bool milli = m.L_H >= 1e-3L;
  const QString inductance = milli ? WithUnit(m.L_H * 1e3L, QT_TRANSLATE_NOOP("Units", "мГн"), separator)
                                   : WithUnit(m.L_H * 1e6L, QT_TRANSLATE_NOOP("Units", "мкГн"), separator);
  const char* ohm = QT_TRANSLATE_NOOP("Units", "Ом");
  const char* hertz = QT_TRANSLATE_NOOP("Units", "Гц");
  return QCoreApplication::translate("lcf::TAnalysisForm",
                                     "Модель: L = %1, R_L = %2, C = %3, ESR = %4, нагрузка %5; резонанс "
                                     "%6, пульсации %7, первая гармоника на входе %8")
      .arg(inductance, WithUnit(m.R_L_ohm, ohm, separator),
           WithUnit(m.C_F * 1e6L, QT_TRANSLATE_NOOP("Units", "мкФ"), separator),
           m.esr_known ? WithUnit(m.ESR_ohm, ohm, separator) : QCoreApplication::translate("Checks", "нет данных"),
           WithUnit(m.R_load_ohm, ohm, separator),
           WithUnit(check::physics::ResonantFrequency(m.L_H, m.C_F), hertz, separator),
           WithUnit(m.f_ripple_Hz, hertz, separator), WithUnit(m.U1_V, QT_TRANSLATE_NOOP("Units", "В"), separator));
}

TAnalysisForm::TAnalysisForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("AnalysisForm"));
  setWindowTitle(tr("Анализ фильтра"));
  setFont(WindowFont());
  setAttribute(Qt::WA_QuitOnClose, false);

  // Everything on a page that scrolls where the screen leaves the window
  // less than the charts need.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("AnalysisPage"));
  NewFittingScrollArea(*this)->setWidget(page);
  model_label_ = new QLabel(page);
  model_label_->setObjectName(QStringLiteral("ModelLabel"));
  model_label_->setWordWrap(true);
  model_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  response_ = NewChartView(page, "ResponseChart");
  waveform_ = NewChartView(page, "WaveformChart");
  trials_ = NewChartView(page, "TrialsChart");
  pareto_ = NewChartView(page, "ParetoChart");
  pareto_->hide();
  for (QChartView* view : {response_, waveform_, trials_, pareto_}) OfferSaving(*view);

  auto* check_group = new QGroupBox(tr("Проверка конструкции"), page);
  check_group->setObjectName(QStringLiteral("CheckGroup"));
  DrawCaptionOnFrame(*check_group);
  check_table_ = NewCheckTable(check_group);
  auto* check_layout = new QVBoxLayout(check_group);
  check_layout->setContentsMargins(6, 4, 6, 6);
  check_layout->addWidget(check_table_);

  auto* grid = new QGridLayout(page);
  grid->addWidget(model_label_, 0, 0, 1, 2);
  grid->addWidget(response_, 1, 0);
  grid->addWidget(waveform_, 1, 1);
  grid->addWidget(trials_, 2, 0);
  grid->addWidget(pareto_, 2, 0);  // in the trials' place, one of the two shown
  grid->addWidget(check_group, 2, 1);
  grid->setRowStretch(1, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  askChartFileName = [this](const QString& proposed) { return DefaultAskChartFileName(this, proposed); };
  page->setMinimumSize(page->minimumSizeHint());
  resize(kStartSize);
  FitTo(AvailableArea(*this));
}

void TAnalysisForm::FitTo(const QRect& area) {
  // As large as designed where the screen allows, else what it leaves (a
  // laptop's screen at 150 %), the page scrolling below its least size.
  const QSize room = ClientRoom(area, FrameMargins(*this));
  setMinimumSize(findChild<QWidget*>(QStringLiteral("AnalysisPage"))->minimumSize().boundedTo(room));
  resize(size().boundedTo(room));
}

void TAnalysisForm::OfferSaving(QChartView& view) {
  view.setContextMenuPolicy(Qt::CustomContextMenu);
  view.setToolTip(tr("Правая кнопка мыши: сохранить график в SVG или PNG"));
  connect(&view, &QWidget::customContextMenuRequested, this, [this, &view](const QPoint& at) {
    QMenu menu(&view);
    menu.addAction(tr("Сохранить график…"), this, [this, &view] { SaveChart(view); });
    menu.exec(view.mapToGlobal(at));
  });
}

bool TAnalysisForm::SaveChart(QChartView& view) {
  if (!has_design_) return false;
  const QString proposed = view.objectName().remove(QStringLiteral("Chart")).toLower() + QStringLiteral(".svg");
  const QString path = askChartFileName(proposed);
  if (path.isEmpty()) return false;
  try {
    SaveFileAtomically(QFile::encodeName(path).toStdString(), ChartFileBytes(view, path));
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
    return false;
  }
  return true;
}

// A new chart of the design for the file, as the window shows it; the shown
// one stays in its view.
std::string TAnalysisForm::ChartFileBytes(QChartView& view, const QString& path) const {
  if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    view.grab().save(&buffer, "PNG");
    return png.toStdString();
  }
  if (&view == pareto_) {
    const auto chart = plot::ParetoChart(front_.value_or(plot::ParetoData{}), separator_);
    return plot::ChartSvg(*chart, chart->title(), view.size()).toStdString();
  }
  plot::DesignCharts charts = plot::MakeCharts(design_->facts, design_->trials, separator_);
  QChart* chart = &view == response_ ? charts.response.get() : &view == waveform_ ? charts.waveform.get()
                                                                                   : charts.trials.get();
  return plot::ChartSvg(*chart, chart->title(), view.size()).toStdString();
}

void TAnalysisForm::ShowDesign(std::shared_ptr<const Design> design, const std::vector<check::Check>& checks,
                               char separator) {
  design_ = std::move(design);
  front_ = design_->mode == DesignMode::Optimal ? std::optional(plot::ParetoFront(design_->optimal)) : std::nullopt;
  separator_ = separator;
  has_design_ = true;
  model_label_->setText(ModelLine(check::BuildModel(design_->facts), separator));
  plot::DesignCharts charts = plot::MakeCharts(design_->facts, design_->trials, separator);
  Replace(*response_, std::move(charts.response));
  Replace(*waveform_, std::move(charts.waveform));
  Replace(*trials_, std::move(charts.trials));
  if (front_) Replace(*pareto_, plot::ParetoChart(*front_, separator));
  pareto_->setVisible(front_.has_value());
  trials_->setVisible(!front_);
  FillCheckTable(*check_table_, checks, separator);
}

}  // namespace lcf
