#include "gui/windows/main_form.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <memory>
#include <optional>
#include <utility>

#include "catalog/paradox/catalog_files.h"
#include "locale/system_separator.h"
#include "locale/language.h"
#include "check/design_check.h"
#include "check/number_text.h"
#include "gui/widgets/button_keys.h"
#include "gui/windows/catalog_editor.h"
#include "gui/widgets/glyphs.h"
#include "gui/widgets/group_box_style.h"
#include "gui/windows/result_form.h"
#include "gui/widgets/screen_fit.h"
#include "gui/widgets/sharp_picture.h"
#include "gui/widgets/verdict_line.h"
#include "gui/widgets/window_font.h"

namespace lcf {

// The entries as the engine reads them: straight from the controls, at the
// moment of each read.
class TMainForm::ControlEntries final : public Entries {
 public:
  explicit ControlEntries(const TMainForm& form) : form_(form) {}

  std::string Text(Entry entry) const override {
    const QLineEdit* edit = nullptr;
    switch (entry) {
      case Entry::ConvFreq:
        edit = form_.ConvFreq;
        break;
      case Entry::Gamma:
        edit = form_.Gamma;
        break;
      case Entry::LoadVoltage:
        edit = form_.LoadVoltage;
        break;
      case Entry::PulseCoef:
        edit = form_.PulseCoef;
        break;
      case Entry::NomCurrent:
        edit = form_.NomCurrent;
        break;
      case Entry::MinCurrent:
        edit = form_.MinCurrent;
        break;
      case Entry::OverHeat:
        edit = form_.OverHeat;
        break;
    }
    return edit ? edit->text().toStdString() : std::string();
  }
  bool MainsChecked() const override { return form_.RadioButton1->isChecked(); }
  bool ConverterChecked() const override { return form_.RadioButton2->isChecked(); }
  int CheckedPulseCount() const override {
    if (form_.RadioButton3->isChecked()) return 1;
    if (form_.RadioButton5->isChecked()) return 3;
    if (form_.RadioButton6->isChecked()) return 6;
    return 2;
  }
  char DecimalSeparator() const override { return i18n::DecimalSeparator(); }

 private:
  const TMainForm& form_;
};

namespace {

template <typename W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text) {
  auto* label = Place(new QLabel(text, parent), name, left, top, width, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& text,
                    const QString& hint) {
  auto* edit = Place(new QLineEdit(text, parent), name, left, top, width, height);
  edit->setToolTip(hint);
  return edit;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text) {
  return Place(new QRadioButton(text, parent), name, left, top, width, height);
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& text, QPixmap (*glyph)(qreal), const QString& hint) {
  auto* button = Place(new QPushButton(GlyphIcon(glyph), text, parent), name, left, top, width, height);
  button->setIconSize(QSize(16, 16));
  button->setToolTip(hint);
  // No button is the window's default: Enter in a field and Esc press
  // nothing. A focused button takes Enter as it takes Space.
  button->setAutoDefault(false);
  button->setDefault(false);
  PressOnEnter(*button);
  return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& title) {
  auto* box = Place(new QGroupBox(title, parent), name, left, top, width, height);
  DrawCaptionOnFrame(*box);
  return box;
}

// The designed widths were measured in another font: a caption that needs
// more runs on into the free room to its right, its control keeping its place.
void WidenToCaption(QWidget* control) {
  const QStyle* style = control->style();
  int needed = 0;
  if (auto* label = qobject_cast<QLabel*>(control)) {
    needed = label->fontMetrics().horizontalAdvance(QString(label->text()).remove(u'&'));
  } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    needed = radio->fontMetrics().horizontalAdvance(radio->text()) +
             style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio);
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    needed = box->fontMetrics().horizontalAdvance(box->text()) +
             style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
  }
  if (needed > control->width()) control->resize(needed, control->height());
}

// The entry's text at the start. Its decimal fraction is written with the
// user's separator, so that the start-up entries pass the input check.
QString StartupEntryText(Entry entry) { return QString::fromStdString(StartupText(entry, i18n::DecimalSeparator())); }

