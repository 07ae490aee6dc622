// Draws the program's SVG picture as the PNG files of the desktop's icon theme:
//   pievario-icona picture.svg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE.png for each size. Used by the package's build.

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: pievario-icona immagine.svg CARTELLA DIMENSIONE...\n");
        return 2;
    }
    for (int i = 3; i < args.size(); ++i) {
        const int size = args[i].toInt();
        QImageReader reader(args[1]);
        reader.setScaledSize(QSize(size, size));
        QImage image = reader.read();
        const QString out = QStringLiteral("%1/%2x%2.png").arg(args[2]).arg(size);
        if (image.isNull() || size <= 0 || !image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
            std::fprintf(stderr, "pievario-icona: impossibile scrivere %s (%s)\n", qPrintable(out),
                         qPrintable(reader.errorString()));
            return 1;
        }
    }
    return 0;
}
