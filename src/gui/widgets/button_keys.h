#pragma once
// The keys of a focused push button: Space presses it, as Qt has it, and so
// do Return and Enter, as users of desktop programs expect. The button does
// not become the window's default: Enter in an entry field still presses
// nothing.
class QAbstractButton;

namespace lcf {

void PressOnEnter(QAbstractButton& button);

}  // namespace lcf
