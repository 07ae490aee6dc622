// The report program's entry point; the report run comes with its own code.

#include <QApplication>
#include <QDialog>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog window;
    window.setWindowTitle(QStringLiteral("Stampa"));
    window.resize(480, 160);
    window.show();
    return app.exec();
}
