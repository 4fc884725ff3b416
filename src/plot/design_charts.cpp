#include "plot/design_charts.h"

#include <QCoreApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "base/number_format.h"

namespace lcf::plot {
namespace {

// Colours that stay apart for the colour-blind and on paper in grey.
const QColor kBlue(0x1f, 0x5f, 0xa8);
const QColor kOrange(0xe0, 0x70, 0x10);
const QColor kRed(0xc0, 0x20, 0x20);
const QColor kGreen(0x20, 0x80, 0x40);

// Axis labels in the user's notation: "0,5" where the separator is the comma,
// and no group separator, which would make "10 000" of 10000.
QLocale LabelLocale(char separator) {
  QLocale locale = separator == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale;
}

// The figures of the charts as Qt has always written them: ties rounded away
// from zero, a true minus sign and none before a zero.
NumberFormat ChartNumbers(NumberFormat::Digits digits, int precision, char separator) {
  return {.digits = digits,
          .precision = precision,
          .ties = NumberFormat::Ties::kAwayFromZero,
          .trim_zeros = digits == NumberFormat::Digits::kSignificant,
          .separator = separator,
          .minus = "\u2212",
          .minus_on_zero = false};
}

// Three significant digits without trailing zeros: "5", "0,5", "56,5".
QString Significant(double value, char separator, int digits = 3) {
  return QString::fromStdString(
      lcf::FormatNumber(value, ChartNumbers(NumberFormat::Digits::kSignificant, digits, separator)));
}

// An axis range on round numbers, its ticks a step of 1, 2 or 5 times a power
// of ten apart, about `target` of them.
struct Scale {
  double lo = 0, hi = 1, step = 0.2;
  int decimals = 1;
};

Scale NiceScale(double lo, double hi, int target = 6) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
  if (hi <= lo) {
    // A flat curve still gets an axis a few digits wide around it.
    const double pad = lo != 0 ? std::fabs(lo) * 1e-3 : 1;
    lo -= pad;
    hi += pad;
  }
  const double raw = (hi - lo) / (target - 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double n = raw / magnitude;
  Scale s;
  s.step = (n <= 1 ? 1 : n <= 2 ? 2 : n <= 5 ? 5 : 10) * magnitude;
  s.lo = std::floor(lo / s.step + 1e-9) * s.step;
  s.hi = std::ceil(hi / s.step - 1e-9) * s.step;
  s.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(s.step) + 1e-9)));
  return s;
}

// Labels written here rather than by the axis, whose printf format gives a
// hyphen for minus: a true minus, and the user's separator.
QValueAxis* ValueAxis(const QString& title, const Scale& scale, char separator) {
  auto* axis = new QCategoryAxis;
  axis->setTitleText(title);
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const int ticks = static_cast<int>(std::lround((scale.hi - scale.lo) / scale.step));
  // Each label stands at the end of its category: the first ends on the axis's start.
  axis->setStartValue(scale.lo - scale.step * 1e-6);
  for (int i = 0; i <= ticks; ++i) {
    const double value = i == ticks ? scale.hi : scale.lo + i * scale.step;
    axis->append(FormatNumber(value, scale.decimals, separator), value);
  }
  axis->setRange(scale.lo, scale.hi);
  return axis;
}

std::unique_ptr<QChart> NewChart(const QString& title, char separator) {
  auto chart = std::make_unique<QChart>();
  chart->setTitle(title);
  QFont title_font = chart->titleFont();
  title_font.setBold(true);
  chart->setTitleFont(title_font);
  chart->setLocalizeNumbers(true);
  chart->setLocale(LabelLocale(separator));
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setBackgroundRoundness(0);
  return chart;
}

QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style = Qt::SolidLine, qreal width = 2) {
  auto* series = new QLineSeries;
  series->setName(name);
  QPen pen(colour, width, style);
  pen.setCosmetic(true);
  series->setPen(pen);
  return series;
}

QScatterSeries* Points(const QString& name, const QColor& colour, qreal size,
                       QScatterSeries::MarkerShape shape = QScatterSeries::MarkerShapeCircle) {
  auto* series = new QScatterSeries;
  series->setName(name);
  series->setColor(colour);
  series->setBorderColor(colour.darker(130));
  series->setMarkerSize(size);
  series->setMarkerShape(shape);
  return series;
}

void Attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// Non-finite values (a model of nonsense parts) are left out of a curve
// rather than drawn as lines to infinity.
void Add(QXYSeries* series, double x, double y) {
  if (std::isfinite(x) && std::isfinite(y)) series->append(x, y);
}

