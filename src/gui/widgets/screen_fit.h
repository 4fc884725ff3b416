#pragma once
// Windows that fit the screen they open on: at 200 % a laptop's screen holds
// fewer logical pixels than the designed windows need, and a window that runs
// off the screen hides its lower controls. Also where a second window opens
// so that it leaves the first one in view.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollArea;
class QWidget;

namespace lcf {

// The window manager's frame around a client area before the window has one
// to measure: a title bar and thin borders as common desktops draw them
// (estimate, generous at 100 % and more so at higher scales, where the frame
// is drawn in device pixels).
inline constexpr QMargins kFrameAllowance(6, 32, 6, 6);

// The frame of a shown window as measured, else kFrameAllowance.
QMargins FrameMargins(const QWidget& window);
// The available area (without panels and docks) of the screen the window is
// on, or of the primary screen.
QRect AvailableArea(const QWidget& window);
// The largest client area a window of these frame margins may have on `area`.
QSize ClientRoom(const QRect& area, const QMargins& frame);

// Where a window whose frame is `size` goes beside the frame `anchor`, within
// `area`: to its right, else its left, else below, else above, whichever has
// room first, level with the anchor's top (or left) where the area allows.
// Where none has room, the place in `area` that covers the least of `anchor`.
QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& area);

// A frameless scroll area that gives its content the whole window where the
// window is large enough for the content's minimum size, and scrolls it where
// not; at the designed sizes it is invisible.
QScrollArea* NewFittingScrollArea(QWidget& window);

}  // namespace lcf
