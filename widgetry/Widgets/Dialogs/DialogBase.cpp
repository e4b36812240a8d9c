#include "DialogBase.h"

#include "zarncommon/Drawing/WidgetUtils.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QScreen>

static DialogBase::TestAnswerer &testAnswererSlot()
{
    static DialogBase::TestAnswerer answerer;
    return answerer;
}

void DialogBase::setTestAnswerer(TestAnswerer answerer)
{
    testAnswererSlot() = std::move(answerer);
}

bool DialogBase::hasTestAnswerer()
{
    return bool(testAnswererSlot());
}

int DialogBase::testAnswer(QDialog &dialog)
{
    // A copy, so that an answerer may replace the hook while it runs.
    const TestAnswerer answerer = testAnswererSlot();
    return answerer ? answerer(dialog) : 0;
}

DialogBase::DialogBase(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    WidgetUtils::removeHelpToolBarButtonOnWindows(this);
}

int DialogBase::exec()
{
    setWindowModality(Qt::WindowModal);
    int result;
    if (hasTestAnswerer()) {
        done(testAnswer(*this));
        result = this->result();
    } else {
        result = QDialog::exec();
    }
    setWindowModality(Qt::NonModal);
    return result;
}

QDialogButtonBox *DialogBase::addDialogBox_Close(QBoxLayout *layout)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connectDialogBox_OkCancel(box);
    layout->addWidget(box);
    return box;
}

QDialogButtonBox *DialogBase::addDialogBox_OkCancel(QBoxLayout *layout)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connectDialogBox_OkCancel(box);
    layout->addWidget(box);
    return box;
}

void DialogBase::connectDialogBox_OkCancel(QDialogButtonBox *box)
{
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void DialogBase::fixCenterPositionIfParentIsNotVisible()
{
    const QWidget *parent = parentWidget();
    if (!parent || parent->isVisible())
        return;
    const QScreen *screen = WidgetUtils::widgetScreen(this);
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
