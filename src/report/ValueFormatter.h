#pragma once

#include "Placeholder.h"
#include "ReportDataSet.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// Turns a value of the data into the text its placeholder prints, in the Italian
// forms whatever the machine's locale: dates dd/MM/yyyy (or by a pattern, with
// the months' Italian names), numbers with the decimal comma, yes/no as Sì/No.
// The value formats (date, number, yesno) apply first, then the text formats
// in the order written.
class ValueFormatter
{
public:
    static QString format(const QVariant &value, ReportDataSet::ColumnType type,
                          const QVector<Placeholder::Format> &formats);

    // A date and time from a QDateTime, a QDate or a text 'YYYY-MM-DD[ HH:MM:SS]',
    // read as they stand, with no time zone.
    static bool readDateTime(const QVariant &value, QDate *date, QTime *time);

private:
    static QString plain(const QVariant &value, ReportDataSet::ColumnType type);
    static QString applyValueFormat(const QVariant &value, ReportDataSet::ColumnType type,
                                    const Placeholder::Format &format);
    static QString applyTextFormat(const QString &text, const Placeholder::Format &format);
    static QString mapped(const QString &text, const QString &table);
    // The Italian wording by the data: the article before a date, the
    // preposition before a place, the ending by the person's sex.
    static QString withArticle(const QString &date, const QString &article);
    static QString asPlace(const QString &place, const QString &province);
    static QString bySex(const QString &text, const QString &sex);
    static bool isYes(const QVariant &value);
};
