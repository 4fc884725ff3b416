/*
 * Turns an English fault message from the catalogue rules into a translated sentence for the
 * editor. ShownFault compiles each pattern of kForms once, tries them in table order, and the
 * first that matches supplies the translated text. Each capture of that match fills the next
 * placeholder, converted by Capture according to its letter in `captures`. A message no form
 * matches comes back unchanged, so an unknown fault still shows in the rules' own words. The first
 * match wins, so the order of kForms decides which form a message takes.
 */
#include "gui/widgets/catalog_fault_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

#include "catalog/rules/catalog_rules.h"
#include "gui/widgets/catalog_fields.h"

namespace lcf {
namespace {

// One form of the rules' messages. In `captures`, each letter says how the
// capture of its number is shown: 'v' a value (the user's separator), 'f' a
// field (its title), 'u' a unit, 't' as written.
struct FaultForm {
  // A regular expression anchored at both ends, so it must match the whole message; its groups are
  // numbered in the order their brackets open.
  const char* pattern;
  // One letter per capture, in capture order; its length is how many captures are substituted, and
  // a capture with no letter is not shown.
  const char* captures;
  // Marked with QT_TRANSLATE_NOOP only so the translation tools collect it; it is translated when
  // used, in the context "CatalogFaults".
  const char* text;
};

// The forms of catalog_values.cpp and catalog_rules.cpp, the narrower first:
// "X is less than Diam ..." before "X is less than <bound>".
const FaultForm kForms[] = {
    {R"(^Size_cc (\S+) is not greater than twice Size_c (\S+): .*$)", "vv",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 не больше двух ширин окна c (%2): сердечник шире обоих своих окон")},
    {R"(^Size_hh (\S+) is not greater than Size_h (\S+): .*$)", "vv",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 не больше высоты окна h (%2): сердечник выше своего окна")},
    {R"(^Size_dd (\S+) is not greater than Size_d (\S+): .*$)", "vv",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 не больше внутреннего диаметра d (%2): наружный диаметр кольца больше")},
    {R"(^Iso_Diam (\S+) is less than Diam (\S+): .*$)", "vv",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 меньше диаметра жилы (%2): провод в изоляции не тоньше жилы")},
    {R"(^\w+ (\S+) is not within a factor of 2 of (\S+), [^(]*(\(.*)$)", "vvt",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 отличается больше чем в 2 раза от %2, что дают размеры: %3")},
    {R"(^ESR (\S+) ohm is above (\S+) ohm, the most that TanDelta (\S+) at TanDeltaFreq (\S+) Hz allows for )"
     R"(Capacity (\S+) uF: .*$)",
     "vvvvv",
     QT_TRANSLATE_NOOP("CatalogFaults",
                       "ЭПС %1 Ом больше %2 Ом, наибольшего, что допускает tgδ %3 на частоте %4 Гц при емкости "
                       "%5 мкФ: ЭПС ≤ tgδ/(2π·f·C)")},
    {R"(^(\w+) (\S+) is given, but (\w+), the frequency it holds at, is not positive$)", "fvf",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 %2 указано, а частота, к которой оно относится (%3), не больше 0")},
    {R"(^(\w+) (\S+) is given, but the table has no field (\w+), the frequency it holds at$)", "fvt",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 %2 указано, а поля частоты, к которой оно относится (%3), в таблице нет")},
    {R"(^out of order: \w+ (\S+) is less than (\S+) in the record before.*$)", "vv",
     QT_TRANSLATE_NOOP("CatalogFaults",
                       "нарушен порядок: %1 меньше, чем %2 в строке выше; строки должны идти по возрастанию этого "
                       "поля")},
    {R"(^\w+ is empty$)", "", QT_TRANSLATE_NOOP("CatalogFaults", "значение не указано")},
    {R"(^\w+ '(.*)' is not a number$)", "v", QT_TRANSLATE_NOOP("CatalogFaults", "«%1» — не число")},
    {R"(^\w+ '(.*)' is not a finite number$)", "v", QT_TRANSLATE_NOOP("CatalogFaults", "«%1» — не конечное число")},
    {R"(^\w+ '?(.*?)'? is nearer 0 than a table holds as written.*$)", "v",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 ближе к 0, чем таблица хранит без потерь (около 2,2e-308)")},
    {R"(^\w+ '(.*)' is beyond the largest number a table holds.*$)", "v",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 больше наибольшего числа, которое хранит таблица (около 1,8e308)")},
    {R"(^\w+ (\S+) is less than (\S+) ?(.*)$)", "vvu", QT_TRANSLATE_NOOP("CatalogFaults", "%1 меньше %2 %3")},
    {R"(^\w+ (\S+) is not greater than (\S+) ?(.*)$)", "vvu",
     QT_TRANSLATE_NOOP("CatalogFaults", "%1 — не больше %2 %3")},
    {R"(^\w+ (\S+) is greater than (\S+) ?(.*)$)", "vvu", QT_TRANSLATE_NOOP("CatalogFaults", "%1 больше %2 %3")},
    {R"(^\w+ (\S+) is neither 0 nor 1$)", "v", QT_TRANSLATE_NOOP("CatalogFaults", "%1 — не 0 и не 1")},
    {R"(^\w+ (\S+) is negative$)", "v", QT_TRANSLATE_NOOP("CatalogFaults", "%1 меньше 0")},
    {R"(^Kind '(.*)' is neither '(\w+)' nor '(\w+)'$)", "ttt",
     QT_TRANSLATE_NOOP("CatalogFaults", "«%1» — ни «%2», ни «%3»")},
    // The tables together: a core too small for the thickest wire.
    {R"(^\w+ \(.*\): record (\d+)(.*): (Size_\w+) (\S+) leaves no room for one turn of the thickest wire, Iso_Diam )"
     R"((\S+) mm in Wires record (\d+).*$)",
     "ttfvvt",
     QT_TRANSLATE_NOOP("CatalogFaults",
                       "строка %1%2: %3 %4 мм не вмещает ни одного витка самого толстого провода (диаметр в "
                       "изоляции %5 мм, строка %6 таблицы проводов)")},
};

// Uses the same context as the QT_TRANSLATE_NOOP marks, so each form's text finds its translation;
// with none loaded, the Russian source text comes back as it is.
QString Translated(const char* text) { return QCoreApplication::translate("CatalogFaults", text); }

// 'v' swaps the decimal point for the user's separator ("0.5" with ',' gives "0,5"), 'f' puts the
// field's title in guillemets, 'u' turns a rules' unit into its printed form, and 't' or any other
// letter keeps the capture as written.
QString Capture(const tool::CatalogRule& rule, char how, const QString& text, char separator) {
  switch (how) {
    case 'v':
      return WithSeparator(text, separator);
    case 'f':
      return QStringLiteral("«%1»").arg(FieldTitle(rule, text.toStdString()));
    case 'u':
      return UnitText(text.toUtf8().constData());
    default:
      return text;
  }
}

}  // namespace

// Maps a rules' fault message to the editor's wording, or returns the message unchanged when no
// form fits.
QString ShownFault(const tool::CatalogRule& rule, const std::string& fault, char separator) {
  // Built once, on the first call; entry i is the compiled pattern of kForms[i], so the index
  // found below also selects that form's text and capture letters.
  static const std::vector<QRegularExpression> patterns = [] {
    std::vector<QRegularExpression> compiled;
    for (const FaultForm& form : kForms) compiled.emplace_back(QString::fromUtf8(form.pattern));
    return compiled;
  }();
  const QString text = QString::fromStdString(fault);
  // Stops at the first form that matches. For example, "Iso_Diam 0.3 is less than Diam 0.4: ..."
  // meets the Iso_Diam form before the general "is less than" form, which would also match it.
  for (size_t i = 0; i < patterns.size(); ++i) {
    const QRegularExpressionMatch match = patterns[i].match(text);
    if (!match.hasMatch()) continue;
    QString shown = Translated(kForms[i].text);
    const QString captures = QString::fromLatin1(kForms[i].captures);
    // Each arg call fills the lowest placeholder still left. Trace: "Capacity 0.5 is less than 1
    // uF" matches "vvu" with "0.5", "1", "uF"; with ',' this gives "0,5 меньше 1 мкФ" when "uF" is
    // in the unit list.
    for (int c = 0; c < captures.size(); ++c)
      shown = shown.arg(Capture(rule, captures[c].toLatin1(), match.captured(c + 1), separator));
    // When a message names no unit, the third capture is empty and the text ends in a space, as in
    // "0,5 меньше 1 "; trimming removes that space.
    return shown.trimmed();
  }
  return text;
}

}  // namespace lcf
