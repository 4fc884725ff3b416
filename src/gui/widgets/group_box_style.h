#pragma once
// Group boxes drawn the way the windows were laid out for: the caption sits on
// the frame's top line, so the frame starts half a caption lower than the box
// and the contents start right under the caption. The controls placed at
// fixed positions inside a box then lie inside its frame, whatever style the
// desktop gives the rest of the window.
class QGroupBox;

namespace lcf {

// Gives `box` that look; its contentsRect() is the inside of the frame.
void DrawCaptionOnFrame(QGroupBox& box);

}  // namespace lcf
