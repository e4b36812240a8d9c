#include "FlatButtonProgressWidget.h"

#include "FlatButton.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/Core/Project/Project.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettingsMgr.h"
#include "src/WebSynchronization/ServerTesting.h"
#include "src/WebSynchronization/Synchronizer/Synchronizer.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarnkit/Browser/BrowserLauncher.h"
#include "zarnkit/MainWindowMenu/LogFileViewerDialog.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QUrl>

namespace {

const char *const StopIcon = ":/desktop/stop_synchro.png";
const int StripHeight = 16;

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

QFont cardFont(QFont font)
{
    font.setPixelSize(10);
    return font;
}

// The smallest text is still read at a glance.
const int SmallestPixelSize = 8;

// Lines to draw and the font to draw them with.
struct FittedText
{
    QFont font;
    QStringList lines;
};

// A message that needs more lines than the room holds keeps its end, where the messages
// name what they act on (the server's address, the files), and loses its start to an ellipsis.
QStringList tailLines(const QString &text, const QFont &font, const QSize &room)
{
    const int lineCount = qMax(1, room.height() / QFontMetrics(font).lineSpacing());
    const QStringList whole = DrawUtils::wrappedLines(text, font, room.width());
    if (whole.size() <= lineCount)
        return whole;
    const QString ellipsis(QChar(0x2026));
    for (int start = 1; start < text.size(); ++start) {
        const QStringList tail = DrawUtils::wrappedLines(ellipsis + text.mid(start).trimmed(), font, room.width());
        if (tail.size() <= lineCount)
            return tail;
        // A word that only fits alone (a long address) is shown whole rather than behind the
        // ellipsis.
        const QChar before = text.at(start - 1);
        if (before == QLatin1Char(' ') || before == QLatin1Char('/')) {
            const QStringList word = DrawUtils::wrappedLines(text.mid(start).trimmed(), font, room.width());
            if (word.size() <= lineCount)
                return word;
        }
    }
    return {QFontMetrics(font).elidedText(text, Qt::ElideLeft, room.width())};
}

// The whole text broken between words only, at the largest size that holds it in the room,
// from the given one down to the smallest; false when none does.
bool fitWholeWords(const QString &text, const QFont &font, const QSize &room, FittedText *fitted)
{
    for (int size = font.pixelSize(); size >= SmallestPixelSize; --size) {
        QFont candidate = font;
        candidate.setPixelSize(size);
        if (!DrawUtils::linesWiderThan(text, candidate, room.width()).isEmpty())
            continue;
        const QStringList lines = DrawUtils::wrappedLines(text, candidate, room.width());
        if (lines.size() <= qMax(1, room.height() / QFontMetrics(candidate).lineSpacing())) {
            *fitted = {candidate, lines};
            return true;
        }
    }
    return false;
}

// A running message in whole words; one that holds at no size (a long address without
// blanks) as tailLines() lays it out.
FittedText fittedMessage(const QString &text, const QFont &font, const QSize &room)
{
    FittedText fitted;
    if (fitWholeWords(text, font, room, &fitted))
        return fitted;
    return {font, tailLines(text, font, room)};
}

// A finished run's card in whole words: all its lines when some size holds them, else its
// first lines, those that hold, so that what happened is read whole; the card's tooltip
// keeps the rest.
FittedText fittedCard(const QString &text, const QFont &font, const QSize &room)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    FittedText fitted;
    while (lines.size() > 1 && !fitWholeWords(lines.join(QLatin1Char('\n')), font, room, &fitted))
        lines.removeLast();
    if (lines.size() == 1)
        return fittedMessage(lines.first(), font, room);
    return fitted;
}

// Lines centred in the room, a whole line each: no line is cut at the room's top or foot.
void drawLines(QPainter &painter, const QStringList &lines, const QRect &room)
{
    const int spacing = painter.fontMetrics().lineSpacing();
    QRect line(room.left(), room.center().y() + 1 - lines.size() * spacing / 2, room.width(), spacing);
    for (const QString &text : lines) {
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, text);
        line.translate(0, spacing);
    }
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
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, this,
            &FlatButtonProgressWidget::onPublishTokenChanged);
    updateLayout();
}

void FlatButtonProgressWidget::setButtonUnder(QAbstractButton *button)
{
    mButtonUnder = button;
}

