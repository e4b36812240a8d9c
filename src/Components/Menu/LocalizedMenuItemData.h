#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedDataItem.h"

// The label of one menu entry in one language.
class SITELUNE_EXPORT LocalizedMenuItemData : public LocalizedDataItem
{
    Q_OBJECT
public:
    explicit LocalizedMenuItemData(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString fullTextContent() const override { return mLabel; }

    QString label() const { return mLabel; }
    void setLabel(const QString &label) { mLabel = label; }
    // For the editor's bound label field.
    QString *labelValue() { return &mLabel; }

private:
    QString mLabel;
};
