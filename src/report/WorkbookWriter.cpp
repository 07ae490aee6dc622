/*
 * Builds a one-sheet workbook with libxlsxwriter in a temporary file, then copies it through a
 * QSaveFile to the requested place. The constructor opens the target, the scratch file and the
 * workbook; addColumn then fills row 0, writeCell the rows below, and commit closes the workbook
 * and copies the result. Error codes from the library are worded by reasonOf and end in fail,
 * which throws. The library runs in constant-memory mode, so columns come first and rows must
 * follow in ascending order. A null m_workbook tells the destructor that commit has already
 * released it.
 */
#include "WorkbookWriter.h"

#include "ReportError.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

namespace {

// A count as an Italian reader writes it, whatever the computer's settings.
QString counted(int count)
{
    // Grouped with dots: 1048575 becomes "1.048.575".
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count);
}

QString cannotWrite(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Il file \"%1\" non si può scrivere: %2.").arg(fileName, reason);
}

// What went wrong, in the user's words where the user can do something about it.
QString reasonOf(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("la memoria non basta; chiudere altri programmi e riprovare");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        // These three codes all concern the scratch file, so the message names the temporary
        // folder and not the folder the user chose.
        return QStringLiteral("non si può scrivere nella cartella dei file temporanei (%1); controllare che "
                              "ci sia spazio sul disco")
            .arg(QDir::toNativeSeparators(QDir::tempPath()));
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("la compressione del foglio di calcolo non è riuscita; controllare che ci sia "
                              "spazio sul disco");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("il testo supera i %1 caratteri che una cella può contenere")
            .arg(counted(WorkbookWriter::maximumText));
    // Remaining codes carry the library's own wording, which is not translated.
    default: return QString::fromUtf8(lxw_strerror(error));
    }
}

bool isXmlControl(char16_t u)
{
    return u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
}

// The first character from `from` on that XML 1.0 does not hold, or the
// text's length.
qsizetype firstNotXml(const QString &text, qsizetype from)
{
    // In "a", a valid surrogate pair, then a lone low half, the pair at 1 and 2 is passed over and
    // 3 is returned.
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isXmlControl(c.unicode()) || c.unicode() == 0xfffe || c.unicode() == 0xffff)
            return i;
        // The extra step jumps over the low half, which the next turn would otherwise take for an
        // unpaired one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return i;
    }
    // The length stands for "none found" and ends the loop in xmlText.
    return text.size();
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString &fileName, const QString &sheetName)
    : m_fileName(fileName), m_file(fileName), m_scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("pievario-XXXXXX.xlsx")))
{
    // The file is opened first, so that a folder that cannot be written is told
    // before the work rather than after it.
    if (!m_file.open(QIODevice::WriteOnly))
        fail(m_file.errorString());
    if (!m_scratch.open())
        fail(reasonOf(LXW_ERROR_CREATING_TMPFILE));
    // Closing releases the handle but keeps the name and the file on disk, so the library can
    // write to it by path; QTemporaryFile removes it when this object is destroyed.
    m_scratch.close();
    // One row in memory at a time, whatever the number of rows.
    lxw_workbook_options options = {};
    // In this mode a row is flushed as soon as a higher one is begun, and a cell of an earlier row
    // can no longer be added.
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_scratch.fileName()).constData(), &options);
    if (!m_workbook)
        fail(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    m_sheet = workbook_add_worksheet(m_workbook, sheetNameFor(sheetName).toUtf8().constData());
    m_bold = workbook_add_format(m_workbook);
    m_date = workbook_add_format(m_workbook);
    m_dateTime = workbook_add_format(m_workbook);
    if (!m_sheet || !m_bold || !m_date || !m_dateTime)
        fail(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    format_set_bold(m_bold);
    // A date cell holds a plain serial number; without a number format 1 January 2024 would show
    // as 45292.
    format_set_num_format(m_date, "dd/mm/yyyy");
    format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm:ss");
    worksheet_freeze_panes(m_sheet, 1, 0);
}

WorkbookWriter::~WorkbookWriter()
{
    // Frees the workbook without writing it: nothing reaches the file.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

// Forbidden characters become blanks rather than vanish, so words stay apart, and simplified()
// then merges the blanks. "'Soci: elenco [2024]'" becomes "'Soci elenco 2024 '", loses its first
// apostrophe, then its last, and the final trim leaves "Soci elenco 2024".
QString WorkbookWriter::sheetNameFor(const QString &title)
{
    static const QString reserved = QStringLiteral("[]:*?/\\");
    QString name;
    for (const QChar c : xmlText(title))
        name += reserved.contains(c) || c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter
                    ? QLatin1Char(' ')
                    : c;
    name = name.simplified();
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    name = name.left(31).trimmed();
    // Done after the cut to 31, because the cut itself can leave an apostrophe at the end.
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Elenco") : name;
}

void WorkbookWriter::addColumn(const QString &title, double width)
{
    // The titles gathered so far give the next column's index, so the order of the calls is the
    // order on the sheet.
    const int column = int(m_titles.size());
    // Recorded before the writes, so that check can name this column if one of them fails.
    m_titles.append(title);
    check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr), 0, column);
    check(worksheet_write_string(m_sheet, 0, lxw_col_t(column), xmlText(title).toUtf8().constData(), m_bold), 0, column);
}

