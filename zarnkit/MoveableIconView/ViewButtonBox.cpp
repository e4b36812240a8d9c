/*
 * Builds a bar of buttons in which every button is tagged with a kind, and that kind selects its
 * icon, its request signal and whether it depends on a selection. A click is forwarded straight to
 * the matching request signal, so the bar itself changes no data. In the other direction,
 * connectWidgetSelection() hooks up a view or selection model, whose changes reach
 * onSelectionChange() and end in refreshStateButtons() with a count. That last step also decides
 * whether the bar is visible, and it runs after each registration too.
 */
#include "ViewButtonBox.h"

#include "MoveableIconView.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Button/ButtonStyle.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMetaMethod>
#include <QTableWidget>
#include <QToolButton>

// Name of the dynamic property written on each registered button; getButton() finds buttons by
// this property alone.
const char *const ViewButtonBox::PROP_BUTTON_DATA = "button_data";

namespace {

// The signature is normalized first because the meta-object compares signatures as text, so stray
// spaces or const references would prevent a match.
bool hasSignal(const QObject *object, const char *signature)
{
    return object->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature).constData()) != -1;
}

// The kind a registered button carries: Button's data, the data of a single action, or the
// property every registered button gets.
bool buttonKind(const QAbstractButton *button, int *kind)
{
    if (const auto *styled = qobject_cast<const Button *>(button)) {
        if (styled->data().isValid()) {
            *kind = styled->data().toInt();
            return true;
        }
    }
    // With two or more actions there is no single kind to read, so the lookup goes on to the
    // property.
    if (button->actions().size() == 1) {
        *kind = button->actions().constFirst()->data().toInt();
        return true;
    }
    const QVariant property = button->property(ViewButtonBox::PROP_BUTTON_DATA);
    if (property.isValid()) {
        *kind = property.toInt();
        return true;
    }
    return false;
}

} // namespace

// Buttons go into the inner layout, which sits before the stretch of the outer one; the stretch
// takes the spare room and keeps them packed at the start however many are added later.
ViewButtonBox::ViewButtonBox(QWidget *parent)
    : QWidget(parent)
{
    mMainLayout = new QBoxLayout(mDirection, this);
    mMainLayout->setContentsMargins(0, 0, 0, 0);
    mButtonsLayout = new QBoxLayout(mDirection);
    mMainLayout->addLayout(mButtonsLayout);
    mMainLayout->addStretch();
}

// Unknown kinds, including the 0 that an unset QVariant converts to, give an empty string, which
// addButton() takes as no icon.
QString ViewButtonBox::imageSource(int kind)
{
    switch (kind) {
    case AddElement:
        return QStringLiteral(":/icon_action_button/action_add.png");
    case RemoveSelection:
        return QStringLiteral(":/icon_action_button/action_remove.png");
    case EditSelection:
        return QStringLiteral(":/icon_action_button/action_edit.png");
    case SetDefaultItem:
        return QStringLiteral(":/icon_action_button/set_default.png");
    case DuplicateSelection:
        return QStringLiteral(":/icon_action_button/action_duplicate.png");
    case SaveElement:
        return QStringLiteral(":/icon_action_button/action_save.png");
    case UpSelection:
        return QStringLiteral(":/icon_action_button/action_up.png");
    case DownSelection:
        return QStringLiteral(":/icon_action_button/action_down.png");
    default:
        return QString();
    }
}

QAbstractButton *ViewButtonBox::addButton(StandardButton kind)
{
    auto *button = new QToolButton(this);
    button->setFixedSize(30, 30);
    const QString image = imageSource(kind);
    if (!image.isEmpty())
        button->setIcon(QIcon(image));
    mButtonsLayout->addWidget(button);
    // Must come before the call below: that call ends in refreshStateButtons(), which hides the
    // bar while mOwnButtons is empty.
    mOwnButtons.append(button);
    return addButton(kind, button);
}

