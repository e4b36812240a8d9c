#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Widgets/Button/Button.h"

#include "BaseLinkWidget.h"

#include <QPointer>

class Button;
namespace BasicControls {
class CheckBox;
}
class ComboBox;
class EntityRefPage;
class LabelEntityRef;

// Editor of the page kind of a link: the page chosen in the page dialog, whether it opens in
// a new window, and an anchor of that page to jump to.
class SITELUNE_EXPORT PageWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit PageWidget(QWidget *parent = nullptr);

    QString pageKey() const;
    // Sets the chosen page as the page dialog would, without any signal.
    void setPageKey(const QString &key);
    ComboBox *anchorList() const { return mAnchors; }
    BasicControls::CheckBox *newWindowBox() const { return mNewWindow; }
    Button *pageButton() const { return mPageButton; }
    QWidget *optionsPanel() const { return mOptions; }

public slots:
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

private slots:
    void onSelectPage();

private:
    void updatePageButton();
    void fillAnchors();
    void onOptionModified();

    EntityRefPage *mPage;
    QPointer<Button> mPageButton;
    QPointer<LabelEntityRef> mLabel;
    QPointer<QWidget> mOptions;
    QPointer<BasicControls::CheckBox> mNewWindow;
    QPointer<ComboBox> mAnchors;
};
