#pragma once
#include <QFont>

namespace lcf {

// The font of both windows: the desktop's sans-serif family (or a narrower
// cut of it) at the largest pixel size, at most the designed 11 pixels, at
// which every caption of the main window fits the control designed for it.
QFont WindowFont();

}  // namespace lcf
