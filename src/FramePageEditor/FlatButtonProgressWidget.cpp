#include "FlatButtonProgressWidget.h"

#include "FlatButton.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/ServerTesting.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "zarnkit/MainWindowMenu/LogFileViewerDialog.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const char *const StopIcon = ":/desktop/stop_synchro.png";

ButtonSlrc *newIconButton(QWidget *parent, const QColor &tint, int side)
{
    ButtonSlrcStyle style;
    style.colorizeIcons = true;
    style.displayMode = ButtonSlrcStyle::ModeRectangle;
    style.states[ButtonSlrcStyle::Normal].background = QColor(Qt::transparent);
    style.states[ButtonSlrcStyle::Normal].textColor = tint;
    style.fixedSize = QSize(side, side);
    style.iconSize = QSize(side, side);
    auto *button = new ButtonSlrc(parent);
    button->setStyle(style);
    button->setIconPath(QLatin1String(StopIcon));
    return button;
}

} // namespace

FlatButtonProgressWidget::FlatButtonProgressWidget(QWidget *parent)
    : QWidget(parent)
    , mFlatButton(qobject_cast<FlatButton *>(parent))
{
    hide();
    mStopButton = newIconButton(this, Qt::white, 16);
    connect(mStopButton, &QAbstractButton::clicked, this, &FlatButtonProgressWidget::interruptionRequested);
    mCloseButton = newIconButton(this, mErrorColor, 20);
    connect(mCloseButton, &QAbstractButton::clicked, this, &FlatButtonProgressWidget::closeError);
    updateLayout();
}

void FlatButtonProgressWidget::connectSynchronizer(Synchronizer *synchronizer)
{
    if (!synchronizer)
        return;
    connect(synchronizer, &Synchronizer::progress, this, &FlatButtonProgressWidget::onProgress);
    connect(synchronizer, &Synchronizer::progressMessage, this, &FlatButtonProgressWidget::onProgressMessage);
    connect(this, &FlatButtonProgressWidget::interruptionRequested, synchronizer, &Synchronizer::stopSynchro);
    connect(synchronizer, &Synchronizer::synchroStopped, this, &FlatButtonProgressWidget::stopProgress);
    connect(synchronizer, &Synchronizer::successfullyFinished, this, &FlatButtonProgressWidget::stopProgress);
    connect(synchronizer, &Synchronizer::errorOccured, this, &FlatButtonProgressWidget::stopError);
    connect(synchronizer, &Synchronizer::synchroStarted, this, &FlatButtonProgressWidget::startProcess);
    connect(this, &FlatButtonProgressWidget::displayConsoleRequested, this, &FlatButtonProgressWidget::showLogFile,
            Qt::UniqueConnection);
    connect(this, &FlatButtonProgressWidget::closeErrorRequested, synchronizer, &Synchronizer::closeError);
    connect(synchronizer, &Synchronizer::closeErrorRequested, this, &FlatButtonProgressWidget::closeError);
}

void FlatButtonProgressWidget::copyStateFrom(const FlatButtonProgressWidget *other)
{
    if (!other)
        return;
    mProgress = other->mProgress;
    mMessage = other->mMessage;
    mTextRect = other->mTextRect;
    mBarRect = other->mBarRect;
    mError = other->mError;
    mActive = other->mActive;
    setVisible(mActive);
    setToolTip(other->toolTip());
    update();
}

void FlatButtonProgressWidget::reset()
{
    hide();
    mActive = false;
    if (mError)
        setError(false);
}

void FlatButtonProgressWidget::setError(bool error)
{
    mError = error;
    updateLayout();
}

void FlatButtonProgressWidget::setMessage(const QString &message)
{
    mMessage = message;
    setToolTip(message);
}

void FlatButtonProgressWidget::onColorBackgroundChanged(const QColor &color)
{
    Q_UNUSED(color)
    update();
}

void FlatButtonProgressWidget::startProcess()
{
    if (mError)
        setError(false);
    show();
    mActive = true;
    update();
}

void FlatButtonProgressWidget::onProgress(qint64 done, qint64 total)
{
    mProgress = total > 0 ? double(done) / double(total) : 0.0;
    update();
}

void FlatButtonProgressWidget::onProgressMessage(const QString &message)
{
    setMessage(message);
    update();
}

void FlatButtonProgressWidget::stopProgress()
{
    mProgress = -1.0;
    hide();
    mActive = false;
}

void FlatButtonProgressWidget::stopError()
{
    if (!mError)
        setError(true);
    show();
    mActive = true;
    setMessage(tr("Error occured\nClick to see"));
    update();

    const auto *synchronizer = qobject_cast<const Synchronizer *>(sender());
    if (synchronizer && synchronizer->publicationErrorKind() == 2)
        testServerAfterFailedPublication();
}

// The server refused the test that precedes publishing: the user sees the test itself, with
// its detailed results, in place of the error mark.
void FlatButtonProgressWidget::testServerAfterFailedPublication()
{
    PublicationSettingsMgr settings(Project::instance());
    testServerSettingsInDialog(this, settings.serverSettings());
    hide();
    mActive = false;
    setError(false);
    setMessage(QString());
    update();
}

// The flag is cleared before the request goes out: the synchronizer relays it back to every
// widget bound to it, this one included, which then has nothing left to close.
void FlatButtonProgressWidget::closeError()
{
    if (!mError)
        return;
    setError(false);
    emit closeErrorRequested();
    hide();
    mActive = false;
    update();
}

void FlatButtonProgressWidget::showLogFile()
{
    LogFileViewerDialog dialog(this);
    dialog.exec();
}

void FlatButtonProgressWidget::updateLayout()
{
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QRect reference;
    ButtonSlrc *button = mError ? mCloseButton.data() : mStopButton.data();
    if (mError) {
        mTextRect = r;
        mTextRect.setWidth(r.width() - (mCloseButton->width() + 6));
        reference = mTextRect;
    } else {
        mTextRect = r;
        mTextRect.setBottom(r.bottom() - 8);
        mBarRect = r;
        mBarRect.setTop(r.bottom() - 11);
        mBarRect.setBottom(r.bottom() - 8);
        mBarRect.setWidth(mBarRect.width() - (mStopButton->width() + 6));
        mBarRect.adjust(2, 0, -2, 0);
        reference = mBarRect;
    }
    QRect place = button->geometry();
    place.moveCenter(QPoint(reference.right() + button->width() / 2 + 3, reference.center().y()));
    button->setGeometry(place);
    mStopButton->setVisible(!mError);
    mCloseButton->setVisible(mError);
}

void FlatButtonProgressWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void FlatButtonProgressWidget::paintEvent(QPaintEvent *)
{
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setWeight(mError ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    if (mFlatButton)
        painter.fillRect(r, mFlatButton->stateBackground());

    if (mError) {
        painter.fillRect(r, Qt::white);
        painter.setPen(mErrorColor);
        painter.drawText(mTextRect.adjusted(5, 5, 0, -5), Qt::AlignCenter | Qt::TextWordWrap, mMessage);
        return;
    }
    painter.setPen(Qt::white);
    painter.drawText(mTextRect.adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                     mMessage);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mBarRect);
    if (mProgress > 0) {
        const QRect done(mBarRect.left(), mBarRect.top(), int(mBarRect.width() * mProgress), mBarRect.height());
        painter.fillRect(done, Qt::white);
    }
}

void FlatButtonProgressWidget::mousePressEvent(QMouseEvent *event)
{
    if (mError) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FlatButtonProgressWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (mError) {
        emit displayConsoleRequested();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
