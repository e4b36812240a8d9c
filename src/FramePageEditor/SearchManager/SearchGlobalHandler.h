#pragma once

#include "src/sitelune_global.h"

#include <QObject>
#include <QString>

class ItemGeneric;

// Relay of the site search to the layout designer: whether the open page's matching elements
// are marked, and which elements match. Without a search nothing is marked.
class SITELUNE_EXPORT SearchGlobalHandler : public QObject
{
    Q_OBJECT
public:
    static SearchGlobalHandler *instance();

    bool matchesItem(ItemGeneric *item) const;
    bool mustMarkComponents() const { return mMarking; }
    QString searchText() const { return mText; }
    void setSearchText(const QString &text) { mText = text; }

    // Clears the text, the marking and the results.
    void reset();
    // Switches the marking off, announced by modified().
    void stopMarking();

signals:
    void modified();
    void requestMarkingComponents();

private:
    explicit SearchGlobalHandler(QObject *parent);

    QString mText;
    bool mMarking = false;
};
