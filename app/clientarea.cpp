#include "clientarea.h"

#include <QPainter>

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
    painter.drawPixmap(0, 0, m_background);
}

} // namespace gradomat
