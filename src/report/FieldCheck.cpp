/*
 * Walks the sections, objects and text pieces of a body, going down into bound sub-reports, and
 * looks up each field name in the data set that belongs to that level. The first name not found
 * ends the walk with an exception, so a normal return means that all the names it looked up exist.
 */
#include "FieldCheck.h"

#include "LayoutContext.h"
#include "ReportBody.h"
#include "ReportError.h"

void FieldCheck::check(const LayoutContext &context)
{
    // The main data set is used without a null test, so the caller must have set one.
    checkBody(context.report().body(), *context.mainData(), QStringLiteral("del report"), context);
}

void FieldCheck::checkBody(const ReportBody &body, const ReportDataSet &data, const QString &owner,
                           const LayoutContext &context)
{
    for (const ReportSection &section : body.sections) {
        for (const ReportObject &object : section.objects) {
            // An image names its field on the object itself, while a text names its fields in its
            // pieces.
            if (object.kind == ObjectKind::Image)
                checkField(object.field, object, data, owner, context);
            for (const TextPiece &piece : object.pieces) {
                // Parameters, page numbers, dates and the like are not columns and have nothing to
                // check here.
                if (piece.kind != TextPiece::Kind::Field || piece.placeholder.source != Placeholder::Source::Field)
                    continue;
                checkField(piece.placeholder.name, object, data, owner, context);
                // A format may name a second column: {Professione|sex:Sesso} needs both
                // Professione and Sesso.
                for (const Placeholder::Format &format : piece.placeholder.formats)
                    if (format.takesField())
                        checkField(format.argument, object, data, owner, context);
            }
            if (object.kind == ObjectKind::Subreport) {
                // From here down, names are looked up in the sub-report's own columns, and the
                // error text names that sub-report.
                if (const ReportDataSet *bound = context.subreportData(object))
                    checkBody(*object.body, *bound, QStringLiteral("del sottoreport \"%1\"").arg(object.name),
                              context);
            }
        }
    }
}

void FieldCheck::checkField(const QString &field, const ReportObject &object, const ReportDataSet &data,
                            const QString &owner, const LayoutContext &context)
{
    if (data.columnIndex(field) >= 0)
        return;
    // The message lists the columns that do exist, so that a misspelt name can be compared with
    // them.
    const QStringList columns = data.columnNames();
    const QString known = columns.isEmpty() ? QStringLiteral("nessuna colonna") : columns.join(QStringLiteral(", "));
    throw ReportError::atSource(context.report().fileName(), object.sourceFile, object.sourceLine,
                                QStringLiteral("il campo \"%1\" non è tra i dati %2 (colonne: %3).")
                                    .arg(field, owner, known));
}
