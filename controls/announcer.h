#pragma once

#include <QString>
#include <QWidget>

namespace gradomat {

// Tells a screen reader, at the moment it happens, what the window did that
// the user did not type: the results of a conversion, the values of an
// example, the fields a view shows. It shows nothing on the screen.
//
// It is an invisible notification: each message shows it afresh, and screen
// readers speak a notification the moment it is shown (Orca does so from
// version 43 on, through every Qt 6 release's AT-SPI bridge). Putting such a
// text into a field's own accessible name or description instead would make
// the screen reader read it as the field's name on every visit.
//
// Workaround: Qt 6.4 has no way to make a screen reader say a message; an unseen notification shown afresh does
// Needed by: Qt 6.4 with Orca 43 (Debian 12); Qt 6.8 with Orca 48 could do without it
// Can go when: Qt 6.4 is no longer supported: from Qt 6.8 on, a QAccessibleAnnouncementEvent sent from the window says the same without a widget of its own
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &message);
    QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_message;
};

} // namespace gradomat
