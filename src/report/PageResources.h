#pragma once

#include "ReportTemplate.h"
#include "TextCache.h"

#include <QByteArray>
#include <QImage>

#include <map>
#include <memory>

// What laid-out pages point into rather than copy: the template's objects (for
// their kind, name, colours and thicknesses), the texts measured and shaped,
// and the pictures decoded from the data, each once. The layout fills it; the
// pages and whoever paints them share it, so it lives as long as they do.
struct PageResources
{
    explicit PageResources(const ReportTemplate &report) : report(report) {}

    const ReportTemplate report;
    TextCache texts;
    // By the bytes of the picture; a map, so that an item's pointer stays valid.
    std::map<QByteArray, QImage> images;
};
