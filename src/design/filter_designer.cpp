// The designer: its fields of the four catalogues, and the searches it runs.
#include "design/filter_designer.h"

namespace lcf {

FilterDesigner::FilterDesigner(const Entries& entries, ErrorSink& errors, Catalogs catalogs)
    : entries_(entries),
      errors_(errors),
      catalogs_(catalogs),
      wire_section_(catalogs.wires, "Section"),
      wire_diam_(catalogs.wires, "Diam"),
      wire_iso_diam_(catalogs.wires, "Iso_Diam"),
      wire_g1m_(catalogs.wires, "G1m"),
      s_gst_(catalogs.s_core, "Gst"),
      s_scso_(catalogs.s_core, "ScSo"),
      s_lc_(catalogs.s_core, "Lc"),
      s_a_(catalogs.s_core, "Size_a"),
      s_b_(catalogs.s_core, "Size_b"),
      s_c_(catalogs.s_core, "Size_c"),
      s_h_(catalogs.s_core, "Size_h"),
      s_cc_(catalogs.s_core, "Size_cc"),
      s_hh_(catalogs.s_core, "Size_hh"),
      s_type_(catalogs.s_core, "TypeSize"),
      f_gst_(catalogs.f_core, "Gst"),
      f_scso_(catalogs.f_core, "ScSo"),
      f_lc_(catalogs.f_core, "Lc"),
      f_a_(catalogs.f_core, "Size_a"),
      f_b_(catalogs.f_core, "Size_b"),
      f_d_(catalogs.f_core, "Size_d"),
      f_dd_(catalogs.f_core, "Size_dd"),
      f_type_(catalogs.f_core, "TypeSize"),
      cap_capacity_(catalogs.cap, "Capacity"),
      cap_voltage_(catalogs.cap, "Voltage"),
      cap_mass_(catalogs.cap, "Mass"),
      cap_type_(catalogs.cap, "Type"),
      s_bsat_(catalogs.s_core, "Bsat"),
      f_bsat_(catalogs.f_core, "Bsat"),
      wire_temp_class_(catalogs.wires, "TempClass"),
      cap_kind_(catalogs.cap, "Kind"),
      cap_tan_delta_(catalogs.cap, "TanDelta"),
      cap_tan_delta_freq_(catalogs.cap, "TanDeltaFreq"),
      cap_esr_(catalogs.cap, "ESR"),
      cap_ripple_current_(catalogs.cap, "RippleCur"),
      cap_ripple_freq_(catalogs.cap, "RippleFreq"),
      s_estimated_(catalogs.s_core, "Estimated"),
      f_estimated_(catalogs.f_core, "Estimated"),
      wire_estimated_(catalogs.wires, "Estimated"),
      cap_estimated_(catalogs.cap, "Estimated"),
      s_grade_(catalogs.s_core, "Grade"),
      f_material_(catalogs.f_core, "Material") {
  ChooseSearches();
}

void FilterDesigner::SetReferenceSearches(bool on) {
  plain_searches_ = on;
  ChooseSearches();
}

void FilterDesigner::SetCheckedMode(bool on) {
  checked_ = on;
  ChooseSearches();
}

void FilterDesigner::SetAcceptNoData(bool on) { accept_no_data_ = on; }

DesignMode FilterDesigner::Mode() const {
  return optimal_mode_ ? DesignMode::Optimal : checked_ ? DesignMode::Checked : DesignMode::Method;
}

void FilterDesigner::ChooseSearches() {
  searches_ = plain_searches_ || checked_ ? MakePlainSearches() : MakeIndexedSearches();
}

}  // namespace lcf
