#pragma once

#include "src/sitelune_global.h"

#include "EntityRef.h"
#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QString>
#include <QStringList>

class CompHtmlWriterContext;
class LinkActionJs;
class SynchronizationContext;

// The link of a clickable element: what it does, its target reference, its script, its
// no-follow flag and its tooltip.
class SITELUNE_EXPORT EntityLink : public MObject
{
    Q_OBJECT
public:
    enum Type {
        NoAction = 0,
        MailLink = 1,
        UrlLink = 2,
        PageLink = 3,
        FileLink = 4,
        GalleryLink = 5,
        LangLink = 6
    };

    explicit EntityLink(QObject *parent = nullptr);
    ~EntityLink() override;

    void sync(MObjectContext *context) override;

    int type() const { return mType; }
    void setType(int type) { mType = type; }

    // The single reference of the link; null when it holds none or several.
    EntityRef *target() const;
    // Replaces the references by the given one (none for null); the link takes ownership.
    void setTarget(EntityRef *target);
    MObjectContainer<EntityRef> &references() { return mReferences; }
    const MObjectContainer<EntityRef> &references() const { return mReferences; }

    LinkActionJs *jsAction() const { return mJsAction; }
    bool noFollow() const { return mNoFollow; }
    void setNoFollow(bool noFollow) { mNoFollow = noFollow; }
    bool *noFollowPointer() { return &mNoFollow; }
    QString tooltip() const { return mTooltip; }
    void setTooltip(const QString &tooltip) { mTooltip = tooltip; }

    bool isEmpty() const;
    // Whether the link goes to that page itself (no anchor).
    bool linksToPage(const QString &pageKey) const;

    // Link text for a component being written.
    QString linkAttributes(CompHtmlWriterContext *context, int mode, const QStringList &cssClasses) const;
    // Link text for writers that work on a whole page of a generation run.
    QString pageLinkAttributes(SynchronizationContext *context, int mode) const;

private:
    int mType = NoAction;
    MObjectContainer<EntityRef> mReferences;
    LinkActionJs *mJsAction;
    bool mNoFollow = false;
    QString mTooltip;
};
