#pragma once

// A bare window holding a list of the examples' kind, named "Examples": 21
// entries with texts ("Absolute Zero", "Helium Freezes", ..., "Blood
// Temperature" at 6), then two blank ones with names for readers, as the
// examples list has them; none shown at first.

#include "focusedwheelcombobox.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace gradomat::testing {

struct ExamplesListWindow
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    FocusedWheelComboBox *list = new FocusedWheelComboBox(window.get());

    // Fills and shows the list; false if the window never became active.
    bool open()
    {
        window->resize(200, 60);
        list->setAccessibleName(QStringLiteral("Examples"));
        list->setGeometry(10, 10, 150, 22);
        for (int row = 0; row < 21; ++row)
            list->addItem(QStringLiteral("Entry %1").arg(row));
        list->setItemText(0, QStringLiteral("Absolute Zero"));
        list->setItemText(1, QStringLiteral("Helium Freezes"));
        list->setItemText(6, QStringLiteral("Blood Temperature"));
        list->addItem(QString());
        list->addItem(QString());
        list->setItemData(21, QStringLiteral("Blank, empties the fields"), Qt::AccessibleTextRole);
        list->setItemData(22, QStringLiteral("Blank, shows Absolute Zero"), Qt::AccessibleTextRole);
        list->setCurrentIndex(-1);
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    // The list showing entry `shown`, with the keyboard focus come to it by
    // Tab; false if the focus did not come.
    bool focusShowing(int shown)
    {
        list->setCurrentIndex(shown);
        list->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return list->hasFocus(); });
    }
};

} // namespace gradomat::testing
