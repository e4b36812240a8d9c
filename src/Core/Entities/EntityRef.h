#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

struct LinkGenerationContext;

// A reference from page or project data to something it links to or shows, named only by key.
// Every reference is an EntityRef, so one visitor finds, lists and replaces all of them.
class SITELUNE_EXPORT EntityRef : public MObject
{
    Q_OBJECT
public:
    explicit EntityRef(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    // The link text for the context's mode; empty when there is none.
    virtual QString generateLink(const LinkGenerationContext &context) const;
    // The identity used when references are compared or counted.
    virtual QString entityKey() const;
    virtual bool isEmpty() const;

    // generateLink(), or by mode "#", "_self" or the attribute text of an href "#": a link
    // never ends up without a target.
    QString linkOrDefault(const LinkGenerationContext &context) const;

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }

    // The "open_window" flag; written only by the classes that have it.
    bool openInNewWindow() const { return mOpenInNewWindow; }
    void setOpenInNewWindow(bool open) { mOpenInNewWindow = open; }

protected:
    QString mKey;
    bool mOpenInNewWindow = false;
};
