// Whether the windows are drawn light or dark, for the colours the program
// picks itself (marks, warnings, the chart's theme), which must stay readable
// on either. Header only: the year overview's plugin uses it too.
#pragma once

#include <QColor>
#include <QPalette>

// A palette is dark when its windows' background is darker than their text.
[[nodiscard]] inline bool IstDunkel(const QPalette &p)
{
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}
