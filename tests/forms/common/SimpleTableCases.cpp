#include "SimpleTableCases.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

const QList<SimpleTableCase> &simpleTableCases()
{
    static const QList<SimpleTableCase> cases = {
        {SimpleTableId::Professioni, QStringLiteral("professions"), QStringLiteral("Professioni"), QStringLiteral("Ins"), 1},
        {SimpleTableId::Qualifiche, QStringLiteral("qualifications"), QStringLiteral("Qualifiche"), QStringLiteral("v"), 2},
        {SimpleTableId::StatoCivile, QStringLiteral("civil statuses"), QStringLiteral("StatoCivile"), QStringLiteral("C"), 2},
        {SimpleTableId::Diocesi, QStringLiteral("dioceses"), QStringLiteral("Diocesi"), QStringLiteral("Mil"), 1},
        {SimpleTableId::TipologiaCalendario, QStringLiteral("calendar types"), QStringLiteral("TipologiaCalendario"),
         QStringLiteral("Cre"), 1},
    };
    return cases;
}

const SimpleTableCase &simpleTableCase(SimpleTableId id)
{
    for (const SimpleTableCase &c : simpleTableCases())
        if (c.id == id)
            return c;
    return simpleTableCases().first();
}

void addSimpleTableRows()
{
    QTest::addColumn<SimpleTableId>("id");
    for (const SimpleTableCase &c : simpleTableCases())
        QTest::newRow(qPrintable(c.name)) << c.id;
}

void press(QWidget &window, const char *button)
{
    auto *found = window.findChild<QToolButton *>(QLatin1String(button));
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no button ") + QLatin1String(button)), __FILE__, __LINE__);
    else
        QTest::mouseClick(found, Qt::LeftButton);
}

void activate(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}
