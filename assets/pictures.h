#pragma once

#include <QPixmap>
#include <QString>

class QIcon;
class QPainter;
class QPointF;

namespace gradomat {

// Makes the compiled-in pictures (":/background.png", ":/about.png", the
// icon in every size of the desktop's icon theme) available. Call once at
// start, before a window loads one: the pictures live in a static library
// that nothing else refers to by name, and without this call a linker may
// drop them. Calling it more than once is harmless.
void registerPictures();

// The program's icon in every size the desktop's icon theme has (32, 64, 128
// and 256 pixels), so that a task bar or a window switcher on a scaled screen
// takes the size it shows rather than enlarging the smallest.
QIcon programIcon();

// The icon at its natural size only, 32 pixels, which is quick to hand over
// while the window opens.
QIcon naturalProgramIcon();

// A picture the windows paint, drawn for the screen it lands on. Besides
// name.png, the natural size, the resources hold name@2x.png and
// name@3x.png, the same picture drawn twice and three times as fine. Painted
// on a screen scaled by 1 it is the natural picture, pixel for pixel; on a
// scaled screen it is the finer drawing that fits, shrunk smoothly where the
// scale lies between (1.25, 1.5, 1.75), so that no pixel of the picture comes
// out wider than its neighbours. It always covers the natural size in the
// window's own (logical) pixels.
class ScaledPicture
{
public:
    explicit ScaledPicture(const QString &path);

    // Paints the picture with its top-left corner at topLeft.
    void paint(QPainter &painter, const QPointF &topLeft) const;

private:
    const QPixmap &finerFor(qreal scale) const;

    QString m_path;
    QPixmap m_natural;
    // Read from the resources the first time a scaled screen asks for it:
    // an unscaled screen never does.
    mutable QPixmap m_finer;
};

} // namespace gradomat
