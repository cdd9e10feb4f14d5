#pragma once

#include <QComboBox>

namespace gradomat {

// A drop-down list that turns with the mouse wheel only while the user works
// in it: when it has the keyboard focus (its open drop-down takes the wheel
// itself). A wheel turned while the pointer merely rests on it would
// otherwise change the choice under the user's hand. The list takes the
// focus by Tab or a click, never by the wheel (Qt's default would hand it the
// focus first), and a wheel it does not use goes on to the widget it lies
// on, like any wheel that no control uses.
class FocusedWheelComboBox : public QComboBox
{
public:
    explicit FocusedWheelComboBox(QWidget *parent);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace gradomat
