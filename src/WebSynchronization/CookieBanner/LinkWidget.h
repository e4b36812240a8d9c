#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class EntityLink;
class QComboBox;
class QLineEdit;
class QStackedWidget;

// Edits a link in place, offering only the given link kinds (EntityLink::Type): an address
// for a URL link, a page of the open project for a page link.
class SITELUNE_EXPORT LinkWidget : public QWidget
{
    Q_OBJECT
public:
    LinkWidget(QWidget *parent, const QList<int> &allowedKinds);

    void setLink(EntityLink *link);

    QComboBox *kindCombo() const { return mKind; }
    QLineEdit *urlEdit() const { return mUrl; }
    QComboBox *pageCombo() const { return mPage; }

private:
    void showLink();
    void applyToLink();

    QPointer<EntityLink> mLink;
    QComboBox *mKind;
    QStackedWidget *mEditors;
    QLineEdit *mUrl;
    QComboBox *mPage;
    bool mShowing = false;
};