// Only the checked button of a group is a tab stop; the arrow keys move
// between the buttons of the group.
void KeepCheckedRadioTheTabStop(QWidget* group) {
  const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
  auto update = [buttons] {
    for (QRadioButton* b : buttons) b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* b : buttons) QObject::connect(b, &QRadioButton::toggled, group, update);
  update();
}

}  // namespace

QString CheckSummaryText(const std::vector<check::Check>& checks) {
  const int total = static_cast<int>(checks.size());
  const int fails = check::CountStatus(checks, check::Status::Fail);
  const int warns = check::CountStatus(checks, check::Status::Warn);
  const std::vector<std::string> unchecked = check::NoDataIds(checks);
  if (total == 0) return QCoreApplication::translate("lcf::TMainForm", "Проверка: нет данных");
  if (fails == 0 && warns == 0 && unchecked.empty())
    return QCoreApplication::translate("lcf::TMainForm", "Проверка: все %1 пройдены").arg(total);
  QString text = QCoreApplication::translate("lcf::TMainForm", "Проверка: отказов %1, предупреждений %2 из %3")
                     .arg(fails)
                     .arg(warns)
                     .arg(total);
  QStringList names;
  for (const std::string& id : unchecked) names << QString::fromStdString(check::CheckTitle(id));
  if (!names.isEmpty())
    text += QCoreApplication::translate("lcf::TMainForm", "; нет данных: %1").arg(names.join(QStringLiteral(", ")));
  return text;
}

