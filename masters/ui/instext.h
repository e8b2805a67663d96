#pragma once
// The insert prompt of the master editors: a yellow text box of the start screen laid over
// the current cell of the grid that inserts. Up arrow answers "above", Down arrow "below",
// ESC cancels; a click answers by the side of "・" it falls on. Any other key leaves it open.

#include "masters/insertprompt.h"

#include <QWidget>

#include <functional>

namespace plat::ui {
class FlexGrid;
}

namespace masters::ui {

class INStext : public QWidget {
    Q_OBJECT
public:
    explicit INStext(QWidget* startScreen);

    // Shows the prompt with `text` over cell (row, col) of `grid`, in the screen's font size
    // less 2 points, and gives it the focus; it stays over that row while the grid scrolls.
    // The answer goes to `answer` once the prompt has hidden itself.
    void showOver(const QString& text, plat::ui::FlexGrid* grid, int row, int col,
                  std::function<void(InsertAnswer)> answer);
    // Hides the prompt without an answer (the editors' close buttons).
    void dismiss();

    QString text() const { return text_; }
    // Where "・" is drawn, in the prompt's own pixels (left and right edge).
    std::pair<double, double> dotSpan() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void placeOver(const QRect& cell);
    void answer(InsertAnswer a);

    QString text_;
    std::function<void(InsertAnswer)> answer_;
};

}  // namespace masters::ui
