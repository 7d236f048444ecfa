#pragma once
// A row of two groups of controls that puts the second under the first when the row is
// narrower than both side by side: the lottery strip of the main window keeps the lottery's
// name, the issue and its draw date whole at the window's least width, and stays one line
// where there is room.
#include <QWidget>

class QBoxLayout;

namespace jdx::ui {

class TWrapRow : public QWidget {
    Q_OBJECT
public:
    TWrapRow(QWidget* first, QWidget* second, QWidget* parent);

    // As narrow as the wider group, as high as the groups are placed now.
    QSize minimumSizeHint() const override;
    bool Wrapped() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int OneLineWidth() const;
    void Arrange(int width);

    QWidget* FFirst;
    QWidget* FSecond;
    QBoxLayout* FLayout;
};

} // namespace jdx::ui
