#pragma once

class QWidget;

// Gives every group box of a widget tree the common style.
void styleGroupBoxes(QWidget *root);
