/*
 * Helpers that give hand-built inspector panes the same font, margins and group boxes;
 * mainGroupBox installs a vertical layout that groupLayout later finds again.
 */
#include "InspectorUi.h"

#include "src/common/Theme/GuiTheme.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace InspectorUi {

void setSmallFont(QWidget *widget)
{
    // Works on a copy of the current font, so family and weight stay and only the size changes.
    QFont font = widget->font();
    font.setPixelSize(11);
    widget->setFont(font);
}

Label *smallLabel(const QString &text, QWidget *parent)
{
    auto *label = new Label(text, parent);
    setSmallFont(label);
    return label;
}

QVBoxLayout *sectionLayout(QWidget *section)
{
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(GuiTheme::marginsSection());
    return layout;
}

QGroupBox *mainGroupBox(const QString &title, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    GuiTheme::styleMainGroupBox(group);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(GuiTheme::marginsGroup());
    return group;
}

// Null for a null group, and for one whose layout is not a QVBoxLayout.
QVBoxLayout *groupLayout(QGroupBox *group)
{
    return group ? qobject_cast<QVBoxLayout *>(group->layout()) : nullptr;
}

} // namespace InspectorUi