TMainForm::TMainForm(TResultForm& results, Catalogs catalogs, QWidget* parent)
    : QWidget(parent, Qt::Window), results_(results), entries_(std::make_unique<ControlEntries>(*this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(tr("Расчет LC-фильтра"));
  setFont(WindowFont());
  CreateControls();
  // One line taller than the designed window, for the check's verdict.
  setFixedSize(538, 368);
  move(99, 53);
  FitTo(AvailableArea(*this));
  designer_ = std::make_unique<FilterDesigner>(*entries_, errors_, catalogs);
  UseDesignMode();
  designer_->SetAcceptNoData(AcceptNoData->isChecked());
  connect(DesignModeBox, &QComboBox::currentIndexChanged, this, &TMainForm::UseDesignMode);
  connect(AcceptNoData, &QCheckBox::toggled, this, [this](bool on) { designer_->SetAcceptNoData(on); });
}

void TMainForm::UseDesignMode() {
  const auto mode = static_cast<DesignMode>(DesignModeBox->currentIndex());
  designer_->SetCheckedMode(mode == DesignMode::Checked);
  designer_->SetOptimalMode(mode == DesignMode::Optimal);
  // The analysis window draws the optimal design's front: one search gives
  // the design and the front.
  designer_->SetPareto(mode == DesignMode::Optimal);
  AcceptNoData->setEnabled(mode != DesignMode::Method);
}

TMainForm::~TMainForm() = default;

// The captions that name the entries and the groups of radio buttons, kept
// while the controls are made to link them once all exist.
struct TMainForm::Captions {
  QLabel* label1 = nullptr;
  QLabel* label2 = nullptr;
  QLabel* label3 = nullptr;
  QLabel* label4 = nullptr;
  QLabel* label5 = nullptr;
  QLabel* label7 = nullptr;
  QGroupBox* pulses = nullptr;
  QGroupBox* converter = nullptr;
};

// The controls are made in the designed window's order, which stacks them.
void TMainForm::CreateControls() {
  auto* panel = Place(new QFrame(this), "Panel1", 0, 0, 538, 368);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Captions captions = CreateSupplyControls(panel);
  CreateLoadControls(panel, captions);
  CreateDesignModeControls(panel);
  LinkControls(captions);
  ConnectControls(panel);
}

TMainForm::Captions TMainForm::CreateSupplyControls(QWidget* panel) {
  auto* label1 = MakeLabel(panel, "Label1", 16, 112, 66, 13, tr("&Частота, кГц"));
  label1->setToolTip(tr("Частота преобразования"));
  auto* label4 = MakeLabel(panel, "Label4", 280, 168, 141, 13, tr("Напряжение на нагрузке, В"));
  auto* label5 = MakeLabel(panel, "Label5", 280, 200, 140, 13, tr("Коэффициент пульсаций, %"));
  Label6 = MakeLabel(panel, "Label6", 280, 232, 133, 13, tr("Коэффициент заполнения"));

  auto* scheme = Place(new SharpPicture(SchemeImage, panel), "Scheme", 424, 40, 97, 89);
  scheme->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Lies above the picture, so its hint shows over the picture too.
  auto* bevel = Place(new QFrame(panel), "FilterBevel", 416, 32, 113, 106);
  bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel->setToolTip(tr("Схема одного звена фильтра"));

  auto* label7 = MakeLabel(panel, "Label7", 280, 264, 129, 13, tr("Перегрев дросселя, град"));
  ConvFreq = MakeEdit(panel, "ConvFreq", 104, 112, 153, 21, StartupEntryText(Entry::ConvFreq), tr("5 - 100 кГц"));

  auto* pulses = MakeGroup(panel, "RectifierPulse", 280, 24, 129, 113, tr("Число пульсаций "));
  RadioButton3 = MakeRadio(pulses, "RadioButton3", 8, 16, 113, 17, QStringLiteral("1"));
  RadioButton4 = MakeRadio(pulses, "RadioButton4", 8, 40, 113, 17, QStringLiteral("2"));
  RadioButton4->setChecked(true);
  RadioButton5 = MakeRadio(pulses, "RadioButton5", 8, 64, 113, 17, QStringLiteral("3"));
  RadioButton5->setEnabled(false);
  RadioButton6 = MakeRadio(pulses, "RadioButton6", 8, 88, 113, 17, QStringLiteral("6"));
  RadioButton6->setEnabled(false);

  auto* converter = MakeGroup(panel, "ConverterType", 16, 24, 241, 65, tr("Тип преобразователя "));
  RadioButton1 = MakeRadio(converter, "RadioButton1", 8, 16, 113, 17, tr("50 Гц"));
  RadioButton2 = MakeRadio(converter, "RadioButton2", 8, 40, 209, 17, tr("Высокочастотный преобразователь"));
  RadioButton2->setChecked(true);
  return Captions{
      .label1 = label1, .label4 = label4, .label5 = label5, .label7 = label7, .pulses = pulses, .converter = converter};
}

void TMainForm::CreateLoadControls(QWidget* panel, Captions& captions) {
  auto* current = MakeGroup(panel, "LoadCurrent", 16, 160, 241, 113, tr("Ток нагрузки, А  "));
  auto* label2 = MakeLabel(current, "Label2", 16, 24, 72, 13, tr("Номинальный"));
  label2->setToolTip(tr("Номинальный ток нагрузки"));
  auto* label3 = MakeLabel(current, "Label3", 16, 64, 73, 13, tr("Минимальный"));
  label3->setToolTip(tr("Минимальный ток нагрузки"));
  captions.label2 = label2;
  captions.label3 = label3;
  NomCurrent = MakeEdit(current, "NomCurrent", 112, 24, 97, 21, StartupEntryText(Entry::NomCurrent), tr("1 - 100 А"));
  MinCurrent = MakeEdit(current, "MinCurrent", 112, 64, 97, 21, StartupEntryText(Entry::MinCurrent), tr("0,1 - 100 А"));

  // "3 - 300 В": the input check rejects anything above 300 V.
  LoadVoltage = MakeEdit(panel, "LoadVoltage", 456, 168, 57, 21, StartupEntryText(Entry::LoadVoltage), tr("3 - 300 В"));
  PulseCoef = MakeEdit(panel, "PulseCoef", 456, 200, 57, 21, StartupEntryText(Entry::PulseCoef), tr("не менее 0,1 %"));
  GoButton = MakeButton(panel, "GoButton", 160, 304, 97, 25, tr("Расчет"), CalculatorGlyph, tr("Расчет фильтра"));
  QFont bold = GoButton->font();
  bold.setBold(true);
  GoButton->setFont(bold);
  ExitButton = MakeButton(panel, "ExitButton", 280, 304, 97, 25, tr("Выход"), CloseGlyph, tr("Выход из программы"));
  Gamma = MakeEdit(panel, "Gamma", 456, 232, 57, 21, StartupEntryText(Entry::Gamma), QString());
  OverHeat = MakeEdit(panel, "OverHeat", 456, 264, 57, 21, StartupEntryText(Entry::OverHeat), tr("20 - 100 градусов"));
}

void TMainForm::CreateDesignModeControls(QWidget* panel) {
  // Above the button it qualifies, in the room the designed layout leaves free
  // between the load current's box and the row of buttons: the method's
  // design, the checked one or the optimal one, in DesignMode's order.
  // As wide as its longest choice needs in the window's font, the box beside
  // it moved right to make the room.
  DesignModeBox = Place(new QComboBox(panel), "DesignMode", 16, 278, 157, 22);
  DesignModeBox->addItems({tr("Расчет по методике"), tr("Проверенный расчет"), tr("Оптимальный расчет")});
  DesignModeBox->setToolTip(
      tr("По методике; проверенный: только конструкции, прошедшие проверку; оптимальный: самый легкий фильтр из "
         "деталей каталогов, прошедший проверку"));
  // Beside the choice it qualifies, over the row of buttons; of use in the
  // checked and the optimal design alone.
  AcceptNoData = Place(new QCheckBox(tr("Принимать проверки без данных"), panel), "AcceptNoData", 176, 281, 201, 17);
  AcceptNoData->setToolTip(
      tr("Проверенный и оптимальный расчеты принимают детали, для проверки которых в каталогах нет данных"));
  AcceptNoData->setEnabled(false);
  CheckSummary = MakeLabel(panel, "CheckSummary", 16, 340, 505, 13, QString());
}

// The captions' keys and widths, the tab order and the radio groups' tab stops.
void TMainForm::LinkControls(const Captions& c) {
  // Only Label1 has a key (Alt+Ч); the other links carry none.
  c.label1->setBuddy(ConvFreq);
  c.label2->setBuddy(NomCurrent);
  c.label3->setBuddy(MinCurrent);
  c.label4->setBuddy(LoadVoltage);
  c.label5->setBuddy(PulseCoef);
  Label6->setBuddy(Gamma);
  c.label7->setBuddy(OverHeat);

  const QWidget* order[] = {RadioButton1, RadioButton2,  RadioButton3, RadioButton4, RadioButton5, RadioButton6,
                            ConvFreq,     NomCurrent,    MinCurrent,   LoadVoltage,  PulseCoef,    Gamma,
                            OverHeat,     DesignModeBox, AcceptNoData, GoButton,     ExitButton};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

  for (QWidget* control : std::initializer_list<QWidget*>{c.label1, c.label2, c.label3, c.label4, c.label5, Label6,
                                                          c.label7, RadioButton2, AcceptNoData})
    WidenToCaption(control);

  KeepCheckedRadioTheTabStop(c.pulses);
  KeepCheckedRadioTheTabStop(c.converter);
}

// The order of the connections is the order in which a signal's slots run.
void TMainForm::ConnectControls(QWidget* panel) {
  // A radio button's click handler runs when the button becomes checked, and
  // only then.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton1Click();
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RadioButton2Click();
  });
  connect(GoButton, &QPushButton::clicked, this, &TMainForm::GoButtonClick);
  connect(ExitButton, &QPushButton::clicked, this, &QWidget::close);
  AddCatalogEditorEntry(*panel, [] { return CatalogFolder(ExecutableFolder()); });
  // The catalogues' button closes the tab order, after "Выход" beside it.
  if (auto* catalogs = panel->findChild<QPushButton*>(QStringLiteral("CatalogButton"))) {
    catalogs->setFocusPolicy(Qt::StrongFocus);
    catalogs->setAutoDefault(false);
    PressOnEnter(*catalogs);
    setTabOrder(ExitButton, catalogs);
  }
  ShowGammaRange();
  // The verdict speaks of the last design only: any change of the entries it
  // was made from, or of the way it was made, leaves it behind.
  for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
    connect(radio, &QRadioButton::toggled, this, &TMainForm::MarkCheckSummaryStale);
  connect(DesignModeBox, &QComboBox::currentIndexChanged, this, &TMainForm::MarkCheckSummaryStale);
  connect(AcceptNoData, &QCheckBox::toggled, this, &TMainForm::MarkCheckSummaryStale);
  for (QLineEdit* edit : {ConvFreq, NomCurrent, MinCurrent, LoadVoltage, PulseCoef, Gamma, OverHeat})
    connect(edit, &QLineEdit::textEdited, this, &TMainForm::MarkCheckSummaryStale);
  for (QRadioButton* radio : {RadioButton3, RadioButton4, RadioButton5, RadioButton6})
    connect(radio, &QRadioButton::toggled, this, &TMainForm::ShowGammaRange);
}

