/*
 * Swaps the plain Qt controls of a form for the program's own and gathers their change signals in
 * one object. Each synchronize() overload takes the same path: find the form, build a replacement
 * unless the control already is one, copy the designer's properties, take the old control's place
 * in the layout and delete it, then connect and bind. Properties and signals are matched by name
 * through Qt's meta-objects, so a name missing on either side is skipped without a message. The
 * form is looked up once and kept in mTopWidget for the controls that follow.
 */
#include "ControlSynchronizer.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/PlainTextEdit.h"

#include <QLayout>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>

using BasicControls::CheckBox;
using BasicControls::PlainTextEdit;

namespace {

const char *const AlwaysLeftOut = "visible,styleSheet,cursor,toolTip,palette";
// Names are compared whole after the split at the commas, so "size" leaves out size but not
// sizePolicy.
const char *const SizesLeftOut = "maximumHeight,minimumHeight,maximumSize,minimumSize,size";
const char *const LineEditLeftOut =
    "maximumHeight,minimumHeight,maximumWidth,minimumWidth,maximumSize,minimumSize,size";
const char *const PlainTextLeftOut = "maximumBlockCount,plainText,maximumHeight,minimumHeight,maximumWidth,"
                                     "minimumWidth,maximumSize,minimumSize,size";
// A designer maximum at or above this is Qt's "no maximum".
const int NoMaximum = 100000;

// An unknown signature has index -1 and gives an invalid method, which relay() tests before it
// connects.
QMetaMethod signalOf(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfSignal(signature);
    return index < 0 ? QMetaMethod() : meta->method(index);
}

// Connects signal to signal when both objects declare theirs. The unique connection keeps a
// control that is synchronized twice from reporting each change twice.
void relay(QObject *from, const char *fromSignature, QObject *to, const char *toSignature)
{
    const QMetaMethod source = signalOf(from, fromSignature);
    const QMetaMethod target = signalOf(to, toSignature);
    if (source.isValid() && target.isValid())
        QObject::connect(from, source, to, target, Qt::UniqueConnection);
}

// Walks the source's properties, inherited ones included, and writes each designable one to the
// target's property of the same name. What the target lacks or cannot write is passed over, so the
// two classes need not match.
void copyDesignerProperties(const QWidget *from, QWidget *to, const char *kindLeftOut)
{
    to->setObjectName(from->objectName());
    QStringList leftOut = QString::fromLatin1(AlwaysLeftOut).split(QLatin1Char(','), Qt::SkipEmptyParts);
    leftOut += QString::fromLatin1(kindLeftOut).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QMetaObject *source = from->metaObject();
    const QMetaObject *target = to->metaObject();
    for (int i = 0; i < source->propertyCount(); ++i) {
        const QMetaProperty property = source->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (!property.isDesignable(from) || leftOut.contains(name))
            continue;
        const int index = target->indexOfProperty(property.name());
        if (index < 0)
            continue;
        const QMetaProperty written = target->property(index);
        if (written.isWritable())
            written.write(to, property.read(from));
    }
}

// Searches depth first, through nested layouts and through the layouts of the widgets met on the
// way, because a control may sit in a group box that has its own layout. The first match ends the
// search.
bool replaceInLayout(QLayout *layout, QWidget *control, QWidget *replacement)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *nested = item->layout()) {
            if (replaceInLayout(nested, control, replacement))
                return true;
            continue;
        }
        QWidget *widget = item->widget();
        if (!widget)
            continue;
        if (widget == control) {
            // replaceWidget() hands the old layout item to the caller, hence the delete. This
            // frees the item only: the control itself lives on, and synchronize() still reads from
            // it before deleting it.
            delete layout->replaceWidget(control, replacement, Qt::FindChildrenRecursively);
            return true;
        }
        if (replaceInLayout(widget->layout(), control, replacement))
            return true;
    }
    return false;
}

} // namespace

ControlSynchronizer::ControlSynchronizer(QObject *parent)
    : QObject(parent)
{
}

void ControlSynchronizer::setTopWidget(QWidget *widget)
{
    mTopWidget = widget;
    // replaceInForm() starts from the layout of this widget, so one without a layout would give it
    // nothing to search.
    if (widget && !widget->layout()) {
        if (auto *designer = widget->findChild<QWidget *>(QStringLiteral("verticalLayoutWidget")))
            mTopWidget = designer;
    }
}