void WorkbookWriter::writeCell(int row, int column, const ListCell &cell)
{
    // Row 0 holds the titles, so maximumRows is also the last valid row index. The library's own
    // code is passed on to get the same message as a refusal by the library.
    if (row > maximumRows)
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, row, column);
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    switch (cell.kind) {
    case ListCell::Kind::Empty: return;
    case ListCell::Kind::Text:
        check(worksheet_write_string(m_sheet, r, c, xmlText(cell.text).toUtf8().constData(), nullptr), row, column);
        return;
    case ListCell::Kind::Number: check(worksheet_write_number(m_sheet, r, c, cell.number, nullptr), row, column); return;
    case ListCell::Kind::Date: {
        // An invalid QTime returns -1 for its parts, so a date without a time is written as
        // midnight.
        const QTime time = cell.time.isValid() ? cell.time : QTime(0, 0);
        // Milliseconds go into the fraction of the seconds: 30 s and 250 ms give 30.25.
        lxw_datetime value = {cell.date.year(), cell.date.month(), cell.date.day(),
                              time.hour(),      time.minute(),     time.second() + time.msec() / 1000.0};
        // showTime only chooses the format; the time is stored in the cell either way.
        check(worksheet_write_datetime(m_sheet, r, c, &value, cell.showTime ? m_dateTime : m_date), row, column);
        return;
    }
    }
}

void WorkbookWriter::commit()
{
    const lxw_error error = workbook_close(m_workbook);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before fail
    // can throw; otherwise the destructor would free it a second time.
    m_workbook = nullptr;
    if (error != LXW_NO_ERROR)
        fail(reasonOf(error));
    QFile built(m_scratch.fileName());
    if (!built.open(QIODevice::ReadOnly))
        fail(reasonOf(LXW_ERROR_READING_TMPFILE));
    // Copied in pieces: the file is as large as the list.
    while (!built.atEnd()) {
        // Pieces of 65536 bytes; a short write counts as a failure.
        const QByteArray piece = built.read(1 << 16);
        if (piece.isEmpty() || m_file.write(piece) != piece.size())
            fail(m_file.errorString());
    }
    // Only here does QSaveFile replace the target; an exception before this point discards what
    // was written.
    if (!m_file.commit())
        fail(m_file.errorString());
}

// Turns a library code into an exception, and returns quietly on success. The message gives the
// row as writeCell received it, 1 being the first row of data, and 0 for a fault in a title.
void WorkbookWriter::check(int error, int row, int column) const
{
    if (error == LXW_NO_ERROR)
        return;
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        fail(tooManyRows());
    const QString title = m_titles.value(column);
    fail(QStringLiteral("riga %1 dell'elenco, colonna \"%2\": %3").arg(counted(row), title, reasonOf(lxw_error(error))));
}

QString WorkbookWriter::tooManyRows()
{
    return QStringLiteral("un foglio di calcolo contiene al massimo %1 righe oltre ai titoli; restringere la "
                          "selezione")
        .arg(counted(maximumRows));
}

QString WorkbookWriter::xmlText(const QString &text)
{
    QString safe = text;
    // The search runs over the untouched text while the copy is changed. One unit replaces one
    // unit, so the positions agree in both: "a", U+0001, "b" becomes "a", U+FFFD, "b".
    for (qsizetype i = firstNotXml(text, 0); i < text.size(); i = firstNotXml(text, i + 1))
        safe[i] = QChar::ReplacementCharacter;
    return safe;
}

void WorkbookWriter::fail(const QString &reason) const
{
    throw ReportError(cannotWrite(m_fileName, reason));
}
