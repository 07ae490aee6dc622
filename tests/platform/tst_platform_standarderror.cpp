// The error boundary both programs share: a handler that throws reaches the
// standard error box with an Italian text and the program goes on; a handler
// connected through connectGuarded() gets the signal's arguments it takes.

#include "SqlError.h"
#include "StandardError.h"
#include "TestPlatform.h"
#include "UserError.h"

#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <new>
#include <stdexcept>

namespace {

const QString unexpected = QStringLiteral("Si è verificato un errore imprevisto: l'operazione non è stata completata.");

// A window's handler that keeps what it was given.
class Receiver : public QObject
{
public:
    void clicked() { ++clicks; }
    void valueChanged(int value) { values.append(value); }
    void failing() { throw SqlError(QStringLiteral("Il record non si può salvare.")); }

    int clicks = 0;
    QList<int> values;
};

} // namespace

class TestPlatformStandardError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void aThrowingHandlerReachesTheErrorBox_data();
    void aThrowingHandlerReachesTheErrorBox();
    void theProgramNamesTheBox();
    void handlersGetTheArgumentsTheyTake();
    void stopRunsBeforeTheBox();

private:
    TestPlatform m_platform;
};

void TestPlatformStandardError::init()
{
    m_platform.reset();
}

void TestPlatformStandardError::cleanup()
{
    setStandardErrorCaption(QStringLiteral("Pievario"));
}

// A message written for the user is shown as it stands; a standard exception is
// a fault of the program, told in Italian with its own text below for the
// technician; memory run out is said in words; anything else gets the
// sentence alone.
void TestPlatformStandardError::aThrowingHandlerReachesTheErrorBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("archive error") << 0 << "Il record non si può salvare.";
    QTest::newRow("user error") << 1 << "La stampa non è disponibile.";
    QTest::newRow("standard exception") << 2 << unexpected + "\nprint number 99 is not in the report catalogue";
    QTest::newRow("memory run out") << 3
                                    << "La memoria non basta per completare l'operazione: chiudere altri programmi e "
                                       "riprovare, oppure restringere la selezione.";
    QTest::newRow("anything else") << 4 << unexpected;
}

void TestPlatformStandardError::aThrowingHandlerReachesTheErrorBox()
{
    QFETCH(int, kind);
    QFETCH(QString, said);
    QToolButton button;
    connectGuarded(&button, &QToolButton::clicked, &button, [kind] {
        if (kind == 0)
            throw SqlError(QStringLiteral("Il record non si può salvare."));
        if (kind == 1)
            throw UserError(QStringLiteral("La stampa non è disponibile."));
        if (kind == 2)
            throw std::out_of_range("print number 99 is not in the report catalogue");
        if (kind == 3)
            throw std::bad_alloc();
        throw 42;
    });
    m_platform.messages().answer(said, QMessageBox::Ok);
    button.click();
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Pievario"));
    QCOMPARE(m_platform.messages().log().first().icon, QMessageBox::Critical);
    // The program goes on: the next click is handled again.
    m_platform.messages().answer(said, QMessageBox::Ok);
    button.click();
    QCOMPARE(m_platform.messages().log().size(), 2);
}

void TestPlatformStandardError::theProgramNamesTheBox()
{
    setStandardErrorCaption(QStringLiteral("Stampa"));
    Receiver receiver;
    QToolButton button;
    connectGuarded(&button, &QToolButton::clicked, &receiver, &Receiver::failing);
    m_platform.messages().answer(QStringLiteral("Il record non si può salvare."), QMessageBox::Ok);
    button.click();
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Stampa"));
}

// A handler that takes no argument is connected to a signal that has one, and
// one that takes the value gets it.
void TestPlatformStandardError::handlersGetTheArgumentsTheyTake()
{
    Receiver receiver;
    QSpinBox spin;
    spin.setRange(0, 10);
    connectGuarded(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::valueChanged);
    connectGuarded(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::clicked);
    QList<int> seen;
    connectGuarded(&spin, &QSpinBox::valueChanged, &receiver, [&seen](int value) { seen.append(value); });
    spin.setValue(3);
    spin.setValue(7);
    QCOMPARE(receiver.values, (QList<int>{3, 7}));
    QCOMPARE(receiver.clicks, 2);
    QCOMPARE(seen, (QList<int>{3, 7}));
}

// What would run the failing body again is stopped before the box opens (the
// box runs an event loop of its own); a body that does not fail stops nothing.
void TestPlatformStandardError::stopRunsBeforeTheBox()
{
    int messagesWhenStopped = -1;
    m_platform.messages().answer(unexpected + "\nplanted", QMessageBox::Ok);
    guarded([] { throw std::runtime_error("planted"); }, [&] { messagesWhenStopped = int(m_platform.messages().log().size()); });
    QCOMPARE(messagesWhenStopped, 0);
    QCOMPARE(m_platform.messages().log().size(), 1);

    bool stopped = false;
    guarded([] {}, [&] { stopped = true; });
    QVERIFY(!stopped);
}

QTEST_MAIN(TestPlatformStandardError)
#include "tst_platform_standarderror.moc"
