#include "SectionLayout.h"

#include "BodyLayout.h"
#include "FieldContext.h"
#include "LayoutContext.h"
#include "ReportSection.h"
#include "TextComposer.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr double epsilon = 1e-6;

PageItem itemOf(const ReportObject &object)
{
    PageItem item;
    item.object = &object;
    item.rect = object.rect;
    return item;
}

// Whether a laid-out text has no printed character on any line.
bool printsNothing(const LaidText &text)
{
    for (int i = 0; i < text.lines.size(); ++i) {
        if (!text.lineText(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

SectionLayout::SectionLayout(const LayoutContext &layout) : m_layout(layout)
{
}

Band SectionLayout::layOut(const ReportSection &section, const FieldContext &fields) const
{
    QVector<Placed> placed;
    placed.reserve(section.objects.size());
    for (const ReportObject &object : section.objects) {
        placed.append(place(object, fields));
        markGroup(placed.last(), object.keepGroup);
    }
    pushDown(placed);

    Band band;
    band.height = sectionHeight(section, placed);
    for (Placed &object : placed)
        band.items += std::move(object.items);
    return band;
}

SectionLayout::Placed SectionLayout::place(const ReportObject &object, const FieldContext &fields) const
{
    switch (object.kind) {
    case ObjectKind::Text:
        return text(object, fields);
    case ObjectKind::Image:
        return image(object, fields);
    case ObjectKind::Line:
        return line(object);
    case ObjectKind::Box:
        return box(object);
    case ObjectKind::Subreport:
        return subreport(object);
    }
    return Placed();
}

SectionLayout::Placed SectionLayout::text(const ReportObject &object, const FieldContext &fields) const
{
    const double innerWidth = std::max(1.0, object.rect.width() - 2 * object.padding);
    std::shared_ptr<const LaidText> block = m_layout.laidOut(TextComposer::compose(object, fields, m_layout, innerWidth));
    const QVector<LaidText::Line> &lines = block->lines;
    if (object.collapse && printsNothing(*block))
        return {QRectF(object.rect.topLeft(), QSizeF(object.rect.width(), 0)), 0, 0, {}};
    PageItem item = itemOf(object);
    item.textTop = object.padding;
    item.lineCount = int(lines.size());
    QRectF original = object.rect;
    if (object.grow) {
        // A text without a height in the template is one line tall there: it
        // grows, and pushes, only from its second line on.
        const double firstLine = lines.isEmpty() ? 0 : lines.first().height;
        original.setHeight(std::max(object.rect.height(), firstLine + 2 * object.padding));
        item.rect.setHeight(std::max(original.height(), block->height() + 2 * object.padding));
    } else {
        // A text of fixed size shows the lines that fit in it (at least the first).
        const double room = object.rect.height() - object.padding;
        while (item.lineCount > 1
               && lines.at(item.lineCount - 1).top + lines.at(item.lineCount - 1).height + object.padding > room + epsilon)
            --item.lineCount;
        item.clip = object.rect;
    }
    item.text = std::move(block);
    const double height = item.rect.height();
    return {original, 0, height, {std::move(item)}};
}

SectionLayout::Placed SectionLayout::image(const ReportObject &object, const FieldContext &fields) const
{
    PageItem item = itemOf(object);
    item.image = m_layout.image(fields.value(object.field));
    return {object.rect, 0, object.rect.height(), {item}};
}

SectionLayout::Placed SectionLayout::line(const ReportObject &object) const
{
    return {object.rect, 0, object.rect.height(), {itemOf(object)}};
}

SectionLayout::Placed SectionLayout::box(const ReportObject &object) const
{
    return {object.rect, 0, object.rect.height(), {itemOf(object)}};
}

// Without a data set the sub-report prints nothing and keeps its room.
SectionLayout::Placed SectionLayout::subreport(const ReportObject &object) const
{
    const ReportDataSet *data = m_layout.subreportData(object);
    if (!data)
        return {object.rect, 0, object.rect.height(), {}};
    Band band = BodyLayout(m_layout).stack(*object.body, data);
    band.translate(object.rect.left(), object.rect.top());
    return {object.rect, 0, std::max(object.rect.height(), band.height), band.items};
}

// The items of an object of a group kept together (a sub-report's included)
// belong to that group.
void SectionLayout::markGroup(Placed &placed, int group)
{
    if (group < 0)
        return;
    for (PageItem &item : placed.items)
        item.keepGroup = group;
}

// Each object moves down by the largest growth among the objects that end above
// its top (their own move included), so that what lies below a growing text
// keeps its distance from it and objects side by side stay level.
void SectionLayout::pushDown(QVector<Placed> &placed)
{
    QVector<int> order(placed.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return placed.at(a).original.top() < placed.at(b).original.top(); });
    for (int a = 0; a < order.size(); ++a) {
        Placed &object = placed[order.at(a)];
        for (int b = 0; b < a; ++b) {
            const Placed &above = placed.at(order.at(b));
            if (above.original.bottom() <= object.original.top() + epsilon)
                object.shift = std::max(object.shift, above.shift + above.height - above.original.height());
        }
    }
    for (Placed &object : placed) {
        for (PageItem &item : object.items)
            item.translate(0, object.shift);
    }
}

// The declared height (or the bottom of the lowest object), plus as much as the
// lowest content went down.
double SectionLayout::sectionHeight(const ReportSection &section, const QVector<Placed> &placed)
{
    double templateBottom = 0;
    double bottom = 0;
    for (const Placed &object : placed) {
        templateBottom = std::max(templateBottom, object.original.bottom());
        bottom = std::max(bottom, object.original.top() + object.shift + object.height);
    }
    const double declared = section.autoHeight ? templateBottom : section.height;
    return std::max(declared + std::max(0.0, bottom - templateBottom), bottom);
}
