#pragma once
// The pictures of the eight door types: the shape as a heavy black outline, dashed dimension
// lines with arrow heads labelled A to F where the dimension boxes lie over the picture, and
// the type number as a red circled digit at the top left.

#include <QSize>
#include <QWidget>

class QPainter;

namespace fittings::ui {

// Draws door type 1..8 into the rectangle (0, 0, pixels) of the painter. The art is laid out
// in twips from the picture's top left corner, the units of the dimension boxes' offsets,
// so that each letter lies under its box at any twips per pixel.
void drawDoorType(QPainter& p, int type, const QSize& pixels, double twipsPerPixel);

// One picture (Doorimage(index)): clicks on an enabled picture are reported; a disabled
// picture is shown faded.
class DoorImage : public QWidget {
    Q_OBJECT
public:
    DoorImage(int index, QWidget* parent = nullptr);
    int index() const { return index_; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int index_;
};

}  // namespace fittings::ui
