/*
 * A floating tool window that lists the scene's hidden elements and makes the selected ones
 * visible again. Its button creates it and calls showPanel, which places it and then fills the
 * list. The unmask button and a double click take the same path: change the elements, record the
 * undo state, recount on the button, refill the list. The panel deletes itself when it loses
 * activation or is closed, so holders of its address need a guarded pointer.
 */
#include "MasquagePanel.h"

#include "ListHiddenItemWidget.h"
#include "MasquageButton.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemRowJump.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/Shell/GuiObjectHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *panelButton(const QString &text, const QString &background, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedHeight(26);
    button->setStyleSheet(QStringLiteral("QPushButton { font-size: 11px; color: white; background-color: %1;"
                                         " border: none; padding: 0 10px; }"
                                         "QPushButton:disabled { color: #a0a0a0; }")
                              .arg(background));
    return button;
}

// The stretch takes the free width and pushes the widget to the right. The row has no parent until
// the caller adds it to a layout, which then owns it.
QHBoxLayout *rightAligned(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    return row;
}

} // namespace

MasquagePanel::MasquagePanel(MasquageButton *button, PageLayoutEditor *editor)
    : QWidget(button, Qt::Tool | Qt::FramelessWindowHint)
    , mButton(button)
    , mEditor(editor)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(colors);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);

    mDescription = new QLabel(tr("You can see below list of hidden element, you can select one to unmask it"), this);
    mDescription->setWordWrap(true);
    mDescription->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(mDescription);

    mUnmaskButton = panelButton(tr("Set element visible"), QStringLiteral("#386ff5"), this);
    connect(mUnmaskButton, &QPushButton::clicked, this, &MasquagePanel::unmaskSelectedElements);
    layout->addLayout(rightAligned(mUnmaskButton));

    mList = new ListHiddenItemWidget(this);
    layout->addWidget(mList);

    QPushButton *close = panelButton(LocalisationTools::trQtMessages(LocalisationTools::MsgClose),
                                     QStringLiteral("#303030"), this);
    // Deferred, because the clicked signal comes from a child that is deleted with the panel.
    connect(close, &QPushButton::clicked, this, &QObject::deleteLater);
    layout->addLayout(rightAligned(close));

    connect(mList, &ListHiddenItemWidget::doubleClic, this, &MasquagePanel::unmaskSelectedElements);
    connect(mList, &QListWidget::itemSelectionChanged, this, &MasquagePanel::onItemSelectionChange);
    // Called once by hand, since the list starts empty and no selection signal has come yet: the
    // unmask button begins disabled.
    onItemSelectionChange();
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::undoRedoOperationDone, this,
            &MasquagePanel::updateListHiddenElements);
    setFixedWidth(300);
}

ListHiddenItemWidget *MasquagePanel::list() const
{
    return mList;
}

QPushButton *MasquagePanel::unmaskButton() const
{
    return mUnmaskButton;
}

void MasquagePanel::showPanel()
{
    // Showing and activating the window can bring a deactivation event; while this flag is set,
    // event() does not take it as a reason to delete the panel.
    mShowing = true;
    // The size must be settled before the placement test below uses it.
    adjustSize();
    const QPoint below = mButton->mapToGlobal(mButton->rect().bottomLeft());
    QPoint position = below;
    if (const QWidget *window = GuiObjectHandler::instance()->mainWindow()) {
        const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        // The panel opens under the button's left corner and moves left by its own width if it
        // would leave the main window. With a window 1200 wide at x 0 and the button at 1000, the
        // 300 wide panel would reach 1299, so it opens at 700.
        if (!windowRect.contains(QRect(below, size())))
            position.rx() -= width();
    }
    move(position);
    show();
    mShowing = false;
    updateListHiddenElements();
}

void MasquagePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activateWindow();
}

bool MasquagePanel::event(QEvent *event)
{
    // A click elsewhere closes the panel in the manner of a popup. Deletion is deferred, as the
    // base class still handles this event on the same object.
    if (event->type() == QEvent::WindowDeactivate && !mShowing)
        deleteLater();
    return QWidget::event(event);
}

void MasquagePanel::onItemSelectionChange()
{
    mUnmaskButton->setEnabled(!mList->selectedItems().isEmpty());
}

void MasquagePanel::updateListHiddenElements()
{
    // Cleared before the scene is looked up, so that without a scene the list ends empty rather
    // than showing old rows.
    mList->clear();
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    if (!scene)
        return;
    const QList<ItemGeneric *> hidden = scene->hiddenItemsWithVisibleParent();
    for (ItemGeneric *item : hidden)
        mList->addHiddenItem(item);
}

void MasquagePanel::unmaskSelectedElements()
{
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    const QList<QListWidgetItem *> rows = mList->selectedItems();
    if (!scene || rows.isEmpty())
        return;
    // Read once, so every selected element is changed for the same screen.
    const int screen = scene->bScreen();
    const QList<QGraphicsItem *> sceneItems = scene->items();
    for (QListWidgetItem *row : rows) {
        ItemGeneric *item = ListHiddenItemWidget::itemAddress(row);
        // Only an address that still names an item of the scene is followed.
        if (item && sceneItems.contains(item)) {
            item->setHiddenOnScreen(screen, false);
            item->refreshChildsComponents();
            if (auto *component = qobject_cast<ItemComponent *>(item))
                component->refreshComponent();
            else if (auto *jump = qobject_cast<ItemRowJump *>(item))
                jump->updateScreenState();
            mEditor->ensureItemVisible(item);
        }
        // The row goes even when its address was not found in the scene. The loop walks a separate
        // list of pointers, so deleting a row from the widget does not disturb it.
        delete row;
    }
    // Called after the loop, so unmasking several elements together pushes a single undo state,
    // taken with all of them changed.
    scene->pushUndoState();
    scene->setModified(true);
    mButton->updateCount();
    // Read again from the scene, because an element just shown may be the parent of others still
    // hidden, which can now belong in the list.
    updateListHiddenElements();
}