// Registers a button made elsewhere: it gets the tag, the signal and the enabled state, but is
// neither placed in the layout nor counted in mOwnButtons. A bar with only such buttons therefore
// stays hidden.
QAbstractButton *ViewButtonBox::addButton(StandardButton kind, QAbstractButton *button)
{
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty(PROP_BUTTON_DATA, int(kind));
    connectKindSignal(kind, button);
    mButtons.append(button);
    // Registration counts as an empty selection, so selection-dependent buttons stay disabled
    // until the next selection change reports a count.
    refreshStateButtons(0);
    return button;
}

// Connects signal to signal, so no slot is needed in between; the checked argument of clicked() is
// dropped because the request signals take none. A kind without a case here leaves the button
// unconnected.
void ViewButtonBox::connectKindSignal(int kind, QAbstractButton *button)
{
    void (ViewButtonBox::*signal)() = nullptr;
    switch (kind) {
    case AddElement: signal = &ViewButtonBox::requestAddElement; break;
    case RemoveSelection: signal = &ViewButtonBox::requestRemoveSelection; break;
    case EditSelection: signal = &ViewButtonBox::requestEditSelection; break;
    case SetDefaultItem: signal = &ViewButtonBox::requestSetDefaultItem; break;
    case DuplicateSelection: signal = &ViewButtonBox::requestDuplicateSelection; break;
    case SaveElement: signal = &ViewButtonBox::requestSaveElement; break;
    case UpSelection: signal = &ViewButtonBox::requestUpSelection; break;
    case DownSelection: signal = &ViewButtonBox::requestDownSelection; break;
    default: return;
    }
    connect(button, &QAbstractButton::clicked, this, signal);
}

void ViewButtonBox::addCommonViewButtons()
{
    addButton(AddElement);
    addButton(RemoveSelection);
    addButton(EditSelection);
}

void ViewButtonBox::addSpacing(int size)
{
    mButtonsLayout->addSpacing(size);
}

// Deletes the button whoever created it, so pointers obtained from addButton() or the but...()
// getters are invalid afterwards. The lists are cleared of it first because refreshStateButtons()
// dereferences their entries.
void ViewButtonBox::removeButton(StandardButton kind)
{
    QAbstractButton *button = getButton(kind);
    if (!button)
        return;
    mButtonsLayout->removeWidget(button);
    mButtons.removeAll(button);
    mOwnButtons.removeAll(button);
    delete button;
}

// Returns the first button registered for the kind, or null; with duplicates the later ones are
// not reachable from here.
QAbstractButton *ViewButtonBox::getButton(int kind) const
{
    for (QAbstractButton *button : mButtons) {
        const QVariant property = button->property(PROP_BUTTON_DATA);
        if (property.isValid() && property.toInt() == kind)
            return button;
    }
    return nullptr;
}

QAbstractButton *ViewButtonBox::butAddElement() const { return getButton(AddElement); }
QAbstractButton *ViewButtonBox::butRemoveElements() const { return getButton(RemoveSelection); }
QAbstractButton *ViewButtonBox::butEditElements() const { return getButton(EditSelection); }
QAbstractButton *ViewButtonBox::butSetDefault() const { return getButton(SetDefaultItem); }
QAbstractButton *ViewButtonBox::butDuplicateElements() const { return getButton(DuplicateSelection); }
QAbstractButton *ViewButtonBox::butSaveElement() const { return getButton(SaveElement); }

void ViewButtonBox::setOrientation(Qt::Orientation orientation)
{
    mDirection = orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    mMainLayout->setDirection(mDirection);
    mButtonsLayout->setDirection(mDirection);
}

// Reaches every Button below this widget, registered or not, and gives each a copy of the style so
// that its own icon can replace the image. The icon comes from Button's data, not from the
// property.
void ViewButtonBox::applyStyle(const ButtonStyle &style)
{
    const QList<Button *> buttons = findChildren<Button *>();
    for (Button *button : buttons) {
        ButtonStyle copy = style;
        copy.mImage = imageSource(button->data().toInt());
        button->applyStyle(copy);
    }
}

