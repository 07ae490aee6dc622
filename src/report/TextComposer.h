#pragma once

#include "TextKey.h"

class FieldContext;
class LayoutContext;
struct ReportObject;

// Fills in a text object's pieces for one row: the placeholders' values, each
// run in the style of its piece (the object's font with the run's own font,
// bold, italic and underline on top), adjacent runs of one style joined.
class TextComposer
{
public:
    static TextKey compose(const ReportObject &object, const FieldContext &fields, const LayoutContext &layout,
                           double widthMm);
};
