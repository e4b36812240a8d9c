#pragma once

#include "src/sitelune_global.h"

#include "AddonWidget.h"

#include "src/Core/Entities/EntityLink.h"

class LineEditSLRC;
class LinkWidget;
class QDialogButtonBox;

// Edits the link of the editor's selection with its text and tooltip; a link on an image has
// neither.
class SITELUNE_EXPORT LinkAddon : public AddonWidget
{
    Q_OBJECT
public:
    explicit LinkAddon(QWidget *parent);

    // Edits a copy of the link.
    void setLink(EntityLink *link);
    void setLinkText(const QString &text);
    void setLinkTooltip(const QString &tooltip);
    void setImageSelected(bool selected);
    // The edited link goes into the given one, with the two texts.
    void getLinkData(EntityLink *link, QString &text, QString &tooltip) const;

    LinkWidget *linkWidget() const { return mLinkWidget; }
    QWidget *textPanel() const { return mTextPanel; }
    QWidget *tooltipPanel() const { return mTooltipPanel; }

public slots:
    void accept() override;
    void onLinkWidgetSizeChanged();

private:
    QWidget *createTextPanel(const QString &label, LineEditSLRC *&edit);

    EntityLink mLink;
    LinkWidget *mLinkWidget = nullptr;
    QWidget *mTextPanel = nullptr;
    LineEditSLRC *mTextEdit = nullptr;
    QWidget *mTooltipPanel = nullptr;
    LineEditSLRC *mTooltipEdit = nullptr;
    QDialogButtonBox *mButtons = nullptr;
};
