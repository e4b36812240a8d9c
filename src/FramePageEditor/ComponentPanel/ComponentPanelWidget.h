#pragma once

#include "src/sitelune_global.h"

#include "src/Components/ExtendedPanel/ExtendedCompPanel.h"
#include "src/common/BasicControls/ButtonSlrc.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class ButtonItemGenerator;
class DataGeneric;
class PageLayoutEditor;
class QLayout;
class QToolButton;

// The page editor's palette: one button per kind of element the user can add to the page, by
// click or drag, and a button for the panel of additional components. Which buttons show
// follows the screen, the display filter and the kind of page.
class SITELUNE_EXPORT ComponentPanelWidget : public QWidget
{
    Q_OBJECT
public:
    ComponentPanelWidget(QWidget *parent, PageLayoutEditor *editor);

    ButtonItemGenerator *addElementButton(PageLayoutEditor *editor, QLayout *target, const QString &label,
                                          DataGeneric *sample, bool isComponent);
    static QString paletteIconPath(const DataGeneric *element);

    QToolButton *anchorButton() const { return mAnchorButton; }
    QList<QWidget *> rowBreakButtons() const { return mRowBreakButtons; }
    QList<QWidget *> componentButtons() const { return mComponentButtons; }
    QList<QWidget *> structureButtons() const { return mStructureButtons; }
    ButtonSlrc *moreComponentsButton() const { return mMoreButton; }
    ExtendedCompPanel *additionalComponents() const { return mExtendedPanel; }

    // A window too narrow for every button may squeeze the palette down to its usual width.
    QSize minimumSizeHint() const override;

public slots:
    void updateButtons();
    void openAdditionnalComponents();

private:
    ButtonSlrc *createMoreComponentsButton();

    PageLayoutEditor *mEditor;
    QPointer<ButtonSlrc> mMoreButton;
    QPointer<ExtendedCompPanel> mExtendedPanel;
    QToolButton *mAnchorButton = nullptr;
    QList<QWidget *> mRowBreakButtons;
    QList<QWidget *> mComponentButtons;
    QList<QWidget *> mStructureButtons;
};