void HideFromLegend(QChart& chart, QAbstractSeries* series) {
  const auto markers = chart.legend()->markers(series);
  for (QLegendMarker* marker : markers) marker->setVisible(false);
}

}  // namespace

QString FormatNumber(double value, int decimals, char separator) {
  return QString::fromStdString(
      lcf::FormatNumber(value, ChartNumbers(NumberFormat::Digits::kFixed, decimals, separator)));
}

namespace {

// The response's frequencies on a logarithmic axis, in the unit `f_scale`
// turns hertz into.
QLogValueAxis* FrequencyAxis(const std::vector<Real>& f_Hz, double f_scale, const QString& f_unit) {
  auto* f_axis = new QLogValueAxis;
  f_axis->setTitleText(QCoreApplication::translate("DesignCharts", "Частота, %1").arg(f_unit));
  f_axis->setBase(10);
  f_axis->setMinorTickCount(8);
  if (!f_Hz.empty()) {
    const double f_lo = static_cast<double>(f_Hz.front()) * f_scale;
    f_axis->setRange(f_lo, static_cast<double>(f_Hz.back()) * f_scale);
    // Labels sit at the powers of ten; the first one decides the decimals
    // ("%g" is not honoured with localised numbers).
    const int first = static_cast<int>(std::ceil(std::log10(f_lo) - 1e-9));
    f_axis->setLabelFormat(QStringLiteral("%.%1f").arg(std::max(0, -first)));
  }
  return f_axis;
}

// The waveform's time from 0 to `t_end`.
QValueAxis* TimeAxis(double t_end, const QString& t_unit) {
  const Scale t_scale_ticks = NiceScale(0, t_end, 7);
  auto* t_axis = new QValueAxis;
  t_axis->setTitleText(QCoreApplication::translate("DesignCharts", "Время, %1").arg(t_unit));
  // The curve ends with its last period; the ticks stay on round numbers.
  t_axis->setRange(0, t_end);
  t_axis->setTickType(QValueAxis::TicksDynamic);
  t_axis->setTickAnchor(0);
  t_axis->setTickInterval(t_scale_ticks.step);
  t_axis->setLabelFormat(QStringLiteral("%.%1f").arg(t_scale_ticks.decimals));
  return t_axis;
}

// The band the load voltage's first harmonic may fill around its mean, over
// the whole time axis.
void AttachPermittedBand(QChart& chart, double mean, double permitted, double t_end, QValueAxis* t_axis,
                         QValueAxis* v_axis, char separator) {
  auto* upper = new QLineSeries, *lower = new QLineSeries;
  upper->append({QPointF(0, mean + permitted), QPointF(t_end, mean + permitted)});
  lower->append({QPointF(0, mean - permitted), QPointF(t_end, mean - permitted)});
  auto* band = new QAreaSeries(upper, lower);
  upper->setParent(band), lower->setParent(band);
  // Short, so that the legend holds it whole beside the two currents.
  band->setName(QCoreApplication::translate("DesignCharts", "Допуск ±%1 В").arg(Significant(permitted, separator)));
  QColor fill = kGreen;
  fill.setAlpha(40);
  band->setBrush(fill);
  band->setPen(QPen(kGreen, 1, Qt::DashLine));
  Attach(chart, band, t_axis, v_axis);
}

}  // namespace

