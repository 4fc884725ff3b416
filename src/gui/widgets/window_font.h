#pragma once
#include <QFont>

namespace lcf {

// The font of every window: the desktop's sans-serif family at the designed
// 11 pixels, or at the largest smaller size at which every caption of the
// main window fits the room the layout gives it.
QFont WindowFont();

// Makes WindowFont() the font of the whole program, hints, message boxes and
// standard dialogs included, so that no window speaks in another size.
void UseWindowFontThroughout();

}  // namespace lcf
