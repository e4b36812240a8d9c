/*
 * Builds a frameless pop-up that offers further component buttons made by the palette widget, and
 * ends its own life when it is no longer needed. The constructor creates the buttons and links
 * their drag signals to the panel, then showBelow() places and shows it. Two flags, one for a
 * running drag and one for placement, keep event() from deleting the panel while it loses the
 * activation for its own reasons. A finished drag closes the panel.
 */
#include "ExtendedCompPanel.h"

#include "src/Components/Audio/DataCompAudio.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/CodeQR/DataCompCodeQR.h"
#include "src/Components/Facebook/DataCompFacebook.h"
#include "src/Components/HtmlCode/DataCompHtml.h"
#include "src/Components/Maps/DataCompMaps.h"
#include "src/Components/Video/DataCompVideo.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/ComponentPanel/ButtonItemGenerator.h"
#include "src/FramePageEditor/ComponentPanel/ComponentPanelWidget.h"
#include "src/Shell/GuiObjectHandler.h"
#include "zarncommon/Application/ApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>
#include <vector>

ExtendedCompPanel::ExtendedCompPanel(QWidget *parent, PageLayoutEditor *editor, QWidget *button)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , mEditor(editor)
    , mBelow(button)
{
    // With this attribute close() also deletes the panel, so a pointer held by a caller dangles
    // after a drag ends.
    setAttribute(Qt::WA_DeleteOnClose);
    const bool developer = ApplicationUtils::detectDeveloperMode();
    // The height doubles in developer mode to make room for the second row: 140 for two rows, 70
    // for one.
    setFixedSize(300, developer ? 140 : 70);
    DrawUtils::setWidgetColorBackground(this, QColor(QStringLiteral("#535353")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row1 = new QHBoxLayout;
    row1->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(row1);

    // A parent that is not the palette gives null here; no buttons are then made and the panel
    // stays empty.
    auto *palette = qobject_cast<ComponentPanelWidget *>(parent);
    // The prototypes are owned by the vectors below and die with them, at the latest when the
    // constructor returns, so the raw pointer handed on is valid only until then.
    const auto addButtons = [&](QHBoxLayout *row, const std::vector<std::unique_ptr<DataComponent>> &prototypes) {
        for (const auto &prototype : prototypes) {
            ButtonItemGenerator *made = palette ? palette->addElementButton(editor, row, QString(), prototype.get(), true)
                                                : nullptr;
            if (!made)
                continue;
            connect(made, &ButtonItemGenerator::dragEnter, this, &ExtendedCompPanel::onButtonDragEnter);
            connect(made, &ButtonItemGenerator::dragFinished, this, &ExtendedCompPanel::onButtonDragFinished);
            mButtons << made;
        }
    };
    std::vector<std::unique_ptr<DataComponent>> common;
    common.emplace_back(new DataCompMaps);
    common.emplace_back(new DataCompHtml);
    common.emplace_back(new DataCompVideo);
    common.emplace_back(new DataCompAudio);
    addButtons(row1, common);
    if (developer) {
        auto *row2 = new QHBoxLayout;
        row2->setContentsMargins(5, 5, 5, 5);
        layout->addLayout(row2);
        std::vector<std::unique_ptr<DataComponent>> trial;
        trial.emplace_back(new DataCompCodeQR);
        trial.emplace_back(new DataCompFacebook);
        trial.emplace_back(new DataCompButtonV2);
        addButtons(row2, trial);
        row2->addStretch();
    }
}

void ExtendedCompPanel::showBelow()
{
    // Moving and showing can shift the activation; the flag makes event() ignore a deactivation
    // during these steps.
    mPositioning = true;
    QPoint place;
    // Example: a button at global (900, 40), 30 high, gives (900, 70). In a main window spanning 0
    // to 1000 the panel, 300 wide, does not fit, so x becomes 600.
    if (mBelow)
        place = mBelow->mapToGlobal(QPoint(0, 0)) + QPoint(0, mBelow->height());
    const QWidget *window = GuiObjectHandler::instance()->mainWindow();
    const QRect mainRect = window ? QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) : QRect();
    // Near the main window's right edge the panel opens to the left of the button.
    if (window && !mainRect.contains(QRect(place, size())))
        place.rx() -= width();
    move(place);
    show();
    mPositioning = false;
}

void ExtendedCompPanel::onButtonDragEnter()
{
    // Must be set before hide(): hiding can deactivate the window, and event() would then delete
    // the panel and the button being dragged.
    mDragging = true;
    hide();
}

void ExtendedCompPanel::onButtonDragFinished()
{
    mDragging = false;
    close();
}

bool ExtendedCompPanel::event(QEvent *event)
{
    // Deletion is deferred because the panel is still handling this very event.
    if (event->type() == QEvent::WindowDeactivate && !mDragging && !mPositioning)
        deleteLater();
    return QWidget::event(event);
}

void ExtendedCompPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Without being active first, the panel would get no deactivation to tell it to go away.
    activateWindow();
}
