/*
 * Wraps the run of a dialog in geometry saving: exec() restores the saved state before the window
 * runs, and done() stores it before the base class closes it. The work is done by the
 * DialogGeometryManager, which subclasses switch on through enableAutoSaveGeometry().
 */
#include "Dialog.h"

#include <QStyle>
#include <QVBoxLayout>

Dialog::Dialog(QWidget *parent, Qt::WindowFlags flags)
    : DialogBase(parent, flags)
{
}

Dialog::~Dialog() = default;

int Dialog::exec()
{
    mGeometryManager.restoreGeometry();
    return DialogBase::exec();
}

void Dialog::done(int result)
{
    mGeometryManager.saveGeometry();
    DialogBase::done(result);
}

QSplitter *Dialog::mainSplitterForGeometrySaving()
{
    return nullptr;
}

QSize Dialog::firstSize() const
{
    return QSize(850, 650);
}

void Dialog::enableAutoSaveGeometry(const QString &key)
{
    resizeDialogToMinimumSizeHint();
    mGeometryManager.enableAutoSaveGeometry(this, key);
}

void Dialog::enableAutoSaveGeometry(UserCustomPropertyDialog *data, const QString &key)
{
    resizeDialogToMinimumSizeHint();
    mGeometryManager.enableAutoSaveGeometry(this, data, key);
}

// Call it once, on a dialog without a layout, since a widget can hold only one.
QVBoxLayout *Dialog::setVerticaleNullMarginLayout(QVBoxLayout *&top)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    top = new QVBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    outer->addLayout(top);

    // A nested layout gets no margins by default, so the style's values are set by hand.
    const QStyle *const s = style();
    auto *content = new QVBoxLayout;
    content->setContentsMargins(s->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                s->pixelMetric(QStyle::PM_LayoutTopMargin),
                                s->pixelMetric(QStyle::PM_LayoutRightMargin),
                                s->pixelMetric(QStyle::PM_LayoutBottomMargin));
    content->setSpacing(12);
    outer->addLayout(content);
    return content;
}

UserCustomPropertyDialog *Dialog::userCustomPropertyData() const
{
    return mGeometryManager.data();
}

void Dialog::resizeDialogToMinimumSizeHint(bool keepLargerSize)
{
    QSize target = minimumSizeHint();
    // Width and height grow separately: a hint of 400 x 300 in a dialog of 350 x 500 gives 400 x
    // 500.
    if (keepLargerSize)
        target = target.expandedTo(size());
    resize(target);
}
