/*
 * Holds the button texts of one language, read and set by value or edited in place by the
 * inspectors.
 */
#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedData.h"

// A button's label and tooltip in one language; both may hold HTML.
class SITELUNE_EXPORT LocalizedDataButton : public LocalizedData
{
    Q_OBJECT
public:
    explicit LocalizedDataButton(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString label() const { return mLabel; }
    void setLabel(const QString &label) { mLabel = label; }
    QString tooltip() const { return mTooltip; }
    void setTooltip(const QString &tooltip) { mTooltip = tooltip; }
    // Points at the member itself, so it is valid only while this object lives, and writing
    // through it bypasses setLabel().
    QString *labelValue() { return &mLabel; }
    QString *tooltipValue() { return &mTooltip; }

private:
    QString mLabel;
    QString mTooltip;
};
