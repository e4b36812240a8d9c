#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"

class Project;

// A reference to a page of the site, by page key, with an optional anchor on that page.
class SITELUNE_EXPORT EntityRefPage : public EntityRef
{
    Q_OBJECT
public:
    // The output file name of a page for a language and a preview flag; empty when the page
    // has no summary.
    using PageFileNameResolver = QString (*)(Project *project, const QString &pageKey, const QString &lang,
                                             bool preview);

    explicit EntityRefPage(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    QString generateLink(const LinkGenerationContext &context) const override;

    QString anchor() const { return mAnchor; }
    void setAnchor(const QString &anchor) { mAnchor = anchor; }
    bool hasAnchor() const { return !mAnchor.isEmpty(); }

    // Installed by the page summaries, which know the output file name of every page.
    static void setPageFileNameResolver(PageFileNameResolver resolver);

private:
    QString mAnchor;
};
