#pragma once

#include "PageResources.h"
#include "ReportInput.h"
#include "ReportTemplate.h"
#include "TextKey.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QVector>

#include <memory>

// What every step of one layout shares: the template (the copy the pages point
// into), the caller's input, the template's fonts resolved for the layout
// device, the styles of the texts' runs, the date {#date} prints, and the store
// of measured texts and decoded pictures the pages share.
class LayoutContext
{
public:
    // Copies the template and resolves the fonts; raises ReportError for a font
    // that is not installed.
    LayoutContext(const ReportTemplate &report, const ReportInput &input);

    const ReportTemplate &report() const { return m_resources->report; }
    const std::shared_ptr<PageResources> &resources() const { return m_resources; }
    const ReportDataSet *mainData() const { return m_input.main; }
    // The data set the caller bound to a sub-report object; null when none.
    const ReportDataSet *subreportData(const ReportObject &subreport) const;
    // The font of that id; the template's first font (or the engine's own) for an empty id.
    QFont font(const QString &id) const;
    QString parameter(const QString &name) const;
    // The picture in a field's value (the bytes of a BMP, PNG or JPEG file),
    // decoded once per layout: a logo on every page is one picture, not one per
    // page. Null for an empty value.
    const QImage *image(const QVariant &value) const;
    QDate printDate() const { return m_printDate; }
    // The styles (see TextCache) of a text object: its own font's, then each of its pieces' in order.
    const QVector<int> &pieceStyles(const ReportObject &object) const;
    // A text laid out, once per key while it keeps coming back.
    std::shared_ptr<const LaidText> laidOut(const TextKey &key) const;

private:
    std::shared_ptr<PageResources> m_resources;
    ReportInput m_input;
    QHash<QString, QFont> m_fonts;
    QFont m_defaultFont;
    QDate m_printDate;
    mutable QHash<const ReportObject *, QVector<int>> m_pieceStyles;
};
