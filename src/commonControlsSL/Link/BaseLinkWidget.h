#pragma once

#include "src/sitelune_global.h"

#include <QWidget>

class EntityLink;

// Base of the editors of one link kind inside the link editor: it loads its target from a
// link, writes a new target into a link, and clears itself. The base edits nothing: it is the
// page of the "Do nothing" kind.
class SITELUNE_EXPORT BaseLinkWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BaseLinkWidget(QWidget *parent = nullptr);

    // The text of every kind editor's new-window check box.
    static QString newWindowText();

signals:
    void modified();
    void modifiedHightPriority();
    void modifiedLowPriority();

public slots:
    virtual void focusEntry();
    // Takes the link's target only when it is of the editor's own reference class.
    virtual void loadFromLink(EntityLink *link);
    // Gives the link a new target that it takes over.
    virtual void saveToLink(EntityLink *link);
    virtual void clearEntry();
};