void FlatButtonProgressWidget::connectSynchronizer(Synchronizer *synchronizer)
{
    if (!synchronizer)
        return;
    connect(synchronizer, &Synchronizer::progress, this, &FlatButtonProgressWidget::onProgress);
    connect(synchronizer, &Synchronizer::progressMessage, this, &FlatButtonProgressWidget::onProgressMessage);
    connect(this, &FlatButtonProgressWidget::interruptionRequested, synchronizer, &Synchronizer::stopSynchro);
    connect(synchronizer, &Synchronizer::synchroStopped, this, &FlatButtonProgressWidget::onStopped);
    connect(synchronizer, &Synchronizer::successfullyFinished, this, &FlatButtonProgressWidget::onFinished);
    connect(synchronizer, &Synchronizer::errorMessage, this, &FlatButtonProgressWidget::onErrorMessage);
    connect(synchronizer, &Synchronizer::errorOccured, this, &FlatButtonProgressWidget::stopError);
    connect(synchronizer, &Synchronizer::synchroStarted, this, &FlatButtonProgressWidget::startProcess);
    connect(this, &FlatButtonProgressWidget::displayConsoleRequested, this, &FlatButtonProgressWidget::showRunErrors,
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
    mOutcome = other->mOutcome;
    mSiteChangesAtOutcome = other->mSiteChangesAtOutcome;
    mUpToDate = other->mUpToDate;
    mStopped = other->mStopped;
    mPublication = other->mPublication;
    mServedAddress = other->mServedAddress;
    mRunErrors = other->mRunErrors;
    updateLayout();
    setVisible(mActive || mOutcome || !mServedAddress.isEmpty());
    setToolTip(other->toolTip());
    update();
}

void FlatButtonProgressWidget::followStateOf(const FlatButtonProgressWidget *other)
{
    copyStateFrom(other);
    if (!other || !mActive || mError)
        return;
    // Posted after the run's queued signals, so handled after them.
    const QPointer<const FlatButtonProgressWidget> source(other);
    QMetaObject::invokeMethod(this, [this, source] {
        if (source && mActive && !mError && (!source->mActive || source->mError))
            copyStateFrom(source);
    }, Qt::QueuedConnection);
}

void FlatButtonProgressWidget::reset()
{
    hide();
    mActive = false;
    clearOutcome();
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
    mBackground = color;
    update();
}

void FlatButtonProgressWidget::startProcess()
{
    clearOutcome();
    mRunErrors.clear();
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

void FlatButtonProgressWidget::onErrorMessage(const QString &message)
{
    if (!message.trimmed().isEmpty())
        mRunErrors << message.trimmed();
}

void FlatButtonProgressWidget::stopProgress()
{
    mProgress = -1.0;
    hide();
    mActive = false;
}

// What was sent stays, and the next run goes on from there: the card says it, until closed.
void FlatButtonProgressWidget::onStopped()
{
    stopProgress();
    // The run clears its error when the user stopped it: what it said stays among the messages.
    if (mError)
        setError(false);
    const auto *synchronizer = qobject_cast<const Synchronizer *>(sender());
    mPublication = synchronizer && synchronizer->mode() == Synchronizer::PublicationMode;
    const QString outcome = withWarningCount(stoppedOutcome(synchronizer));
    showOutcome(outcome);
    mStopped = true;
    update();
}

QString FlatButtonProgressWidget::stoppedOutcome(const Synchronizer *synchronizer) const
{
    if (!mPublication)
        return tr("Preview stopped");
    const QString stopped = tr("Publication stopped");
    if (synchronizer->keptFilesOfTheUser())
        return stopped + QLatin1Char('\n') + tr("Your files in the folder are kept");
    const bool nothingLeft = synchronizer->leftNothingToPublish() && !synchronizer->siteChangedSinceStart();
    if (synchronizer->publishesIntoFolder()) {
        if (nothingLeft)
            return stopped + QLatin1Char('\n') + tr("Nothing is left to write");
        if (synchronizer->writtenFileCount() == 0)
            return stopped + QLatin1Char('\n') + tr("Nothing was written");
        return stopped + QLatin1Char('\n') + tr("The next publication writes the rest");
    }
    const int sent = synchronizer->sentFileCount();
    const int removed = synchronizer->removedFileCount();
    QStringList lines{stopped};
    if (sent > 0)
        lines << tr("%n file(s) sent", nullptr, sent);
    if (removed > 0)
        lines << tr("%n file(s) removed", nullptr, removed);
    if (nothingLeft)
        lines << tr("Nothing is left to send");
    else if (sent == 0 && removed == 0)
        lines << tr("Nothing was sent");
    else
        lines << tr("The next publication sends the rest");
    return lines.join(QLatin1Char('\n'));
}

void FlatButtonProgressWidget::onFinished()
{
    stopProgress();
    const auto *synchronizer = qobject_cast<const Synchronizer *>(sender());
    if (!synchronizer)
        return;
    mPublication = synchronizer->mode() == Synchronizer::PublicationMode;
    if (mPublication) {
        const bool upToDate = !synchronizer->publishedLocally() && !synchronizer->siteChangedSinceStart()
            && synchronizer->sentFileCount() == 0 && synchronizer->removedFileCount() == 0;
        showOutcome(withWarningCount(publicationOutcome(synchronizer)), upToDate);
        return;
    }
    if (synchronizer->mode() != Synchronizer::PreviewMode || synchronizer->previewUrl().isEmpty())
        return;
    if (mRunErrors.isEmpty())
        showServedAddress(synchronizer->previewUrl());
    else
        showOutcome(withWarningCount(tr("Preview ready")), false, synchronizer->previewUrl());
}

// Messages of a run that ended well are its warnings: the card's first line counts them.
QString FlatButtonProgressWidget::withWarningCount(const QString &outcome) const
{
    if (mRunErrors.isEmpty())
        return outcome;
    QStringList lines = outcome.split(QLatin1Char('\n'));
    lines.first() = tr("%1, %n warning(s)", nullptr, mRunErrors.size()).arg(lines.first());
    return lines.join(QLatin1Char('\n'));
}

QString FlatButtonProgressWidget::publicationOutcome(const Synchronizer *synchronizer) const
{
    const int sent = synchronizer->sentFileCount();
    const int removed = synchronizer->removedFileCount();
    // A user whose disk was away sees why the whole site was written.
    const QString lostPublication = tr("No earlier publication was there: all was written");
    // What the run wrote or sent is no longer the whole site, also when the change came after
    // the run marked it published.
    if (synchronizer->siteChangedSinceStart()) {
        QStringList lines{tr("Ended with changes left to publish")};
        if (sent > 0)
            lines << tr("%n file(s) sent", nullptr, sent);
        if (removed > 0)
            lines << tr("%n file(s) removed", nullptr, removed);
        if (synchronizer->folderLostItsPublication())
            lines << lostPublication;
        return lines.join(QLatin1Char('\n'));
    }
    if (synchronizer->publishedLocally() && synchronizer->folderLostItsPublication())
        return tr("Published\ninto the local folder") + QLatin1Char('\n') + lostPublication;
    if (synchronizer->publishedLocally())
        return tr("Published\ninto the local folder");
    if (sent == 0 && removed == 0)
        return tr("Nothing to publish\nThe site is up to date");
    QString text = tr("Published\n%n file(s) sent", nullptr, sent);
    if (removed > 0)
        text += QLatin1Char('\n') + tr("%n file(s) removed", nullptr, removed);
    return text;
}

void FlatButtonProgressWidget::showOutcome(const QString &message, bool upToDate, const QString &servedAddress)
{
    clearOutcome();
    mOutcome = true;
    const Project *project = Project::instance();
    mSiteChangesAtOutcome = project ? WebPublisher::siteChangeCount(project->folder()) : 0;
    mUpToDate = upToDate;
    // A preview's address shows again once its card is closed.
    mServedAddress = servedAddress;
    setMessage(message);
    QString tip = message;
    if (!servedAddress.isEmpty())
        tip += QLatin1Char('\n') + tr("Preview served at %1").arg(servedAddress);
    if (!mRunErrors.isEmpty())
        tip += QStringLiteral("\n\n") + mRunErrors.join(QLatin1Char('\n'));
    setToolTip(tip);
    updateLayout();
    show();
    update();
}

void FlatButtonProgressWidget::showServedAddress(const QString &address)
{
    clearOutcome();
    mServedAddress = address;
    setToolTip(tr("Preview served at %1").arg(address));
    updateLayout();
    show();
    update();
}

void FlatButtonProgressWidget::clearOutcome()
{
    mOutcome = false;
    mUpToDate = false;
    mStopped = false;
    mServedAddress.clear();
    updateLayout();
}

void FlatButtonProgressWidget::stopError()
{
    clearOutcome();
    if (!mError)
        setError(true);
    show();
    mActive = true;
    const auto *synchronizer = qobject_cast<const Synchronizer *>(sender());
    mPublication = synchronizer && synchronizer->mode() == Synchronizer::PublicationMode;
    setMessage(mPublication ? tr("Publication failed") : tr("Preview failed"));
    if (!mRunErrors.isEmpty())
        setToolTip(mRunErrors.join(QLatin1Char('\n')));
    update();

    if (synchronizer && synchronizer->publicationErrorKind() == 2)
        testServerAfterFailedPublication();
}

void FlatButtonProgressWidget::showRunErrors()
{
    QString title = mPublication ? tr("Publication failed") : tr("Preview failed");
    if (!mError)
        title = mPublication ? tr("Publication warnings") : tr("Preview warnings");
    const QString text = mRunErrors.isEmpty() ? tr("The run stopped without a message of its own: the log may tell more.")
                                              : mRunErrors.join(QStringLiteral("\n\n"));
    MessageBoxZarn box(QMessageBox::Warning, title, text, QMessageBox::Close | QMessageBox::Open, this);
    box.button(QMessageBox::Open)->setText(tr("Show the log"));
    box.setDefaultButton(QMessageBox::Close);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (box.ask() == QMessageBox::Open)
        showLogFile();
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
    if (mOutcome) {
        const QString served = mServedAddress;
        clearOutcome();
        if (served.isEmpty())
            hide();
        else
            showServedAddress(served);
        return;
    }
    if (!mError)
        return;
    setError(false);
    emit closeErrorRequested();
    hide();
    mActive = false;
    update();
}

// Every change of the site (a page saved or renamed, the languages, styles, fonts, project or
// publication settings) takes the published marker away and says so here: what a finished run's
// card says of the site holds no more, its warnings included, which the log keeps. A preview's
// card leaves the strip of the address it serves.
void FlatButtonProgressWidget::onPublishTokenChanged()
{
    if (!mOutcome)
        return;
    Project *project = Project::instance();
    if (project->isOpened() && WebPublisher::isWebsitePublished(project))
        return;
    // A run's own marker removals come late, queued from its worker: only a change of the site
    // since the outcome takes the card away.
    if (project->isOpened() && WebPublisher::siteChangeCount(project->folder()) == mSiteChangesAtOutcome)
        return;
    const QString served = mServedAddress;
    clearOutcome();
    if (served.isEmpty())
        hide();
    else
        showServedAddress(served);
    update();
}

QString FlatButtonProgressWidget::whyText() const
{
    return tr("See why");
}

void FlatButtonProgressWidget::showLogFile()
{
    LogFileViewerDialog dialog(this);
    dialog.exec();
}

QFont FlatButtonProgressWidget::messageFont() const
{
    QFont messageFont = cardFont(font());
    messageFont.setWeight(mError || mOutcome ? QFont::Bold : QFont::Normal);
    return messageFont;
}

// Above the bar and as wide as it, so no line runs under the stop button beside the bar.
QRect FlatButtonProgressWidget::runningTextRect() const
{
    return QRect(QPoint(mBarRect.left(), rect().top()), QPoint(mBarRect.right(), mBarRect.top() - 2));
}

// The card's text keeps clear of its close button and, with a little margin, of its edges.
QRect FlatButtonProgressWidget::cardTextRect() const
{
    return mTextRect.adjusted(4, 1, 0, -1);
}

QStringList FlatButtonProgressWidget::cardLines() const
{
    return fittedCard(mMessage, messageFont(), cardTextRect().size()).lines;
}

QFont FlatButtonProgressWidget::cardLinesFont() const
{
    return fittedCard(mMessage, messageFont(), cardTextRect().size()).font;
}

QStringList FlatButtonProgressWidget::messageLines() const
{
    return fittedMessage(mMessage, messageFont(), runningTextRect().size()).lines;
}

QFont FlatButtonProgressWidget::messageLinesFont() const
{
    return fittedMessage(mMessage, messageFont(), runningTextRect().size()).font;
}

void FlatButtonProgressWidget::updateLayout()
{
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QRect reference;
    const bool card = mError || mOutcome;
    ButtonSlrc *button = card ? mCloseButton.data() : mStopButton.data();
    mStripRect = QRect(r.left(), r.bottom() - StripHeight + 1, r.width(), StripHeight);
    mWhyRect = QRect();
    // Only the strip takes the mouse: the button under the rest stays usable.
    if (showsStrip())
        setMask(QRegion(mStripRect));
    else
        clearMask();
    if (card) {
        mTextRect = r;
        mTextRect.setWidth(r.width() - (mCloseButton->width() + 6));
        reference = mTextRect;
        if (mError || hasWarnings()) {
            // The reason's link lies at the card's foot, away from the icon's centre.
            const int height = QFontMetrics(cardFont(font())).height() + 6;
            mWhyRect = QRect(r.left(), r.bottom() - height + 1, mTextRect.width(), height);
            mTextRect.setBottom(mWhyRect.top() - 1);
        }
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
    mStopButton->setVisible(!card && !showsStrip());
    mCloseButton->setVisible(card);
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
    painter.setFont(messageFont());
    if (showsStrip() && !mActive) {
        painter.fillRect(mStripRect, QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        const QUrl url(mServedAddress);
        const QString shown = url.host() + QLatin1Char(':') + QString::number(url.port(80));
        painter.drawText(mStripRect, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(shown, Qt::ElideRight, mStripRect.width() - 4));
        return;
    }
    // Laid over its button, it hides the button's own label while it runs.
    if (mFlatButton)
        painter.fillRect(r, mFlatButton->stateBackground());
    else if (mBackground.isValid())
        painter.fillRect(r, mBackground);

    if (mError || mOutcome) {
        painter.fillRect(r, Qt::white);
        painter.setPen(mError ? mErrorColor : hasWarnings() ? mWarningColor : mStopped ? mStoppedColor : mDoneColor);
        const FittedText fitted = fittedCard(mMessage, messageFont(), cardTextRect().size());
        painter.setFont(fitted.font);
        drawLines(painter, fitted.lines, cardTextRect());
        painter.setFont(messageFont());
        if (!mWhyRect.isNull()) {
            QFont link = painter.font();
            link.setWeight(QFont::Normal);
            link.setUnderline(true);
            painter.setFont(link);
            painter.drawText(mWhyRect.adjusted(2, 0, -2, -3), Qt::AlignCenter,
                             painter.fontMetrics().elidedText(whyText(), Qt::ElideRight, mWhyRect.width() - 4));
        }
        return;
    }
    painter.setPen(Qt::white);
    const QRect room = runningTextRect();
    const FittedText fitted = fittedMessage(mMessage, messageFont(), room.size());
    painter.setFont(fitted.font);
    const QStringList &lines = fitted.lines;
    const int spacing = painter.fontMetrics().lineSpacing();
    drawLines(painter, lines, QRect(room.left(), room.bottom() + 1 - lines.size() * spacing, room.width(),
                                    lines.size() * spacing));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mBarRect);
    if (mProgress > 0) {
        const QRect done(mBarRect.left(), mBarRect.top(), int(mBarRect.width() * mProgress), mBarRect.height());
        painter.fillRect(done, Qt::white);
    }
}

// A finished run's card takes no click but on its own links: the button under it runs again,
// the parent that holds it or the sibling it covers. The close button takes the card away.
void FlatButtonProgressWidget::mousePressEvent(QMouseEvent *event)
{
    mPressOnWhy = !mWhyRect.isNull() && mWhyRect.contains(event->pos());
    mPressOnCard = !mPressOnWhy && mButtonUnder && (mError || mOutcome);
    if (mPressOnWhy || mPressOnCard || showsStrip()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FlatButtonProgressWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (mPressOnWhy) {
        mPressOnWhy = false;
        if (!mWhyRect.isNull() && mWhyRect.contains(event->pos()))
            emit displayConsoleRequested();
        return;
    }
    if (mPressOnCard) {
        mPressOnCard = false;
        if (rect().contains(event->pos()) && mButtonUnder && mButtonUnder->isEnabled())
            mButtonUnder->click();
        return;
    }
    if (showsStrip()) {
        BrowserLauncher::launchUrl(mServedAddress, false);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
