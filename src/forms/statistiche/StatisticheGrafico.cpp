/*
 * Turns a counted result into a QChart and, for the printed page, into a QImage. crea holds the
 * drawing choices and hands its caller a chart without a parent; the window gives it to its view,
 * while immagine gives it to a temporary scene. Screen and paper therefore show the same bars,
 * with the title and colours that titolo and colore supply.
 */
#include "StatisticheGrafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QValueAxis>

using namespace Statistiche;

namespace StatisticheGrafico {

namespace {

// The chart's name of an act: its column's title.
QString nome(Atto atto)
{
    return Statistiche::titolo(colonnaDi(atto));
}

} // namespace

QColor colore(Atto atto)
{
    switch (atto) {
    case Atto::Battesimo: return QColor(0x34, 0x65, 0xa4);
    case Atto::PrimaComunione: return QColor(0xe0, 0xb0, 0x00);
    case Atto::Cresima: return QColor(0xcc, 0x00, 0x00);
    case Atto::Matrimonio: return QColor(0x4e, 0x9a, 0x06);
    case Atto::Morte: return QColor(0x55, 0x57, 0x53);
    }
    return Qt::black;
}

QString titolo(const Risultato &risultato)
{
    if (risultato.da == risultato.a)
        return QStringLiteral("Sacramenti dell'anno %1").arg(risultato.da);
    return QStringLiteral("Sacramenti dal %1 al %2").arg(risultato.da).arg(risultato.a);
}

QChart *crea(const Risultato &risultato)
{
    auto *chart = new QChart;
    chart->setTitle(titolo(risultato));
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *series = new QBarSeries;
    int highest = 0;
    for (int i = 0; i < atti; ++i) {
        const Atto atto = Atto(i);
        auto *set = new QBarSet(nome(atto));
        set->setColor(colore(atto));
        set->setBorderColor(colore(atto).darker(130));
        // The nth number of a set belongs to the nth label of the category axis, so this loop and
        // the one that fills years must walk anni in the same order.
        for (const Anno &row : risultato.anni) {
            const int n = row.cella(colonnaDi(atto)).numero;
            *set << n;
            highest = std::max(highest, n);
        }
        series->append(set);
    }
    chart->addSeries(series);
    QStringList years;
    for (const Anno &row : risultato.anni)
        years << QString::number(row.anno);
    auto *x = new QBarCategoryAxis;
    x->append(years);
    x->setTitleText(QStringLiteral("Anno"));
    // Many years: the labels stand upright so that they do not overlap.
    if (years.size() > 12)
        x->setLabelsAngle(-90);
    auto *y = new QValueAxis;
    // With no acts at all the axis still runs from 0 to 4: a much shorter one would have
    // fractional steps, which the whole-number format would print as repeated labels.
    y->setRange(0, std::max(highest, 4));
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTitleText(QStringLiteral("Numero"));
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An axis attaches only when both it and the series are already in the chart, so addSeries and
    // addAxis come first.
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QImage immagine(const Risultato &risultato, const QSize &size)
{
    QGraphicsScene scene;
    QChart *chart = crea(risultato);
    // The scene takes ownership of the chart and deletes it on return.
    scene.addItem(chart);
    chart->setBackgroundRoundness(0);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The chart lays itself out when its layout is activated, which a chart
    // never shown waits for: done here, before drawing.
    chart->layout()->activate();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace StatisticheGrafico
