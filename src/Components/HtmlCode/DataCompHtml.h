#pragma once

#include "src/sitelune_global.h"

#include "HtmlCode.h"
#include "src/Elements/DataComponent.h"

// The HTML code zone: a component whose whole content is one block of user HTML.
class SITELUNE_EXPORT DataCompHtml : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompHtml(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    // Empty or inactive code: the zone is written empty and the designer shows a placeholder.
    bool needsPlaceholderHeight() const override;
    void writeComponent(CompHtmlWriterContext *context) override;

    static QString htmlMemberName() { return QStringLiteral("html"); }
    HtmlCode *htmlCode() const { return mHtml; }

private:
    HtmlCode *mHtml;
};
