#pragma once

#include "src/sitelune_global.h"

class Label;
class QGroupBox;
class QString;
class QVBoxLayout;
class QWidget;

// The small pieces that the inspectors' hand-built panes share.
namespace InspectorUi {

// The inspectors' small text: the widget's own font at 11 px.
SITELUNE_EXPORT void setSmallFont(QWidget *widget);
// A label in the small text.
SITELUNE_EXPORT Label *smallLabel(const QString &text, QWidget *parent);
// The layout of an inspector section: top to bottom, within the section margins.
SITELUNE_EXPORT QVBoxLayout *sectionLayout(QWidget *section);
// A group box of the inspectors' main look; its content goes top to bottom within the group
// margins, in groupLayout.
SITELUNE_EXPORT QGroupBox *mainGroupBox(const QString &title, QWidget *parent);
// The content layout of a box made by mainGroupBox.
SITELUNE_EXPORT QVBoxLayout *groupLayout(QGroupBox *group);

} // namespace InspectorUi
