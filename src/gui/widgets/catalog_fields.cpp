/*
 * Builds what the catalogue editor shows for tables and fields: the table's name, a column title
 * with its unit, and a hint that lists the allowed values. The fixed arrays kTables and kFields
 * hold the translatable names and meanings. The lookup helpers find a field's text, its required
 * range from tool::ValueRanges, or its entry in the rule's optional_fields. FieldTitle combines a
 * title and a unit. FieldHint combines the meaning, RangeText's statement of allowed values, a
 * note for the sort field, and the field's name in the file. All numbers go through WithSeparator,
 * so they show the user's decimal separator.
 */
#include "gui/widgets/catalog_fields.h"

#include <strings.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "base/number_format.h"
#include "catalog/rules/catalog_rules.h"
#include "catalog/rules/catalog_values.h"
#include "catalog/paradox/paradox_writer.h"
#include "check/field_ranges.h"

namespace lcf {
namespace {

// Uses the context that every QT_TRANSLATE_NOOP mark in this file gives, so the table, field, unit
// and range texts find their translations.
QString Translated(const char* text) { return QCoreApplication::translate("CatalogFields", text); }

// A table's shown name, keyed by the rule's component name.
struct TableText {
  // Compared with rule.component case-sensitively.
  const char* component;
  const char* title;
};
// A component that is not listed here keeps its own name as its title.
const TableText kTables[] = {
    {"S_Core", QT_TRANSLATE_NOOP("CatalogFields", "Сердечники (сталь)")},
    {"F_Core", QT_TRANSLATE_NOOP("CatalogFields", "Кольца (феррит)")},
    {"Wires", QT_TRANSLATE_NOOP("CatalogFields", "Провода")},
    {"Cap", QT_TRANSLATE_NOOP("CatalogFields", "Конденсаторы")},
};

// A field's name and meaning; `component` null for a field that means the
// same in every table it is in.
struct FieldText {
  // Null means the entry serves any table. FindField takes the first entry that fits, so a null
  // entry placed before a table-specific entry for the same field would hide that entry.
  const char* component;
  // Matched against a file's field name without regard to case.
  const char* field;
  const char* title;
  const char* meaning;
};
// Some fields appear twice, once for S_Core and once for F_Core, because their meaning differs
// between the two tables.
const FieldText kFields[] = {
    {nullptr, "Gst", QT_TRANSLATE_NOOP("CatalogFields", "Масса"),
     QT_TRANSLATE_NOOP("CatalogFields", "Масса сердечника; доля сердечника в массе фильтра.")},
    {"S_Core", "ScSo", QT_TRANSLATE_NOOP("CatalogFields", "Sc·So"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Произведение площади сечения стержня на площадь окна; не дальше чем в 2 раза от "
                       "(a·b/100)·(c·h/100).")},
    {"F_Core", "ScSo", QT_TRANSLATE_NOOP("CatalogFields", "Sc·So"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Произведение площади сечения кольца на площадь окна; не дальше чем в 2 раза от "
                       "(a·b/100)·(π·d²/400).")},
    {"S_Core", "Lc", QT_TRANSLATE_NOOP("CatalogFields", "Длина магн. линии"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Средняя длина магнитной линии; не дальше чем в 2 раза от (2·(c+h)+π·a/2)/10.")},
    {"F_Core", "Lc", QT_TRANSLATE_NOOP("CatalogFields", "Длина магн. линии"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Эффективная длина магнитной линии кольца; не дальше чем в 2 раза от π·(D+d)/20.")},
    {"S_Core", "Size_a", QT_TRANSLATE_NOOP("CatalogFields", "Стержень a"),
     QT_TRANSLATE_NOOP("CatalogFields", "Ширина центрального стержня: первая сторона его сечения.")},
    {"S_Core", "Size_b", QT_TRANSLATE_NOOP("CatalogFields", "Пакет b"),
     QT_TRANSLATE_NOOP("CatalogFields", "Толщина пакета: вторая сторона сечения стержня.")},
    {"S_Core", "Size_c", QT_TRANSLATE_NOOP("CatalogFields", "Окно c"),
     QT_TRANSLATE_NOOP("CatalogFields", "Ширина окна.")},
    {"S_Core", "Size_h", QT_TRANSLATE_NOOP("CatalogFields", "Окно h"),
     QT_TRANSLATE_NOOP("CatalogFields", "Высота окна; 2 мм из нее занимает каркас катушки.")},
    {"S_Core", "Size_cc", QT_TRANSLATE_NOOP("CatalogFields", "Ширина"),
     QT_TRANSLATE_NOOP("CatalogFields", "Полная ширина сердечника; больше двух ширин окна c.")},
    {"S_Core", "Size_hh", QT_TRANSLATE_NOOP("CatalogFields", "Высота"),
     QT_TRANSLATE_NOOP("CatalogFields", "Полная высота сердечника; больше высоты окна h.")},
    {"F_Core", "Size_a", QT_TRANSLATE_NOOP("CatalogFields", "Ширина a"),
     QT_TRANSLATE_NOOP("CatalogFields", "Радиальная ширина кольца; не дальше чем в 2 раза от (D−d)/2.")},
    {"F_Core", "Size_b", QT_TRANSLATE_NOOP("CatalogFields", "Высота b"),
     QT_TRANSLATE_NOOP("CatalogFields", "Высота кольца (стопки колец).")},
    {"F_Core", "Size_d", QT_TRANSLATE_NOOP("CatalogFields", "Диаметр d"),
     QT_TRANSLATE_NOOP("CatalogFields", "Внутренний диаметр: место для обмотки.")},
    {"F_Core", "Size_dd", QT_TRANSLATE_NOOP("CatalogFields", "Диаметр D"),
     QT_TRANSLATE_NOOP("CatalogFields", "Наружный диаметр; больше внутреннего d.")},
    {nullptr, "TypeSize", QT_TRANSLATE_NOOP("CatalogFields", "Типоразмер"),
     QT_TRANSLATE_NOOP("CatalogFields", "Обозначение сердечника, как его печатает отчет.")},
    {nullptr, "Bsat", QT_TRANSLATE_NOOP("CatalogFields", "Bнас"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Индукция, которую сердечник в дросселе не должен превышать (насыщение при рабочей "
                       "температуре); ее читает только проверка расчета.")},
    {"S_Core", "Grade", QT_TRANSLATE_NOOP("CatalogFields", "Марка стали"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Марка электротехнической стали ленты; по ней проверка расчета берет потери в сердечнике, "
                       "и только она ее читает.")},
    {"F_Core", "Material", QT_TRANSLATE_NOOP("CatalogFields", "Материал"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Марка феррита; по ней проверка расчета берет потери в сердечнике, и только она ее читает.")},
    {nullptr, "Section", QT_TRANSLATE_NOOP("CatalogFields", "Сечение"),
     QT_TRANSLATE_NOOP("CatalogFields", "Сечение жилы без изоляции.")},
    {nullptr, "Diam", QT_TRANSLATE_NOOP("CatalogFields", "Диаметр"),
     QT_TRANSLATE_NOOP("CatalogFields", "Диаметр жилы без изоляции.")},
    {nullptr, "Iso_Diam", QT_TRANSLATE_NOOP("CatalogFields", "Диаметр в изоляции"),
     QT_TRANSLATE_NOOP("CatalogFields", "Наибольший диаметр провода в изоляции; не меньше диаметра жилы.")},
    {nullptr, "G1m", QT_TRANSLATE_NOOP("CatalogFields", "Масса 1 м"),
     QT_TRANSLATE_NOOP("CatalogFields", "Масса метра провода; дает массу обмотки.")},
    {nullptr, "TempClass", QT_TRANSLATE_NOOP("CatalogFields", "Класс нагревостойкости"),
     QT_TRANSLATE_NOOP("CatalogFields", "Класс нагревостойкости изоляции; его читает только проверка расчета.")},
    {nullptr, "Capacity", QT_TRANSLATE_NOOP("CatalogFields", "Емкость"),
     QT_TRANSLATE_NOOP("CatalogFields", "Номинальная емкость конденсатора.")},
    {nullptr, "Voltage", QT_TRANSLATE_NOOP("CatalogFields", "Напряжение"),
     QT_TRANSLATE_NOOP("CatalogFields", "Номинальное напряжение.")},
    {nullptr, "Mass", QT_TRANSLATE_NOOP("CatalogFields", "Масса"),
     QT_TRANSLATE_NOOP("CatalogFields", "Масса одного конденсатора.")},
    {nullptr, "Type", QT_TRANSLATE_NOOP("CatalogFields", "Тип"),
     QT_TRANSLATE_NOOP("CatalogFields", "Тип (серия) конденсатора, как его печатает отчет.")},
    {nullptr, "Kind", QT_TRANSLATE_NOOP("CatalogFields", "Вид"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Электролитический (electrolytic) или пленочный (film); его читает только проверка "
                       "расчета.")},
    {nullptr, "TanDelta", QT_TRANSLATE_NOOP("CatalogFields", "tgδ"),
     QT_TRANSLATE_NOOP("CatalogFields", "Наибольший тангенс угла потерь на частоте «Частота tgδ».")},
    {nullptr, "TanDeltaFreq", QT_TRANSLATE_NOOP("CatalogFields", "Частота tgδ"),
     QT_TRANSLATE_NOOP("CatalogFields", "Частота, на которой указан tgδ; нужна, когда tgδ указан.")},
    {nullptr, "ESR", QT_TRANSLATE_NOOP("CatalogFields", "ЭПС"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Эквивалентное последовательное сопротивление одного конденсатора на высокой частоте; "
                       "не больше tgδ/(2π·f·C). Пусто: проверка выводит его из tgδ.")},
    {nullptr, "RippleCur", QT_TRANSLATE_NOOP("CatalogFields", "Ток пульсаций"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "Допустимый ток пульсаций одного конденсатора (действующее значение) на частоте «Частота "
                       "тока пульсаций».")},
    {nullptr, "RippleFreq", QT_TRANSLATE_NOOP("CatalogFields", "Частота тока пульсаций"),
     QT_TRANSLATE_NOOP("CatalogFields", "Частота, на которой указан ток пульсаций; нужна, когда он указан.")},
    {nullptr, "Estimated", QT_TRANSLATE_NOOP("CatalogFields", "Оценка"),
     QT_TRANSLATE_NOOP("CatalogFields",
                       "1: значения строки оценены, а не взяты из опубликованной таблицы; проверка расчета "
                       "предупреждает о такой детали.")},
};

// Returns the first entry whose component is null or equals rule.component exactly, and whose
// field equals `field` ignoring case. For example, "scso" in F_Core skips the S_Core entry and
// returns the F_Core one. Returns null when no entry fits.
const FieldText* FindField(const tool::CatalogRule& rule, const std::string& field) {
  for (const FieldText& text : kFields)
    if ((!text.component || std::strcmp(text.component, rule.component) == 0) &&
        ::strcasecmp(text.field, field.c_str()) == 0)
      return &text;
  return nullptr;
}

// Returns the first range of the rule whose field matches ignoring case, or null for a field that
// has no required range.
const tool::ValueRange* RequiredRange(const tool::CatalogRule& rule, const std::string& field) {
  for (const tool::ValueRange& range : tool::ValueRanges(rule))
    if (::strcasecmp(range.field, field.c_str()) == 0) return &range;
  return nullptr;
}

// Looks `field` up, ignoring case, among the fields the rule allows to be left empty; returns null
// when it is not one of them.
const tool::OptionalField* FindOptional(const tool::CatalogRule& rule, const std::string& field) {
  for (const tool::OptionalField& optional : rule.optional_fields)
    if (::strcasecmp(optional.name, field.c_str()) == 0) return &optional;
  return nullptr;
}

// The pointer converts to bool: true exactly when FindOptional found an entry.
bool IsOptional(const tool::CatalogRule& rule, const std::string& field) { return FindOptional(rule, field); }

// Takes a required range's unit first. Otherwise it uses check::OptionalFieldRange's unit, but
// only if the rule lists the field as optional. Otherwise it returns "". It never returns null, so
// callers test the result with *unit.
const char* UnitOf(const tool::CatalogRule& rule, const std::string& field) {
  if (const tool::ValueRange* range = RequiredRange(rule, field)) return range->unit;
  if (const check::FieldRange* range = check::OptionalFieldRange(field); range && IsOptional(rule, field))
    return range->unit;
  return "";
}

// A bound as people write it: 0.00001 and 10 000 000, not 1e-05 and 1e+07.
QString Bound(double x, char separator) {
  QString text = QString::fromStdString(FormatNumber(x, {.digits = NumberFormat::Digits::kShortestFixed}));
  int point = static_cast<int>(text.indexOf(u'.'));
  if (point < 0) point = static_cast<int>(text.size());
  // Groups the integer part in threes, right to left, only when it has more than four characters.
  // Trace for 10000000: point is 8, so spaces go in at 5, then at 2, giving "10 000 000". 1234
  // stays as it is, 12345 becomes "12 345", and the digits after the point are never grouped.
  // Inserting from the right keeps the earlier positions valid.
  for (int at = point - 3; at > 0 && point > 4; at -= 3) text.insert(at, QChar(0x202F));  // a narrow space
  // Applied after grouping, because the grouping loop looks for the '.'.
  return WithSeparator(text, separator);
}

// An empty unit leaves the number alone, with no trailing space.
QString WithUnit(const QString& text, const char* unit) { return *unit ? text + u' ' + UnitText(unit) : text; }

// The cases are tried in order. A required range comes first. Then a field that is not optional,
// which is either a number or text. Then the optional fields: Kind, a field with a word list, a
// 0/1 mark, a numeric range, or only "empty means unknown".
QString RangeText(const tool::CatalogRule& rule, const std::string& field, char separator) {
  if (const tool::ValueRange* range = RequiredRange(rule, field)) {
    const QString low = Bound(range->low, separator), high = WithUnit(Bound(range->high, separator), range->unit);
    // The high bound is inclusive in both wordings, and the unit follows only the high bound.
    // low_inclusive chooses "от low до high" or "больше low, не больше high".
    return range->low_inclusive
               ? Translated(QT_TRANSLATE_NOOP("CatalogFields", "Обязательно: от %1 до %2.")).arg(low, high)
               : Translated(QT_TRANSLATE_NOOP("CatalogFields", "Обязательно: больше %1, не больше %2.")).arg(low, high);
  }
  // Neither ranged nor optional: a field listed in number_fields must hold a number, and any other
  // field is text limited to tool::kMaxAlpha characters.
  if (!IsOptional(rule, field)) {
    if (std::find(rule.number_fields.begin(), rule.number_fields.end(), field) != rule.number_fields.end())
      return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Обязательно: число."));
    return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Текст не длиннее %1 знаков кодировки Windows-1251."))
        .arg(tool::kMaxAlpha);
  }
  const QString unknown = Translated(QT_TRANSLATE_NOOP("CatalogFields", "Пусто: каталог не указывает."));
  // Kind's two allowed words come from the first two entries of check::kCapacitorKinds, the same
  // place the check reads them from.
  if (::strcasecmp(field.c_str(), "Kind") == 0)
    return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Можно: %1 или %2. %3"))
        .arg(QString::fromLatin1(check::kCapacitorKinds[0]), QString::fromLatin1(check::kCapacitorKinds[1]), unknown);
  // An optional field that has a `words` function lists its words, separated by commas, in the
  // order the function gives them.
  if (const tool::OptionalField* optional = FindOptional(rule, field); optional && optional->words) {
    QStringList words;
    for (const std::string& word : optional->words()) words << QString::fromStdString(word);
    return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Можно: %1. %2")).arg(words.join(QStringLiteral(", ")), unknown);
  }
  // No range known: the hint only says that an empty cell means the catalogue does not give the
  // value.
  const check::FieldRange* range = check::OptionalFieldRange(field);
  if (!range) return unknown;
  // A mark field allows only 0 or 1. Any other range adds that 0 means the same as empty.
  if (range->mark) return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Можно: 0 или 1. %1")).arg(unknown);
  return Translated(QT_TRANSLATE_NOOP("CatalogFields", "Можно: от %1 до %2. Пусто или 0: каталог не указывает."))
      .arg(Bound(range->low, separator), WithUnit(Bound(range->high, separator), range->unit));
}

}  // namespace

// An exact match of the component gives the translated name; an unknown component shows its own
// name.
QString TableTitle(const tool::CatalogRule& rule) {
  for (const TableText& table : kTables)
    if (std::strcmp(table.component, rule.component) == 0) return Translated(table.title);
  return QString::fromLatin1(rule.component);
}

// Each rules' unit is paired with its printed form, and the printed form is translated at lookup.
QString UnitText(const char* unit) {
  static const std::pair<const char*, const char*> kUnits[] = {
      {"g", QT_TRANSLATE_NOOP("CatalogFields", "г")},          {"g/m", QT_TRANSLATE_NOOP("CatalogFields", "г/м")},
      {"mm", QT_TRANSLATE_NOOP("CatalogFields", "мм")},        {"mm^2", QT_TRANSLATE_NOOP("CatalogFields", "мм²")},
      {"cm", QT_TRANSLATE_NOOP("CatalogFields", "см")},        {"cm^4", QT_TRANSLATE_NOOP("CatalogFields", "см⁴")},
      {"uF", QT_TRANSLATE_NOOP("CatalogFields", "мкФ")},       {"V", QT_TRANSLATE_NOOP("CatalogFields", "В")},
      {"A", QT_TRANSLATE_NOOP("CatalogFields", "А")},          {"ohm", QT_TRANSLATE_NOOP("CatalogFields", "Ом")},
      {"Hz", QT_TRANSLATE_NOOP("CatalogFields", "Гц")},        {"T", QT_TRANSLATE_NOOP("CatalogFields", "Тл")},
      {"degrees C", QT_TRANSLATE_NOOP("CatalogFields", "°C")},
  };
  // Exact, case-sensitive match; an unlisted unit such as "kg" comes back as written, read as
  // UTF-8.
  for (const auto& [ascii, shown] : kUnits)
    if (std::strcmp(ascii, unit) == 0) return Translated(shown);
  return QString::fromUtf8(unit);
}

// A field kFields does not know keeps its file name with no unit. A known one becomes "title,
// unit", or the title alone when UnitOf gives "".
QString FieldTitle(const tool::CatalogRule& rule, const std::string& field) {
  const FieldText* text = FindField(rule, field);
  if (!text) return QString::fromStdString(field);
  const char* unit = UnitOf(rule, field);
  return *unit ? Translated(text->title) + QStringLiteral(", ") + UnitText(unit) : Translated(text->title);
}

// The hint lines are joined by newlines: the meaning (only for a known field), the allowed values,
// the row-order note (only when the field is the rule's sort_field, ignoring case), and always
// last the field's name in the file.
QString FieldHint(const tool::CatalogRule& rule, const std::string& field, char separator) {
  const FieldText* text = FindField(rule, field);
  QString hint = text ? Translated(text->meaning) + u'\n' : QString();
  hint += RangeText(rule, field, separator);
  if (::strcasecmp(rule.sort_field, field.c_str()) == 0)
    hint += u'\n' + Translated(QT_TRANSLATE_NOOP("CatalogFields",
                                         "Строки идут по возрастанию этого поля: расчет берет первую подходящую "
                                         "деталь в порядке таблицы."));
  return hint + u'\n' + Translated(QT_TRANSLATE_NOOP("CatalogFields", "Поле файла: %1")).arg(QString::fromStdString(field));
}

// Replaces every '.', so it suits plain numbers only; with '.' as the separator the text is
// returned unchanged.
QString WithSeparator(QString number, char separator) {
  if (separator != '.') number.replace(u'.', QChar::fromLatin1(separator));
  return number;
}

}  // namespace lcf
