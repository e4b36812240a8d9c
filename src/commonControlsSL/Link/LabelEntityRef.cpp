/*
 * Turns a link's target reference into display text, choosing the wording by the reference's
 * actual class. The text is worked out in refresh() alone, which the constructor and setEntity()
 * call. An owner that changes the key in place, as FileWidget and PageWidget do, must call
 * refresh() again.
 */
#include "LabelEntityRef.h"

#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefLang.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/Shell/GuiObjectHandler.h"
#include "zarnkit/MessagesLocalization/LocalizationHelpers.h"

LabelEntityRef::LabelEntityRef(QWidget *parent, EntityRef *entity)
    : Label(parent)
    , mEntity(entity)
{
    setMargin(5);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(true);
    refresh();
}

void LabelEntityRef::setEntity(EntityRef *entity)
{
    mEntity = entity;
    refresh();
}

void LabelEntityRef::refresh()
{
    // The pointer turns null when the reference is destroyed; the last text then stays.
    if (!mEntity)
        return;
    const QString key = mEntity->key();
    if (qobject_cast<EntityRefPage *>(mEntity)) {
        if (key.isEmpty()) {
            setText(tr("No page selected !"));
            return;
        }
        auto *panel = qobject_cast<PagePanel *>(GuiObjectHandler::instance()->pagePanel());
        const QString name = panel ? panel->pageDisplayName(key) : QString();
        // The raw key stands in when there is no page panel or the panel gives no name.
        setText(name.isEmpty() ? key : name);
    } else if (qobject_cast<EntityRefFile *>(mEntity)) {
        setText(key.isEmpty() ? tr("No file selected !") : key);
    } else if (auto *lang = qobject_cast<EntityRefLang *>(mEntity)) {
        setText(lang->lng().isEmpty() ? tr("No lang selected !") : LocalizationHelpers::labelLanguage(lang->lng(), true));
    }
}