void ViewButtonBox::connectWidgetSelection(QObject *source)
{
    // At most one of these casts succeeds and the others become null, so onSelectionChange() reads
    // only the latest source; a null source clears all four.
    mSelectionModel = qobject_cast<QItemSelectionModel *>(source);
    mTableWidget = qobject_cast<QTableWidget *>(source);
    mListWidget = qobject_cast<QListWidget *>(source);
    mMoveableIconView = qobject_cast<MoveableIconView *>(source);
    if (!source) {
        refreshStateButtons(0);
        return;
    }

    if (mMoveableIconView && mMoveableIconView->newItemCentralButton())
        connect(mMoveableIconView->newItemCentralButton(), &QAbstractButton::clicked, this,
                &ViewButtonBox::requestAddElement, Qt::UniqueConnection);

    // The slots are looked up by text to match signals that are known only by name at run time;
    // the overloads are told apart by their parameter lists.
    const QMetaMethod countless = metaObject()->method(
        metaObject()->indexOfSlot("onSelectionChange()"));
    const QMetaMethod counted = metaObject()->method(
        metaObject()->indexOfSlot("onSelectionChange(int)"));
    const QMetaObject *meta = source->metaObject();
    // These signatures cover selection models, sources with a plain selectionChanged(), and Qt's
    // table and list widgets. Their arguments are dropped, and onSelectionChange() reads the
    // selection again from the source.
    for (const char *signature : {"selectionChanged(QItemSelection,QItemSelection)",
                                  "selectionChanged()", "itemSelectionChanged()"}) {
        if (hasSignal(source, signature))
            connect(source, meta->method(meta->indexOfSignal(signature)), this, countless,
                    Qt::UniqueConnection);
    }
    if (hasSignal(source, "selectionChanged(int)"))
        connect(source, meta->method(meta->indexOfSignal("selectionChanged(int)")), this, counted,
                Qt::UniqueConnection);
    refreshStateButtons(0);
}

// Forwards a double-click on an item of a table or list widget as the same request the edit button
// emits; views with neither signal are left unconnected.
void ViewButtonBox::connectDoubleClicForEdition(QWidget *view)
{
    if (!view)
        return;
    const QMetaObject *meta = view->metaObject();
    const QMetaMethod edit = metaObject()->method(
        metaObject()->indexOfSignal("requestEditSelection()"));
    for (const char *signature : {"itemDoubleClicked(QTableWidgetItem*)",
                                  "itemDoubleClicked(QListWidgetItem*)"}) {
        if (hasSignal(view, signature))
            connect(view, meta->method(meta->indexOfSignal(signature)), this, edit);
    }
}

void ViewButtonBox::onSelectionChange()
{
    QAbstractItemModel *model = nullptr;
    QItemSelectionModel *selection = nullptr;
    QAbstractItemView::SelectionBehavior behavior = QAbstractItemView::SelectRows;
    if (mSelectionModel) {
        selection = mSelectionModel;
        model = mSelectionModel->model();
    }
    if (mTableWidget) {
        selection = mTableWidget->selectionModel();
        model = mTableWidget->model();
        behavior = mTableWidget->selectionBehavior();
    }
    if (mListWidget) {
        selection = mListWidget->selectionModel();
        model = mListWidget->model();
        behavior = mListWidget->selectionBehavior();
    }
    if (model && selection) {
        // Counts whole rows or columns rather than cells: three fully selected rows in a table of
        // five columns give 3, not 15. A row with only some of its cells selected is not counted.
        const int count = behavior == QAbstractItemView::SelectColumns
            ? selection->selectedColumns(0).size()
            : selection->selectedRows(0).size();
        refreshStateButtons(count);
    }
    if (mMoveableIconView)
        refreshStateButtons(mMoveableIconView->selectedKeys().size());
}

void ViewButtonBox::onSelectionChange(int count)
{
    refreshStateButtons(count);
}

// Works on the count alone, so any number above zero enables the same buttons.
void ViewButtonBox::refreshStateButtons(int count)
{
    for (QAbstractButton *button : qAsConst(mButtons)) {
        int kind = 0;
        if (!buttonKind(button, &kind))
            continue;
        // Relies on the enum's numbering: kinds 2 to 8 follow the selection, SaveElement (6) among
        // them, while AddElement (1) keeps its state.
        if (kind >= RemoveSelection && kind <= DownSelection)
            button->setEnabled(count > 0);
    }
    setVisible(!mOwnButtons.isEmpty());
}
