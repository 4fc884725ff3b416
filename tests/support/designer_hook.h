#pragma once
// The one way into a designer's working state: tests that drive a run's steps
// one by one set first what the run's earlier steps would have left.
#include "design/design_state.h"
#include "design/filter_designer.h"

namespace lcf::test {

class DesignerHook {
 public:
  static DesignState& State(FilterDesigner& designer) { return designer.state_; }
};

// The state the steps of `designer` read and write.
inline DesignState& MutableState(FilterDesigner& designer) { return DesignerHook::State(designer); }

}  // namespace lcf::test