void ControlSynchronizer::connectControl(QObject *control)
{
    if (!control)
        return;
    relay(control, "modified()", this, "modified()");
    // A control with priority signals of its own decides the priority itself. For the others the
    // class decides, and modified() is relayed a second time, to the low signal for text fields
    // and to the high one for the rest.
    const bool ownPriorities = control->metaObject()->indexOfSignal("modifiedLowPriority()") >= 0;
    if (ownPriorities) {
        relay(control, "modifiedLowPriority()", this, "modifiedLowPriority()");
        relay(control, "modifiedHightPriority()", this, "modifiedHightPriority()");
        return;
    }
    const bool typing = control->inherits("QLineEdit") || control->inherits("QTextEdit")
                        || control->inherits("QPlainTextEdit");
    relay(control, "modified()", this, typing ? "modifiedLowPriority()" : "modifiedHightPriority()");
}

QWidget *ControlSynchronizer::formWidget(QWidget *control)
{
    if (mTopWidget)
        return mTopWidget;
    QWidget *current = control ? control->parentWidget() : nullptr;
    // Climbs until the parent is an SLDialog or there is no parent left: for a control in a group
    // box on a page inside an SLDialog, the page is the form.
    while (current && current->parentWidget() && !qobject_cast<SLDialog *>(current->parentWidget()))
        current = current->parentWidget();
    setTopWidget(current);
    return mTopWidget;
}

bool ControlSynchronizer::replaceInForm(QWidget *control, QWidget *replacement)
{
    QWidget *form = formWidget(control);
    return form && replaceInLayout(form->layout(), control, replacement);
}

void ControlSynchronizer::synchronize(QCheckBox *&control, bool *value)
{
    if (!control)
        return;
    // Called for its side effect: the form gets recorded even when the control needs no
    // replacement.
    formWidget(control);
    auto *box = qobject_cast<CheckBox *>(control);
    if (!box) {
        box = new CheckBox(control->parentWidget());
        copyDesignerProperties(control, box, SizesLeftOut);
        QCheckBox *designer = control;
        // The caller's pointer moves to the new control before the old one is deleted, so it never
        // points at a deleted control.
        control = box;
        if (replaceInForm(designer, box))
            delete designer;
    }
    connectControl(box);
    if (value)
        box->bindValue(value);
}

void ControlSynchronizer::synchronize(QComboBox *&control, QString *value)
{
    if (!control)
        return;
    formWidget(control);
    auto *box = qobject_cast<ComboBox *>(control);
    if (!box) {
        box = new ComboBox(control->parentWidget());
        copyDesignerProperties(control, box, SizesLeftOut);
        QComboBox *designer = control;
        control = box;
        if (replaceInForm(designer, box)) {
            // Items are not properties, so they are copied by hand: text and user data only. This
            // happens before connectControl(), so filling the box reports no change to the form.
            for (int i = 0; i < designer->count(); ++i)
                box->addItem(designer->itemText(i), designer->itemData(i, Qt::UserRole));
            delete designer;
        }
    }
    connectControl(box);
    if (value)
        box->bindStringValue(value);
}

void ControlSynchronizer::synchronize(QLineEdit *&control, QString *value)
{
    if (!control)
        return;
    formWidget(control);
    auto *edit = qobject_cast<LineEditSLRC *>(control);
    if (!edit) {
        edit = new LineEditSLRC(control->parentWidget());
        // setValidator() does not take ownership, so a validator with another parent stays with
        // that parent and must outlive the new field.
        if (const QValidator *validator = control->validator()) {
            // A validator owned by the designer control would die with it.
            if (validator->parent() == control)
                const_cast<QValidator *>(validator)->setParent(edit);
            edit->setValidator(validator);
        }
        copyDesignerProperties(control, edit, LineEditLeftOut);
        QLineEdit *designer = control;
        control = edit;
        if (replaceInForm(designer, edit)) {
            // The size limits were left out of the property copy, and only a real maximum is
            // carried over: 200 is applied, while Qt's default of 16777215 is above NoMaximum and
            // is not.
            if (designer->maximumWidth() < NoMaximum)
                edit->setMaximumWidth(designer->maximumWidth());
            delete designer;
        }
    }
    connectControl(edit);
    if (value)
        edit->bindValue(value);
}

void ControlSynchronizer::synchronize(QPlainTextEdit *&control, QString *value)
{
    if (!control)
        return;
    formWidget(control);
    auto *edit = qobject_cast<PlainTextEdit *>(control);
    if (!edit) {
        edit = new PlainTextEdit(control->parentWidget());
        copyDesignerProperties(control, edit, PlainTextLeftOut);
        QPlainTextEdit *designer = control;
        control = edit;
        if (replaceInForm(designer, edit)) {
            if (designer->maximumWidth() < NoMaximum)
                edit->setMaximumWidth(designer->maximumWidth());
            if (designer->maximumHeight() < NoMaximum)
                edit->setMaximumHeight(designer->maximumHeight());
            delete designer;
        }
    }
    connectControl(edit);
    if (value)
        edit->bindValue(value);
}
