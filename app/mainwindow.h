#pragma once

#include <QMainWindow>

namespace gradomat {

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace gradomat
