#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Controls/Label.h"

#include <QPointer>

class EntityRef;

// Shows the target a link editor chose: a page by its title, a file by its path, a language
// by its name, or that none is chosen yet. The reference is not owned.
class SITELUNE_EXPORT LabelEntityRef : public Label
{
    Q_OBJECT
public:
    LabelEntityRef(QWidget *parent, EntityRef *entity);

    void setEntity(EntityRef *entity);
    void refresh();

private:
    QPointer<EntityRef> mEntity;
};
