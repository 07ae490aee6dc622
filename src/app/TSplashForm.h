#pragma once

#include <QDialog>

// The window shown while the program starts. When no printer can be had it says
// so and asks the program to end (the program cannot print its certificates).
class TSplashForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSplashForm(QWidget *parent = nullptr);

    // The printer check of the window's activation; false when the program must end.
    bool FormActivate();

    // The program's emblem, drawn rather than loaded so it needs no file.
    static QPixmap emblem(const QSize &size);
};

extern TSplashForm *SplashForm;
