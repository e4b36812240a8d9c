#pragma once

#include <QBrush>
#include <QColor>
#include <QSize>

class QPainter;
class QWidget;

// Drawing values and painting shared by the two switches.
namespace SwitchPainter {

constexpr int KnobDiameter = 16;
constexpr int Margin = 3;

inline QColor onColor() { return QColor(QStringLiteral("#009688")); }
inline QColor offKnobColor() { return QColor(QStringLiteral("#d5d5d5")); }
inline QColor disabledKnobColor() { return QColor(QStringLiteral("#BDBDBD")); }
inline QSize sizeHint() { return QSize(2 * (KnobDiameter + Margin), KnobDiameter + 2 * Margin); }

// knobX is the x of the knob's centre.
void paint(QPainter *painter, const QWidget *widget, bool on, const QBrush &knobBrush, int knobX,
           int knobY);

} // namespace SwitchPainter
