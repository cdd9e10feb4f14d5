/*
 * Draws the client area's backdrop from one picture member, set up at construction and reused by
 * every repaint.
 */
#include "clientarea.h"

#include <QPainter>
#include <QPointF>

namespace gradomat {

ClientArea::ClientArea(QWidget *parent)
    : QWidget(parent)
    , m_background(QStringLiteral(":/background.png"))
{
    setObjectName(QStringLiteral("clientArea"));
}

void ClientArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Qt clips this to the region being repainted, so the event's rectangle can be ignored.
    m_background.paint(painter, QPointF(0, 0));
}

} // namespace gradomat
