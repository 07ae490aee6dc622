#pragma once

#include "ComposedText.h"

class FieldContext;
class LayoutContext;
struct ReportObject;

// Fills in a text object's pieces for one row: the placeholders' values, and
// for each run the object's font with the run's own font, bold, italic and
// underline on top.
class TextComposer
{
public:
    static ComposedText compose(const ReportObject &object, const FieldContext &fields, const LayoutContext &layout);
};
