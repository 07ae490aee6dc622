/*
 * Builds the borderless start-up window and makes the check that decides whether the program may
 * go on. The constructor stacks the emblem, the program's name and the loading text in a sunken
 * panel, then fixes the size. The emblem is painted by a static function that needs no window,
 * only a running GUI application, because it works on a QPixmap. The printer check is a separate
 * call whose result the caller has to act on.
 */
#include "TSplashForm.h"

#include "Messages.h"
#include "Platform.h"
#include "Printers.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TSplashForm *SplashForm = nullptr;

TSplashForm::TSplashForm(QWidget *parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Pievario"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    outer->addWidget(panel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 18, 24, 18);
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(emblem(QSize(150, 105)));
    picture->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(QStringLiteral("Pievario"), panel);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-family: 'Liberation Serif', 'Times New Roman', serif; font-size: 30pt; "
                                        "font-weight: bold; color: purple;"));
    auto *line = new QFrame(panel);
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    auto *loading = new QLabel(QStringLiteral("sto Caricando..."), panel);
    loading->setObjectName(QStringLiteral("Label2"));
    loading->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the bold version has to be set back on the label to show.
    QFont bold = loading->font();
    bold.setBold(true);
    loading->setFont(bold);
    for (QWidget *w : {static_cast<QWidget *>(picture), static_cast<QWidget *>(title), static_cast<QWidget *>(line),
                       static_cast<QWidget *>(loading)})
        layout->addWidget(w);
    // The larger of hint and minimum is taken for width and height separately: a hint of 300 x 280
    // gives 360 x 280. It comes last because the hint depends on the widgets already laid out.
    setFixedSize(sizeHint().expandedTo(QSize(360, 260)));
}

// A missing printer is told with a warning, but nothing is closed here: the false result is all
// the caller gets to end the program by.
bool TSplashForm::FormActivate()
{
    if (Platform::printers().available())
        return true;
    Platform::messages().ask({QStringLiteral("Attenzione per poter utilizzare il Software è nessario che ci sia installata almeno una "
                                             "stampante sul computer corrente!!"),
                              QStringLiteral("Messaggio di avviso!!"), QMessageBox::Ok, QMessageBox::Warning});
    return false;
}

// Every shape is placed by fractions of the given size, so the drawing stretches with it, while
// the pen widths stay fixed. Later shapes cover earlier ones, so the order of the drawing calls
// matters.
QPixmap TSplashForm::emblem(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A parish church: nave, façade with its door, bell tower with a cross.
    const QColor stone(0xE8, 0xDC, 0xC4), roof(0x8B, 0x3A, 0x3A), ink(0x4B, 0x2E, 0x2E);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(stone);
    p.drawRect(QRectF(w * 0.18, h * 0.50, w * 0.46, h * 0.42));
    QPainterPath gable;
    // The roof overhangs the wall by 0.04 of the width on both sides (0.14 to 0.68 against 0.18 to
    // 0.64), and its base lies just below the wall's top edge to hide it.
    gable.moveTo(w * 0.14, h * 0.52);
    gable.lineTo(w * 0.41, h * 0.28);
    gable.lineTo(w * 0.68, h * 0.52);
    gable.closeSubpath();
    p.setBrush(roof);
    p.drawPath(gable);
    p.setBrush(stone);
    // Drawn after the gable so that the tower covers the roof's right tip. Its foot is at 0.26 +
    // 0.66 = 0.92 of the height, the same ground line as the nave.
    p.drawRect(QRectF(w * 0.66, h * 0.26, w * 0.16, h * 0.66));
    QPainterPath spire;
    spire.moveTo(w * 0.64, h * 0.27);
    spire.lineTo(w * 0.74, h * 0.12);
    spire.lineTo(w * 0.84, h * 0.27);
    spire.closeSubpath();
    p.setBrush(roof);
    p.drawPath(spire);
    p.setPen(QPen(QColor(0xC8, 0x9B, 0x2C), 2.5));
    p.drawLine(QPointF(w * 0.74, h * 0.01), QPointF(w * 0.74, h * 0.12));
    p.drawLine(QPointF(w * 0.70, h * 0.045), QPointF(w * 0.78, h * 0.045));
    // The cross changed the pen; the outline pen is put back for the door and windows.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(QColor(0x5A, 0x3A, 0x22));
    QPainterPath door;
    door.moveTo(w * 0.35, h * 0.92);
    door.lineTo(w * 0.35, h * 0.72);
    // The arc begins at the left end of its box, where the previous line stopped (0.66 + 0.06 =
    // 0.72), and the negative sweep runs clockwise over the top to 0.47, where the right side
    // starts.
    door.arcTo(QRectF(w * 0.35, h * 0.66, w * 0.12, h * 0.12), 180, -180);
    door.lineTo(w * 0.47, h * 0.92);
    door.closeSubpath();
    p.drawPath(door);
    p.setBrush(QColor(0x7F, 0xB3, 0xD5));
    // Both radii come from the width, so the window stays round when the size is not square.
    p.drawEllipse(QPointF(w * 0.41, h * 0.58), w * 0.035, w * 0.035);
    p.drawRect(QRectF(w * 0.715, h * 0.36, w * 0.05, h * 0.10));
    return pixmap;
}
