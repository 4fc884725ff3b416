#pragma once

namespace lcf::cli {

// The decimal separator of the user's regional setting, for both front ends
// (Qt's system locale: LC_ALL, then LC_NUMERIC, then LANG, with no need for the
// locale to be installed). A full stop where the setting gives none, or gives
// one that is not a single ASCII character (EntrySeparatorFor).
char SystemDecimalSeparator();

}  // namespace lcf::cli
