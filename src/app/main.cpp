// Pievario's entry point. The windows of the program come with their own code;
// until then the program opens the archive of its folder and says so.

#include "SqlError.h"
#include "SqliteEngine.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString archive = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("archivio.mdb"));

    QString text;
    try {
        SqliteEngine engine;
        engine.open(archive, Engine::Mode::ReadWrite);
        auto rows = engine.query(QStringLiteral("select RagioneSociale from Parrocchia"));
        const QString parish = rows->next() ? rows->text(0) : QString();
        text = QStringLiteral("Archivio: %1\nParrocchia: %2").arg(archive, parish.isEmpty() ? QStringLiteral("(non ancora indicata)") : parish);
    } catch (const SqlError &e) {
        text = e.message();
    }

    QDialog window;
    window.setWindowTitle(QStringLiteral("Pievario - "));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(text, &window));
    window.resize(480, 160);
    window.show();
    return app.exec();
}
