#include "paradox_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

extern "C" {  // pxlib declares its functions for C only
#include <paradox.h>
}

#include "engine/report/report_text.h"

namespace lcf::test {

void WriteParadoxFixture(const std::string& path, const FixtureTable& table) {
  const size_t numbers = table.number_fields.size();
  const size_t fields = numbers + table.text_fields.size();
  std::vector<std::vector<std::string>> texts;
  std::vector<size_t> widths(fields, 8);
  for (size_t f = numbers; f < fields; ++f) widths[f] = 1;
  for (const auto& row : table.rows) {
    texts.emplace_back();
    for (size_t t = 0; t < table.text_fields.size(); ++t) {
      texts.back().push_back(EncodeForSaving(t < row.texts.size() ? row.texts[t] : ""));
      widths[numbers + t] = std::max(widths[numbers + t], texts.back().back().size());
    }
  }

  pxdoc_t* doc = PX_new();
  ASSERT_NE(doc, nullptr);
  auto* specs = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * fields, "fields"));
  for (size_t f = 0; f < fields; ++f) {
    const std::string& name = f < numbers ? table.number_fields[f] : table.text_fields[f - numbers];
    specs[f].px_fname = PX_strdup(doc, name.c_str());
    specs[f].px_ftype = f < numbers ? pxfNumber : pxfAlpha;
    specs[f].px_flen = static_cast<int>(widths[f]);
    specs[f].px_fdc = 0;
  }
  ASSERT_GE(PX_create_file(doc, specs, static_cast<int>(fields), path.c_str(), pxfFileTypNonIndexDB), 0) << path;
  PX_set_value(doc, "codepage", 1251);

  size_t record_size = 0;
  for (size_t w : widths) record_size += w;
  std::vector<char> record(record_size);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    std::fill(record.begin(), record.end(), '\0');
    char* at = record.data();
    for (size_t f = 0; f < fields; ++f) {
      if (f < numbers) {
        PX_put_data_double(doc, at, 8, table.rows[r].numbers.at(f));
      } else if (!texts[r][f - numbers].empty()) {
        PX_put_data_alpha(doc, at, static_cast<int>(widths[f]), texts[r][f - numbers].data());
      }
      at += widths[f];
    }
    ASSERT_GE(PX_put_record(doc, record.data()), 0) << path;
  }
  PX_close(doc);
  PX_delete(doc);
}

}  // namespace lcf::test
