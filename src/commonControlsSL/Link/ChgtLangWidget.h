#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Button/Button.h"

#include "BaseLinkWidget.h"

#include <QPointer>

class Button;
class EntityRefLang;
class LabelEntityRef;

// Editor of the language kind of a link: the language the same page is shown in.
class SITELUNE_EXPORT ChgtLangWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit ChgtLangWidget(QWidget *parent = nullptr);

    QString lng() const;
    Button *langButton() const { return mButton; }

public slots:
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

private slots:
    void onSelectLang();

private:
    void updateButton();

    EntityRefLang *mLang;
    QPointer<LabelEntityRef> mLabel;
    QPointer<Button> mButton;
};
