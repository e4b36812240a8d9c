/*
 * Edits the CSS classes of the first selected element through a single line edit. loadSelection
 * binds the record and remembers its classes as the last reported state. Typing writes to the
 * record at once and is reported as low priority, while finishing the edit emits modified() if the
 * classes differ from that state.
 */
#include "InspectorWidgetCssCustom.h"

#include "BoxModelTools.h"
#include "src/Elements/BasicProperties/ComponentCssCustom.h"
#include "src/FramePageEditor/BSLayoutDesigner/BSEditorSelection.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemGeneric.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "widgetry/Widgets/Controls/Label.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

InspectorWidgetCssCustom::InspectorWidgetCssCustom(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
    , mLineEdit(new QLineEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 5);
    layout->setSpacing(9);
    auto *group = new QGroupBox(tr("Css classes (developper only)"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new Label(tr("class append infos"), group));
    groupLayout->addWidget(mLineEdit);
    layout->addWidget(group);

    mLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(classesPattern()), mLineEdit));
    // Stays disabled until loadSelection has bound a record.
    mLineEdit->setEnabled(false);
    connect(mLineEdit, &QLineEdit::textEdited, this, &InspectorWidgetCssCustom::onTextEdited);
    connect(mLineEdit, &QLineEdit::editingFinished, this, &InspectorWidgetCssCustom::onEditingFinished);
}

bool InspectorWidgetCssCustom::loadSelection()
{
    const QList<QGraphicsItem *> items = selectedItems();
    const QList<QObject *> records = BoxModelTools::propertiesOfItems(items, BoxModelTools::CssCustom);
    if (items.isEmpty() || records.size() != items.size())
        return false;
    mBound = qobject_cast<ComponentCssCustom *>(records.first());
    mCommitted = mBound ? mBound->classes() : QString();
    // setText does not emit textEdited, so loading a selection neither writes to the record nor
    // reports a change.
    mLineEdit->setText(mCommitted);
    mLineEdit->setEnabled(mBound != nullptr);
    return true;
}

QList<QGraphicsItem *> InspectorWidgetCssCustom::selectedItems() const
{
    QList<QGraphicsItem *> items;
    if (mEditor) {
        for (ItemGeneric *item : mEditor->selection()->selectedItems())
            items << item;
    }
    return items;
}

QString InspectorWidgetCssCustom::classesPattern()
{
    // A class starts with a letter and has at least two characters: "btn-2 card" matches, "2col"
    // does not.
    return QStringLiteral("^([A-Za-z][A-Za-z0-9_-]+)(\\s*[A-Za-z][A-Za-z0-9_-]+)*$");
}

void InspectorWidgetCssCustom::onTextEdited(const QString &text)
{
    if (!mBound)
        return;
    mBound->setClasses(text);
    emit modifiedLowPriority();
}

// Leaving the field reports a change only when the classes differ from those last reported.
void InspectorWidgetCssCustom::onEditingFinished()
{
    // Typing "card-2" over "card" and restoring it before leaving emits nothing here. Since
    // mCommitted is updated before modified(), Return followed by losing focus reports the change
    // once.
    if (!mBound || mBound->classes() == mCommitted)
        return;
    mCommitted = mBound->classes();
    emit modified();
}
