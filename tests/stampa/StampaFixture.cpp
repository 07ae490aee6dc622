/*
 * Prepares what a run of the report program needs: a parish archive, a program folder pointing to
 * it, and request rows in TempStampa. The constructor fills the archive over its own connection,
 * then installs the folder, and the fixture is valid only if both succeed. Requests are then
 * written either through the catalogue, which yields a digest, or column by column, which does
 * not.
 */
#include "StampaFixture.h"

#include "Dataset.h"
#include "Fixture.h"
#include "Platform.h"
#include "PrintRequest.h"
#include "ProgramPlaces.h"
#include "ReportCatalogue.h"
#include "RequestContext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

StampaFixture::StampaFixture()
{
    // On this early return the connection stays unopened, so tests check isValid() before using
    // it.
    if (!m_archive.isValid())
        return;
    m_connection.open(m_archive.path(), Engine::Mode::ReadWrite);
    insertSixFaithful(m_connection);
    m_connection.execute(QStringLiteral("update Parrocchia set RagioneSociale = ?, Comune_Id = 5, Logo = ?"),
                         {QLatin1String(parishName), logo()});
    m_valid = installProgramFolder(m_archive.path());
}

bool StampaFixture::installProgramFolder(const QString &archivePath)
{
    QFile path(programFile(QStringLiteral("percorso.txt")));
    if (!path.open(QIODevice::WriteOnly) || path.write(archivePath.toUtf8() + "\r\n") < 0)
        return false;
    // The fragments folder must exist before its files are copied, as QFile::copy creates no
    // folders. mkdir fails on an existing one, so this works once per program folder.
    return copyDelivered(QString(), QStringLiteral("*.rpt")) && QDir(Platform::programFolder()).mkdir(QStringLiteral("fragments"))
           && copyDelivered(QStringLiteral("fragments/"), QStringLiteral("*.rpt-part"));
}

bool StampaFixture::copyDelivered(const QString &folder, const QString &pattern)
{
    const QDir delivered(QStringLiteral(PIEVARIO_PROGRAM_DIR "/") + folder);
    for (const QString &name : delivered.entryList({pattern}, QDir::Files)) {
        // QFile::copy never overwrites: a template already in the program folder makes the
        // installation fail.
        if (!QFile::copy(delivered.filePath(name), programFile(folder + name)))
            return false;
    }
    return true;
}

QString StampaFixture::programFile(const QString &fileName)
{
    // Joined without a separator, so the platform's folder has to end in one.
    return Platform::programFolder() + fileName;
}

QByteArray StampaFixture::writeCatalogueRequest(int number, qint64 faithful, const QVariantMap &changes)
{
    RequestContext context;
    context.faithfulId = faithful;
    return writeCatalogueRequest(number, context, changes);
}

QByteArray StampaFixture::writeCatalogueRequest(int number, RequestContext context, const QVariantMap &changes)
{
    context.computerName = Platform::computerName();
    // The number must be one the catalogue holds, since its entry is dereferenced here.
    const PrintRequest request = PrintRequest::forReport(*ReportCatalogue::entry(number), context, ProgramPlaces::current());
    Dataset row(&m_connection);
    row.setSql(QStringLiteral("select * from TempStampa"));
    row.open();
    row.append();
    request.writeTo(row);
    // Set after writeTo, so a change wins over the request's own value; the digest below still
    // describes the unchanged request.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        row.fieldByName(change.key())->setValue(change.value());
    row.post();
    return request.digest();
}

void StampaFixture::writeRequest(const QVariantMap &columns)
{
    QVariantMap row = columns;
    if (!row.contains(QStringLiteral("NomeComputer")))
        row.insert(QStringLiteral("NomeComputer"), Platform::computerName());
    QStringList marks(row.size(), QStringLiteral("?"));
    // QVariantMap gives keys and values in the same sorted order, which keeps names and bound
    // values paired: with only Esportazione given, the statement reads (Esportazione,
    // NomeComputer) values (?, ?).
    m_connection.execute(QStringLiteral("insert into TempStampa (") + row.keys().join(QStringLiteral(", "))
                             + QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + u')',
                         row.values());
}

QString StampaFixture::writeTemplate(const QString &fileName, const QString &xml)
{
    QFile file(programFile(fileName));
    // Ends the whole test program, so callers need not check the returned path.
    if (!file.open(QIODevice::WriteOnly) || file.write(xml.toUtf8()) < 0)
        qFatal("cannot write the template %s", qPrintable(file.fileName()));
    return file.fileName();
}

QVariant StampaFixture::scalar(const QString &sql)
{
    auto cursor = m_connection.query(sql);
    return cursor->next() ? cursor->value(0) : QVariant();
}

QByteArray StampaFixture::logo()
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the picture is saved.
        QPainter painter(&picture);
        // Both bars are centred across the 60 pixels: 27 + 6/2 = 30 for the upright, 15 + 30/2 =
        // 30 for the crossbar.
        painter.fillRect(27, 4, 6, 32, QColor(0x7a, 0x1f, 0x1f));
        painter.fillRect(15, 12, 30, 6, QColor(0x7a, 0x1f, 0x1f));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
