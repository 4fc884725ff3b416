#pragma once
// What the catalogue editor tells the user about the tables and their fields:
// each table's and field's name as people say it, the unit, what the field is
// and the values it may hold. The units and bounds are those the catalogue
// rules judge by (catalog_values.h, field_ranges.h), so a hint cannot promise
// a value a save refuses.
#include <QString>
#include <string>

namespace lcf {

namespace tool {
struct CatalogRule;
}

// "Конденсаторы" for Cap.
QString TableTitle(const tool::CatalogRule& rule);

// A unit as the rules write it ("cm^4", "uF") the way it is printed ("см⁴",
// "мкФ"); one not listed as it stands.
QString UnitText(const char* unit);

// "Емкость, мкФ": the column's title with the field's unit; a field no rule
// knows by its own name.
QString FieldTitle(const tool::CatalogRule& rule, const std::string& field);

// What the field is, the values it may hold (numbers with `separator`) and,
// for the field the program searches by, the order of the rows.
QString FieldHint(const tool::CatalogRule& rule, const std::string& field, char separator);

// A number as the rules and the files write it, with the user's separator.
QString WithSeparator(QString number, char separator);

}  // namespace lcf