void TMainForm::ShowGammaRange() {
  const int pulses = entries_->CheckedPulseCount();
  const QString limit = QString::fromStdString(check::FormatNumber(1.0L / pulses, i18n::DecimalSeparator()));
  Gamma->setToolTip(tr("больше 0 и меньше 1/m = %1 (m = %2, число пульсаций)").arg(limit).arg(pulses));
}

void TMainForm::MarkCheckSummaryStale() {
  if (summary_checks_.empty() && CheckSummary->text().isEmpty()) return;
  summary_checks_.clear();
  ShowCheckSummary(tr("Проверка: данные изменены, нажмите «Расчет»"));
  PaintVerdict(*CheckSummary, {});
}

void TMainForm::RadioButton1Click() {
  RadioButton5->setEnabled(true);
  RadioButton6->setEnabled(true);
  Label6->setEnabled(false);
  Gamma->setEnabled(false);
}

void TMainForm::RadioButton2Click() {
  if (RadioButton5->isChecked() || RadioButton6->isChecked()) RadioButton4->setChecked(true);
  RadioButton5->setEnabled(false);
  RadioButton6->setEnabled(false);
  Label6->setEnabled(true);
  Gamma->setEnabled(true);
}

void TMainForm::GoButtonClick() {
  // An error that ends the press is shown here and the program goes on.
  try {
    Calculate();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
}

void TMainForm::Calculate() {
  // The verdict speaks of the last design only, never of entries it was not
  // made from.
  CheckSummary->clear();
  CheckSummary->setToolTip(QString());
  summary_checks_.clear();
  PaintVerdict(*CheckSummary, {});
  if (!designer_->CheckInputs() || !designer_->CheckCurrentOrder()) return;
  designer_->SetCatalogFolder(CatalogFolder(ExecutableFolder()));
  std::optional<Design> design = designer_->Press();
  if (!design) {
    ShowErrorBox(QString::fromStdString(designer_->NoDesignMessage()));
    return;
  }
  const char separator = entries_->DecimalSeparator();
  const std::vector<check::Check> checks = check::CheckDesign(design->facts, separator);
  results_.AppendReport(design->report);
  results_.ShowDesign(std::make_shared<const Design>(std::move(*design)), checks, separator);
  ShowCheckSummary(CheckSummaryText(checks));
  summary_checks_ = checks;
  PaintVerdict(*CheckSummary, checks);
  // Opened beside this window, leaving its entries and verdict in view; once
  // open, it stays where the user put it.
  if (!results_.isVisible())
    results_.move(PlaceBeside(frameGeometry(), results_.size().grownBy(FrameMargins(results_)), AvailableArea(*this)));
  results_.show();
  results_.raise();
  results_.activateWindow();
}

// The whole line in the hint; the label as much of it as its width holds.
void TMainForm::ShowCheckSummary(const QString& line) {
  CheckSummary->setText(CheckSummary->fontMetrics().elidedText(line, Qt::ElideRight, CheckSummary->width()));
  CheckSummary->setToolTip(line);
}

void TMainForm::FitTo(const QRect& area) {
  const QSize designed(538, 368);
  const QSize room = ClientRoom(area, FrameMargins(*this));
  auto* panel = findChild<QFrame*>(QStringLiteral("Panel1"));
  if (!panel) return;
  // A screen too small for the designed window: the panel, as designed,
  // scrolls within a window the screen holds.
  if ((room.width() < designed.width() || room.height() < designed.height()) && panel->parentWidget() == this) {
    NewFittingScrollArea(*this)->setWidget(panel);
    panel->setFixedSize(designed);
  }
  setFixedSize(panel->parentWidget() == this ? designed : designed.boundedTo(room));
}

}  // namespace lcf
