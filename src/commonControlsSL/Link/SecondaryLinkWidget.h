#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class BaseLinkWidget;
class StackedWidget;

// The stack of the link editor's kind editors, one page per allowed link kind.
class SITELUNE_EXPORT SecondaryLinkWidget : public QWidget
{
    Q_OBJECT
public:
    // An empty list allows every kind.
    SecondaryLinkWidget(QWidget *parent, const QList<int> &allowedKinds);

    // The kind recorded for the page shown, 0 when none.
    int currentKind() const;
    BaseLinkWidget *currentKindWidget() const;
    BaseLinkWidget *kindWidget(int kind) const;
    // The page of the kind, else the first page.
    void showKind(int kind);

signals:
    void modified();
    void modifiedHightPriority();
    void modifiedLowPriority();

private:
    void addKindWidget(int kind, BaseLinkWidget *widget);

    QPointer<StackedWidget> mStack;
    QMap<int, int> mIndexOfKind;
    QMap<int, int> mKindOfIndex;
};
