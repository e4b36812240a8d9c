#pragma once

#include "src/sitelune_global.h"

#include "src/FrameCentralizedComponentExplorer/Common/ItemPropertiesWidget.h"

#include <QPointer>

class LineEditSLRC;
class LinkWidget;
class QLabel;

// The menu editor's pane of one entry: its label in the editing language and its link.
class SITELUNE_EXPORT ItemMenuPropertiesWidget : public ItemPropertiesWidget
{
    Q_OBJECT
public:
    explicit ItemMenuPropertiesWidget(QWidget *parent = nullptr);

    void setReadOnly(bool readOnly) override;
    void fillProperties(ItemData *item, bool first, ItemWidget *widget) override;

    LineEditSLRC *labelEdit() const { return mLabelEdit; }
    LinkWidget *linkWidget() const { return mLinkWidget; }

public slots:
    void onLinkModified();

private:
    LineEditSLRC *mLabelEdit;
    QPointer<QLabel> mLinkTitle;
    LinkWidget *mLinkWidget;
};
