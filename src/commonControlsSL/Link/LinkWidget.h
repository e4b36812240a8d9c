#pragma once

#include "src/sitelune_global.h"

#include "SecondaryLinkWidget.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/Core/Entities/EntityLink.h"
#include "widgetry/Widgets/Button/Button.h"
#include <QComboBox>

#include <QList>
#include <QPointer>
#include <QWidget>

class Button;
class EntityLink;
class LineEditSLRC;
class QComboBox;
class SecondaryLinkWidget;

// Edits a link: the list of the link kinds allowed here (EntityLink::Type; empty for every
// kind), the editor of the chosen kind and the "Advanced" button (script and no-follow).
// Edits go into a working copy; a link given by setLink() receives the whole working copy on
// each change of a kind editor and the kind directly on each choice of a kind.
class SITELUNE_EXPORT LinkWidget : public QWidget
{
    Q_OBJECT
public:
    LinkWidget(QWidget *parent, const QList<int> &allowedKinds = QList<int>());

    void setLinkKinds(const QList<int> &kinds);
    // The link must outlive the binding or be replaced first.
    void setLink(EntityLink *link);
    // Without setLink() the edits stay in the working copy until writeLink().
    void loadLink(EntityLink *link);
    void writeLink(EntityLink *target);
    void setLocked(bool locked);

    QComboBox *kindCombo() const { return mKindList; }
    SecondaryLinkWidget *secondaryWidget() const { return mSecondary; }
    Button *advancedButton() const { return mAdvancedButton; }
    EntityLink *workingCopy() const { return mWorking; }
    EntityLink *editedLink() const { return mLink; }
    // The address field of the URL kind, null when that kind is not allowed.
    LineEditSLRC *urlEdit() const;

signals:
    void sizeUpdated();
    void modified();
    void modifiedHightPriority();
    void modifiedLowPriority();

public slots:
    void onChoiceChanged(int index);
    void editJsAction();
    void onModified();
    void onTypeClicked(int kind);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildInterface();
    void updateAdvancedButton();

    QList<int> mKinds;
    QPointer<QComboBox> mKindList;
    QPointer<SecondaryLinkWidget> mSecondary;
    QPointer<Button> mAdvancedButton;
    EntityLink *mWorking;
    QPointer<EntityLink> mLink;
};