std::unique_ptr<QChart> ResponseChart(const check::ResponseData& data, char separator) {
  auto chart = NewChart(QCoreApplication::translate("DesignCharts", "Частотная характеристика фильтра"), separator);
  // Converter ripple lies at tens of kilohertz: its axis reads better in kHz.
  const bool kilo = data.f_ripple_Hz >= 10000;
  const double f_scale = kilo ? 1e-3 : 1;
  const QString f_unit =
      kilo ? QCoreApplication::translate("Units", "кГц") : QCoreApplication::translate("Units", "Гц");
  const double required = -static_cast<double>(data.required_attenuation_dB);
  const double f_ripple = static_cast<double>(data.f_ripple_Hz) * f_scale;
  const double at_ripple = static_cast<double>(data.gain_at_ripple_dB);

  auto* gain = Line(QCoreApplication::translate("DesignCharts", "Коэффициент передачи"), kBlue);
  double lo = std::isfinite(required) ? required : 0, hi = 0;
  for (size_t i = 0; i < data.f_Hz.size(); ++i) {
    const double g = static_cast<double>(data.gain_dB[i]);
    Add(gain, static_cast<double>(data.f_Hz[i]) * f_scale, g);
    if (std::isfinite(g)) lo = std::min(lo, g), hi = std::max(hi, g);
  }
  const Scale y_scale = NiceScale(lo - 3, hi + 3, 8);

  QLogValueAxis* f_axis = FrequencyAxis(data.f_Hz, f_scale, f_unit);
  // Short enough to stand whole beside a chart a third of a screen high.
  QValueAxis* y_axis = ValueAxis(QCoreApplication::translate("DesignCharts", "Передача, дБ"), y_scale, separator);
  chart->addAxis(f_axis, Qt::AlignBottom);
  chart->addAxis(y_axis, Qt::AlignLeft);

  Attach(*chart, gain, f_axis, y_axis);
  // The ripple: a dashed line and a dot where the curve crosses it, one
  // legend entry that gives both; the curve itself is named by its axis.
  const QString ripple_name = QCoreApplication::translate("DesignCharts", "Пульсации %1 %2: %3 дБ")
                                  .arg(Significant(f_ripple, separator), f_unit, FormatNumber(at_ripple, 1, separator));
  auto* ripple = Line(ripple_name, kOrange, Qt::DashLine, 1.5);
  Add(ripple, f_ripple, y_scale.lo);
  Add(ripple, f_ripple, y_scale.hi);
  Attach(*chart, ripple, f_axis, y_axis);
  auto* reached = Points(ripple_name, kOrange, 10);
  Add(reached, f_ripple, at_ripple);
  Attach(*chart, reached, f_axis, y_axis);
  if (!data.f_Hz.empty()) {
    // The level the curve must be under at the ripple frequency.
    auto* need =
        Line(QCoreApplication::translate("DesignCharts", "Требуется %1 дБ").arg(FormatNumber(required, 1, separator)),
             kRed, Qt::DashLine, 1.5);
    Add(need, static_cast<double>(data.f_Hz.front()) * f_scale, required);
    Add(need, static_cast<double>(data.f_Hz.back()) * f_scale, required);
    Attach(*chart, need, f_axis, y_axis);
  }
  HideFromLegend(*chart, gain);
  HideFromLegend(*chart, ripple);
  return chart;
}

std::unique_ptr<QChart> WaveformChart(const check::WaveformData& data, char separator) {
  auto chart = NewChart(QCoreApplication::translate("DesignCharts", "Напряжение на нагрузке"), separator);
  // Milliseconds for the mains' ripple, microseconds for a converter's.
  const bool milli = data.period_s >= 1e-3L;
  const double t_scale = milli ? 1e3 : 1e6;
  const QString t_unit =
      milli ? QCoreApplication::translate("Units", "мс") : QCoreApplication::translate("Units", "мкс");

  // Short, so that the legend holds both currents and the permitted band whole.
  auto* nominal = Line(QCoreApplication::translate("DesignCharts", "Iном = %1 А")
                           .arg(Significant(static_cast<double>(data.nominal_A), separator)),
                       kBlue, Qt::SolidLine, 1.5);
  auto* minimal =
      Line(data.minimal_A > 0 ? QCoreApplication::translate("DesignCharts", "Iмин = %1 А")
                                    .arg(Significant(static_cast<double>(data.minimal_A), separator))
                              : QCoreApplication::translate("DesignCharts", "Iмин = 0 (без нагрузки)"),
           kOrange, Qt::SolidLine, 4);
  double lo = INFINITY, hi = -INFINITY;
  for (size_t i = 0; i < data.t_s.size(); ++i) {
    const double t = static_cast<double>(data.t_s[i]) * t_scale;
    const double a = static_cast<double>(data.nominal_V[i]), b = static_cast<double>(data.minimal_V[i]);
    Add(nominal, t, a);
    Add(minimal, t, b);
    for (double v : {a, b})
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  }
  // The band the first harmonic may fill, so that the swing reads against it.
  const double mean = static_cast<double>(data.load_V), permitted = static_cast<double>(data.permitted_amplitude_V);
  lo = std::min(lo, mean - permitted), hi = std::max(hi, mean + permitted);
  const double t_end = data.t_s.empty() ? 1 : static_cast<double>(data.t_s.back()) * t_scale;
  QValueAxis* t_axis = TimeAxis(t_end, t_unit);
  // A margin of a tenth of the swing, so that the peaks do not touch the frame.
  const double margin = hi > lo ? (hi - lo) / 10 : 0;
  QValueAxis* v_axis =
      ValueAxis(QCoreApplication::translate("DesignCharts", "Напряжение, В"), NiceScale(lo - margin, hi + margin, 7), separator);
  chart->addAxis(t_axis, Qt::AlignBottom);
  chart->addAxis(v_axis, Qt::AlignLeft);
  if (permitted > 0 && std::isfinite(permitted))
    AttachPermittedBand(*chart, mean, permitted, t_end, t_axis, v_axis, separator);
  // The minimal current's broader curve goes under the nominal one and shows
  // at its edges where the two coincide (a converter's ripple hardly depends
  // on the load).
  Attach(*chart, minimal, t_axis, v_axis);
  Attach(*chart, nominal, t_axis, v_axis);
  return chart;
}

