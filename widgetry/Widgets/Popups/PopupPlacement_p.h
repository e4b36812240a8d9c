#pragma once

#include <QPoint>

class QWidget;

namespace PopupPlacement {

// Top-left corner for a popup opened from the button under the mouse cursor: under the
// button, or to its left when the main window cannot hold it there.
QPoint position(const QWidget *popup, QWidget *mainWindow);

// Fits the popup to its content unless it was sized, places it and shows it.
void showPlaced(QWidget *popup, QWidget *mainWindow);

} // namespace PopupPlacement
