#pragma once

#include "pictures.h"

#include <QDialog>
#include <QString>

class QKeyEvent;
class QPaintEvent;

namespace gradomat {

struct AboutLabel;

// The About window: the About picture with the program's name, its version,
// the freeware notice and the release date beside it. It is constant data on
// the screen: it has no buttons and reacts to no key or click, so only its
// close box (or the desktop's close command) ends it.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createFrame();
    void createLabels();
    void createLabel(const AboutLabel &definition);

    ScaledPicture m_picture;
};

// Builds the About window, shows it modally over parent and returns once the
// user has closed it. The window is destroyed on closing.
void showAboutWindow(QWidget *parent);

} // namespace gradomat