std::unique_ptr<QChart> TrialsChart(const check::TrialsData& data, char separator) {
  auto chart =
      NewChart(QCoreApplication::translate("DesignCharts", "Масса фильтра при пробах индуктивности"), separator);
  double l_max = 0, m_lo = INFINITY, m_hi = -INFINITY;
  for (const check::TrialPoint& p : data.tried) {
    l_max = std::max(l_max, static_cast<double>(p.L_H));
    const double m = static_cast<double>(p.mass_g);
    if (std::isfinite(m)) m_lo = std::min(m_lo, m), m_hi = std::max(m_hi, m);
  }
  // Mains chokes have millihenries, converter chokes microhenries.
  const bool milli = l_max >= 1e-3;
  const double l_scale = milli ? 1e3 : 1e6;
  const QString l_unit =
      milli ? QCoreApplication::translate("Units", "мГн") : QCoreApplication::translate("Units", "мкГн");

  auto* walk = Line(QCoreApplication::translate("DesignCharts", "Пробы"), kBlue, Qt::SolidLine, 1.5);
  auto* marks = Points(QCoreApplication::translate("DesignCharts", "Пробы"), kBlue, 7);
  for (const check::TrialPoint& p : data.tried) {
    Add(walk, static_cast<double>(p.L_H) * l_scale, static_cast<double>(p.mass_g));
    Add(marks, static_cast<double>(p.L_H) * l_scale, static_cast<double>(p.mass_g));
  }
  QString chosen_name = QCoreApplication::translate("DesignCharts", "Выбранная конструкция");
  auto* chosen = Points(chosen_name, kGreen, 14, QScatterSeries::MarkerShapeRectangle);
  if (data.chosen >= 0 && data.chosen < static_cast<int>(data.tried.size())) {
    const check::TrialPoint& p = data.tried[static_cast<size_t>(data.chosen)];
    const double l = static_cast<double>(p.L_H) * l_scale, m = static_cast<double>(p.mass_g);
    chosen->setName(QCoreApplication::translate("DesignCharts", "%1: %2 %3, %4 г")
                        .arg(chosen_name, Significant(l, separator), l_unit, Significant(m, separator)));
    Add(chosen, l, m);
  }
  // From a little below the critical inductance, where the walk starts; the
  // mass falls steeply there and an axis from zero would squeeze the walk.
  const double l_crit = static_cast<double>(data.L_crit_H) * l_scale;
  double l_min = l_crit > 0 ? l_crit : l_max * l_scale;
  for (const check::TrialPoint& p : data.tried) l_min = std::min(l_min, static_cast<double>(p.L_H) * l_scale);
  const double l_span = std::max(l_max * l_scale - l_min, l_min * 0.1);
  const Scale l_ticks = NiceScale(std::max(0.0, l_min - l_span * 0.05), l_max * l_scale + l_span * 0.05, 7);
  const double margin = m_hi > m_lo ? (m_hi - m_lo) / 10 : std::fabs(m_hi) / 10;
  const Scale m_ticks = std::isfinite(m_lo) ? NiceScale(std::max(0.0, m_lo - margin), m_hi + margin, 7) : Scale{};
  QValueAxis* l_axis = ValueAxis(QCoreApplication::translate("DesignCharts", "Индуктивность, %1").arg(l_unit), l_ticks, separator);
  QValueAxis* m_axis = ValueAxis(QCoreApplication::translate("DesignCharts", "Масса, г"), m_ticks, separator);
  chart->addAxis(l_axis, Qt::AlignBottom);
  chart->addAxis(m_axis, Qt::AlignLeft);
  if (l_crit > 0) {
    // Its value is where the line stands on the axis; the legend, short of
    // room beside the chosen design, holds the name alone.
    auto* crit = Line(QCoreApplication::translate("DesignCharts", "Lкрит"), kRed, Qt::DashLine, 1.5);
    Add(crit, l_crit, m_ticks.lo);
    Add(crit, l_crit, m_ticks.hi);
    Attach(*chart, crit, l_axis, m_axis);
  }
  Attach(*chart, walk, l_axis, m_axis);
  Attach(*chart, marks, l_axis, m_axis);
  Attach(*chart, chosen, l_axis, m_axis);
  // The line and its points are one thing to the reader: one legend entry.
  HideFromLegend(*chart, walk);
  return chart;
}

