#pragma once

// Runs every test function of an engine test twice: in the "C" locale and in
// a German one, whose decimal separator is a comma. A Qt program switches the
// C library to the desktop's locale at start, and the engine's texts must not
// change with it.

#include <QTest>

#include <clocale>

namespace gradomat::testing {

inline void addLocaleRows()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C locale") << QByteArray("C");
    QTest::newRow("German locale, decimal comma") << QByteArray("de_DE.UTF-8");
}

inline void switchToRowLocale()
{
    QFETCH_GLOBAL(QByteArray, locale);
    if (!std::setlocale(LC_ALL, locale.constData()))
        QSKIP(qPrintable("The locale " + locale + " is not installed; the set-up script generates it."));
    // Proves the switch took effect: this locale really writes a comma.
    if (locale != "C")
        QCOMPARE(std::localeconv()->decimal_point, ",");
}

inline void restoreCLocale()
{
    std::setlocale(LC_ALL, "C");
}

} // namespace gradomat::testing
