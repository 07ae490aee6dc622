/*
 * Collects once what a whole layout needs, then answers lookups from it. The constructor copies
 * the template into the shared resources and resolves its fonts. Pictures and text styles are
 * added when first asked for, so even the const methods here fill stores: pictures and styles in
 * the shared resources, and each object's list of styles in this context.
 */
#include "LayoutContext.h"

#include "ReportFonts.h"

// The print date is fixed here, so a layout that runs past midnight still prints one date. Without
// a valid date in the input it is today's.
LayoutContext::LayoutContext(const ReportTemplate &report, const ReportInput &input)
    : m_resources(std::make_shared<PageResources>(report)), m_input(input),
      m_printDate(input.printDate.isValid() ? input.printDate : QDate::currentDate())
{
    ReportFonts::ensureLoaded();
    for (const TemplateFont &declared : report.fonts())
        m_fonts.insert(declared.id, ReportFonts::resolve(declared, report.fileName()));
    if (report.fonts().isEmpty())
        m_defaultFont = ReportFonts::resolve(ReportFonts::fallbackFont(), report.fileName());
    else
        m_defaultFont = m_fonts.value(report.fonts().first().id);
}

const ReportDataSet *LayoutContext::subreportData(const ReportObject &subreport) const
{
    const int index = subreport.subreportIndex;
    // An index outside the list, negative included, means that nothing is bound to the sub-report.
    if (index < 0 || index >= m_input.subreports.size())
        return nullptr;
    return m_input.subreports.at(index);
}

QFont LayoutContext::font(const QString &id) const
{
    if (id.isEmpty())
        return m_defaultFont;
    // An id that is not declared also gets the default font.
    return m_fonts.value(id, m_defaultFont);
}

QString LayoutContext::parameter(const QString &name) const
{
    return m_input.parameters.value(name);
}

const QImage *LayoutContext::image(const QVariant &value) const
{
    std::map<QByteArray, QImage> &images = m_resources->images;
    if (value.metaType().id() == QMetaType::QImage) {
        const QImage picture = value.value<QImage>();
        if (picture.isNull())
            return nullptr;
        // A picture handed over as such is keyed by its own identity.
        const QByteArray key = "image:" + QByteArray::number(picture.cacheKey());
        // An entry already there is kept and returned. Map entries do not move when others are
        // added, so the pointer stays good as long as the entry exists.
        return &images.try_emplace(key, picture).first->second;
    }
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return nullptr;
    auto found = images.find(bytes);
    // Bytes that cannot be decoded are stored as a null picture, so they are tried only once; the
    // caller gets a null pointer for them each time.
    if (found == images.end())
        found = images.emplace(bytes, QImage::fromData(bytes)).first;
    return found->second.isNull() ? nullptr : &found->second;
}

// First the object's own font; then each piece's: the object's font with the
// piece's own font, bold, italic and underline on top.
const QVector<int> &LayoutContext::pieceStyles(const ReportObject &object) const
{
    // The key is the object's address, so the object must outlive this context, as those of the
    // copied template do, and must not change after the first call.
    auto found = m_pieceStyles.find(&object);
    if (found != m_pieceStyles.end())
        return found.value();
    // The object's own style is at 0, so piece i has its style at i + 1.
    QVector<int> styles{m_resources->texts.style(font(object.fontId))};
    for (const TextPiece &piece : object.pieces) {
        QFont pieceFont = font(piece.fontId.isEmpty() ? object.fontId : piece.fontId);
        // The marks only add: a piece not marked bold keeps the bold of a font that is already
        // bold.
        if (piece.bold)
            pieceFont.setBold(true);
        if (piece.italic)
            pieceFont.setItalic(true);
        if (piece.underline)
            pieceFont.setUnderline(true);
        styles.append(m_resources->texts.style(pieceFont));
    }
    // The reference points into the hash, where a later insertion may move it; use it before
    // asking for another object's styles.
    return m_pieceStyles.insert(&object, styles).value();
}

std::shared_ptr<const LaidText> LayoutContext::laidOut(const TextKey &key) const
{
    return m_resources->texts.laidOut(key);
}
