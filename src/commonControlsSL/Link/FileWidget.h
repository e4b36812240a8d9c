#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/CheckBox.h"
#include "widgetry/Widgets/Button/Button.h"

#include "BaseLinkWidget.h"

#include <QPointer>

class Button;
namespace BasicControls {
class CheckBox;
}
class EntityRefFile;
class LabelEntityRef;

// Editor of the file kind of a link: one file of the project's resources, chosen in the
// resource picker, optionally opened in a new window.
class SITELUNE_EXPORT FileWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit FileWidget(QWidget *parent = nullptr);

    QString fileKey() const;
    Button *chooseButton() const { return mButton; }
    BasicControls::CheckBox *newWindowBox() const { return mNewWindow; }
    QWidget *optionsBox() const { return mOptions; }

public slots:
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

protected slots:
    void onSelectFile();

private:
    void refreshDisplay();

    EntityRefFile *mFile;
    QPointer<Button> mButton;
    QPointer<LabelEntityRef> mLabel;
    QPointer<QWidget> mOptions;
    QPointer<BasicControls::CheckBox> mNewWindow;
};
