#pragma once
// A picture drawn by code at the resolution of the screen it is on: at 150 %
// it is drawn with 1.5 device pixels to the logical one instead of being
// enlarged from a 100 % bitmap, and it is drawn again when its window moves to
// a screen of another scale.
#include <QImage>
#include <QLabel>
#include <functional>

namespace lcf {

class SharpPicture : public QLabel {
 public:
  using Drawing = std::function<QImage(qreal ratio)>;
  SharpPicture(Drawing drawing, QWidget* parent);

 protected:
  bool event(QEvent* event) override;

 private:
  void DrawForScreen();
  Drawing drawing_;
};

}  // namespace lcf
