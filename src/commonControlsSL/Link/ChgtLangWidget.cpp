/*
 * Holds the chosen language in a reference of its own, which the label displays and which no link
 * ever shares. Loading copies the language out of the link's target, and saving builds a fresh
 * target from it. Of these steps, only a choice made in the dialog emits the modified signals;
 * loading and clearing emit none here.
 */
#include "ChgtLangWidget.h"

#include "LabelEntityRef.h"
#include "LinkWidget.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityRefLang.h"
#include "src/Core/Languages/LangLinkDialog.h"
#include "widgetry/Widgets/Button/Button.h"

#include <QVBoxLayout>

ChgtLangWidget::ChgtLangWidget(QWidget *parent)
    : BaseLinkWidget(parent)
    , mLang(new EntityRefLang(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mButton = new Button(this);
    mButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    layout->addWidget(mButton);
    connect(mButton, &QPushButton::clicked, this, &ChgtLangWidget::onSelectLang);
    mLabel = new LabelEntityRef(this, mLang);
    layout->addWidget(mLabel);
    updateButton();
}

QString ChgtLangWidget::lng() const
{
    return mLang->lng();
}

void ChgtLangWidget::updateButton()
{
    // An empty language means nothing is chosen yet, and the button then asks for a first choice.
    mButton->setText(mLang->lng().isEmpty() ? LinkWidget::tr("Choose a lang") + QStringLiteral("...")
                                            : LinkWidget::tr("Change lang"));
    mLabel->refresh();
}

void ChgtLangWidget::onSelectLang()
{
    LangLinkDialog dialog(this, mLang->lng());
    dialog.execThen([this, &dialog] {
        // The language it links to already: nothing changes.
        if (dialog.selectedLang() == mLang->lng())
            return;
        mLang->setLng(dialog.selectedLang());
        mLabel->refresh();
        // Emitted after the new language is stored, so a slot that calls saveToLink() writes the
        // new one.
        emit modified();
        emit modifiedHightPriority();
    });
}

void ChgtLangWidget::loadFromLink(EntityLink *link)
{
    // A null link, or a target of another kind, gives null here and leaves the present language as
    // it is.
    auto *target = link ? qobject_cast<EntityRefLang *>(link->target()) : nullptr;
    if (!target)
        return;
    mLang->setLng(target->lng());
    updateButton();
}

void ChgtLangWidget::saveToLink(EntityLink *link)
{
    if (!link)
        return;
    // Created without a parent because the link takes it over; handing out mLang would tie the
    // link to this widget's lifetime.
    auto *target = new EntityRefLang;
    target->setLng(mLang->lng());
    link->setTarget(target);
}

void ChgtLangWidget::clearEntry()
{
    mLang->setKey(QString());
    mLang->setLng(QString());
    updateButton();
}
