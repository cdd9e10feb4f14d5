#pragma once

#include "pictures.h"

#include <QWidget>

namespace gradomat {

// The area below the menu bar. It paints the background picture once, at its
// natural size, from its own top-left corner: never stretched, never tiled.
// The picture is a little larger than the area; what lies beyond is cut off.
// On a scaled screen it is the picture drawn for that scale, at the same
// size in the window's pixels.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    explicit ClientArea(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ScaledPicture m_background;
};

} // namespace gradomat