ParetoData ParetoFront(const optimal::Result& result) {
  ParetoData data;
  for (const optimal::Design& d : result.front) data.front.push_back({d.mass_g, d.loss_W});
  if (result.best) data.chosen = ParetoPoint{result.best->mass_g, result.best->loss_W};
  return data;
}

std::unique_ptr<QChart> ParetoChart(const ParetoData& data, char separator) {
  auto chart = NewChart(QCoreApplication::translate("DesignCharts", "Фронт Парето: масса и потери"), separator);
  const QString front_name = QCoreApplication::translate("DesignCharts", "Фронт Парето");
  auto* line = Line(front_name, kBlue, Qt::SolidLine, 1.5);
  auto* marks = Points(front_name, kBlue, 7);
  double m_lo = INFINITY, m_hi = -INFINITY, p_lo = INFINITY, p_hi = -INFINITY;
  auto extend = [&](const ParetoPoint& p) {
    const double m = static_cast<double>(p.mass_g), w = static_cast<double>(p.loss_W);
    if (!std::isfinite(m) || !std::isfinite(w)) return;
    m_lo = std::min(m_lo, m), m_hi = std::max(m_hi, m);
    p_lo = std::min(p_lo, w), p_hi = std::max(p_hi, w);
  };
  for (const ParetoPoint& p : data.front) {
    Add(line, static_cast<double>(p.mass_g), static_cast<double>(p.loss_W));
    Add(marks, static_cast<double>(p.mass_g), static_cast<double>(p.loss_W));
    extend(p);
  }
  const QString chosen_name = QCoreApplication::translate("DesignCharts", "Выбранная конструкция");
  auto* chosen = Points(chosen_name, kGreen, 14, QScatterSeries::MarkerShapeRectangle);
  if (data.chosen) {
    const double m = static_cast<double>(data.chosen->mass_g), w = static_cast<double>(data.chosen->loss_W);
    chosen->setName(QCoreApplication::translate("DesignCharts", "%1: %2 г, %3 Вт")
                        .arg(chosen_name, Significant(m, separator), Significant(w, separator)));
    Add(chosen, m, w);
    extend(*data.chosen);
  }
  // A tenth of the span as margin, so that no mark sits on the frame; the
  // mass from a little below the lightest design, where the front starts.
  auto scale = [](double lo, double hi) {
    if (!std::isfinite(lo)) return Scale{};
    const double margin = hi > lo ? (hi - lo) / 10 : std::fabs(hi) / 10;
    return NiceScale(std::max(0.0, lo - margin), hi + margin, 7);
  };
  QValueAxis* m_axis = ValueAxis(QCoreApplication::translate("DesignCharts", "Масса, г"), scale(m_lo, m_hi), separator);
  QValueAxis* p_axis =
      ValueAxis(QCoreApplication::translate("DesignCharts", "Потери, Вт"), scale(p_lo, p_hi), separator);
  chart->addAxis(m_axis, Qt::AlignBottom);
  chart->addAxis(p_axis, Qt::AlignLeft);
  Attach(*chart, line, m_axis, p_axis);
  Attach(*chart, marks, m_axis, p_axis);
  Attach(*chart, chosen, m_axis, p_axis);
  // The line and its points are one thing to the reader: one legend entry.
  HideFromLegend(*chart, line);
  return chart;
}

DesignCharts MakeCharts(const check::DesignFacts& facts, const std::vector<Trial>& trials, char separator) {
  const check::FilterModel model = check::BuildModel(facts);
  DesignCharts charts;
  charts.response = ResponseChart(check::Response(facts, model), separator);
  charts.waveform = WaveformChart(check::Waveform(facts, model), separator);
  charts.trials = TrialsChart(check::Trials(trials), separator);
  return charts;
}

}  // namespace lcf::plot
