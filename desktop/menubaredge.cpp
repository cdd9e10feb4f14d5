#include "menubaredge.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace gradomat {

namespace {

// Fusion draws the bar's bottom edge piece by piece: each item, and the empty
// rest of the bar, draws a line of one pixel from its first to its last
// column (QRect::right(), one short of where the next item begins), and the
// bar clips each of them to its own box. On an unscaled screen that line
// fills the last column too; scaled, it stops half a pixel short of the box's
// end, which leaves one screen pixel out where two items meet.
//
// Given a box one pixel wider at each end, Fusion draws the same bar: the
// text keeps its centre, the background is clipped back to the item, and the
// edge runs to the very end of the item's box. An item whose menu is open is
// drawn as it is: its highlight frame needs its true box.
class WholeEdgeStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        const bool open = option->state.testFlag(State_Selected)
                          && option->state.testFlag(State_Sunken);
        if (item && !open && (element == CE_MenuBarItem || element == CE_MenuBarEmptyArea)) {
            QStyleOptionMenuItem wider = *item;
            wider.rect.adjust(-1, 0, 1, 0);
            QProxyStyle::drawControl(element, &wider, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void keepMenuBarEdgeWhole(QMenuBar *bar)
{
    // Other styles draw their bars in their own ways, which a wider box
    // could cut.
    const QString styleName = QApplication::style()->name();
    if (styleName.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    auto *style = new WholeEdgeStyle(QStyleFactory::create(styleName));
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace gradomat
