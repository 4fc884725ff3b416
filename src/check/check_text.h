#pragma once
// The design check as lines of text: what `lcfilter-calc --check` prints and
// what the results window saves and prints after the report, so that the
// table reads the same wherever it is shown.
#include <string>
#include <vector>

#include "check/check_types.h"

namespace lcf::check {

// "Проверка конструкции:", then one line per check, its verdict first and its
// id last (for scripts that grep), then a line naming the checks that could
// not be made, if any. No line ends.
std::vector<std::string> CheckTableLines(const std::vector<Check>& checks);

// What a check's limit is. Every limit bounds its value from above; it is the
// level past which the check fails, or past which it only warns.
enum class LimitLevel { Fail, Warn, None };
LimitLevel CheckLimitLevel(const std::string& id);

// The unit people read beside a check's figures: its own, and for a ratio
// without one "о. е." (relative units).
std::string DisplayUnit(const Check& check);
// The value with its unit ("1,2 Тл"); the chain's chokes and capacitors
// together ("2 и 4 шт"); "—" where it could not be computed.
std::string ValueText(const Check& check, char separator);
// The limit as a maximum with its level: "до 1,6 Тл, иначе отказ",
// "до 1,2 о. е., иначе внимание"; "—" for a check without one.
std::string LimitText(const Check& check, char separator);

// The ids of the checks that failed, in their order. Warnings and checks
// without data are no failures.
std::vector<std::string> FailedIds(const std::vector<Check>& checks);

}  // namespace lcf::check
