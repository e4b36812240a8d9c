/*
 * Builds a dialog of four pages in code and switches between checking, update details, up to date
 * and error according to the state of the shared ApplicationVersionChecker. The constructor fills
 * every page but the details one, then either starts a check with a timer or goes straight to
 * handleUpdate, which picks the page. The details page is filled there, because its text comes
 * from the change log of the update found. A download is another run of the checker in
 * auto-download mode, whose progress and finished signals drive the bar and downloadFinished.
 */
#include "UpdaterDialog.h"

#include "ApplicationVersionChecker.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "widgetry/Widgets/Loaders/LoaderWidget.h"
#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"
#include "zarncommon/Text/HTMLUtils.h"
#include "zarncommon/Text/StringUtils.h"
#include "zarnkit/UserSettings/UserApplicationSettings.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The style is set between single quotes, so it must not contain one itself. The content goes in
// as markup: tags in it take effect, and nothing is escaped here.
QString div(const QString &style, const QString &content)
{
    return QStringLiteral("<div style='") + style + QStringLiteral("'>") + content + QStringLiteral("</div>");
}

// The spacer has no owner until addItem hands it to a layout, which then deletes it. One at each
// end centres a row; one at the start alone pushes the rest to the right.
QSpacerItem *expanding()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A gap that stays 10 pixels wide when the row grows, put between a title and its icon. Ownership
// is as for expanding().
QSpacerItem *fixed()
{
    return new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// The 20 points are only a base: the rich text later put in these labels carries its own font-size
// from style().
QLabel *titleLabel(QWidget *parent, const QString &name, Qt::Alignment alignment)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSize(20);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

QLabel *iconLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The pixmap is stretched to the fixed 30 x 30 square whatever its own size, so a picture that
    // is not square would be distorted.
    label->setScaledContents(true);
    label->setFixedSize(30, 30);
    return label;
}

QVBoxLayout *pageLayout(QWidget *page, const QString &name)
{
    // Passing the page to the constructor installs the layout on it, so widgets added to the
    // layout become children of the page.
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(name);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

} // namespace

// Pointers for reaching the widgets, null until setupUi has run. The widgets themselves belong to
// Qt's parent tree, under the dialog, so deleting a Form does not delete them.
struct UpdaterDialog::Form
{
    QStackedWidget *stackedWidget = nullptr;
    QWidget *checkingPage = nullptr;
    // Kept as a field because the constructor still has to insert the loader into this row after
    // setupUi.
    QHBoxLayout *checkinLayout = nullptr;
    QLabel *labelCheckingUpdate = nullptr;
    QWidget *updatePage = nullptr;
    QLabel *labelInfosUpdate = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *lbInstructions = nullptr;
    Button *pbAction = nullptr;
    Button *pbClose = nullptr;
    QWidget *noUpdatePage = nullptr;
    QLabel *labelYouAreUptodate = nullptr;
    QLabel *labelIconCheck = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QWidget *errorPage = nullptr;
    QLabel *labelErrorConnectServer = nullptr;
    QLabel *labelIconError = nullptr;
    QDialogButtonBox *errorButtonBox = nullptr;

    // The object names do not follow the field names: errorPage, for instance, is
    // "page_error_connect_server". A findChild call or a style sheet selector has to use the
    // strings given here.
    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("UpdaterDialog"));
        dialog->resize(484, 134);
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        auto *outer = new QVBoxLayout(dialog);
        outer->setObjectName(QStringLiteral("verticalLayout_3"));
        outer->setSpacing(0);
        outer->setContentsMargins(0, 0, 0, 0);
        stackedWidget = new QStackedWidget(dialog);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        outer->addWidget(stackedWidget);

        // The pages are created without a parent; stackedWidget becomes their parent, and so their
        // owner, when addWidget receives them.
        checkingPage = new QWidget;
        checkingPage->setObjectName(QStringLiteral("checkingPage"));
        QVBoxLayout *checking = pageLayout(checkingPage, QStringLiteral("verticalLayout_2"));
        checkinLayout = new QHBoxLayout;
        checkinLayout->setObjectName(QStringLiteral("checkinLayout"));
        checkinLayout->setSpacing(6);
        labelCheckingUpdate = titleLabel(checkingPage, QStringLiteral("label_CheckingUpdate"),
                                         Qt::AlignLeft | Qt::AlignVCenter);
        // This spacer has to stay the first item: the constructor inserts the loader at index 1,
        // which gives spacer, loader, label, spacer.
        checkinLayout->addItem(expanding());
        checkinLayout->addWidget(labelCheckingUpdate);
        checkinLayout->addItem(expanding());
        checking->addLayout(checkinLayout);
        stackedWidget->addWidget(checkingPage);

        updatePage = new QWidget;
        updatePage->setObjectName(QStringLiteral("UpdatePage"));
        QVBoxLayout *update = pageLayout(updatePage, QStringLiteral("verticalLayout"));
        labelInfosUpdate = new QLabel(updatePage);
        labelInfosUpdate->setObjectName(QStringLiteral("label_infos_update"));
        labelInfosUpdate->setWordWrap(true);
        update->addWidget(labelInfosUpdate);
        auto *progressColumn = new QVBoxLayout;
        progressColumn->setObjectName(QStringLiteral("verticalLayout_5"));
        progressColumn->setSpacing(6);
        // A negative margin counts as not set, so only left and right are forced to 0 here.
        progressColumn->setContentsMargins(0, -1, 0, -1);
        progressBar = new QProgressBar(updatePage);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressColumn->addWidget(progressBar);
        lbInstructions = new QLabel(updatePage);
        lbInstructions->setObjectName(QStringLiteral("lbInstructions"));
        // It may name a path, which the user copies.
        lbInstructions->setWordWrap(true);
        // Plain text also makes a "<" or "&" in a path appear as it is instead of being read as
        // markup.
        lbInstructions->setTextFormat(Qt::PlainText);
        lbInstructions->setTextInteractionFlags(Qt::TextSelectableByMouse);
        progressColumn->addWidget(lbInstructions);
        update->addLayout(progressColumn);
        auto *buttons = new QHBoxLayout;
        buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
        buttons->setSpacing(6);
        buttons->addItem(expanding());
        pbAction = new Button(updatePage);
        pbAction->setObjectName(QStringLiteral("pbAction"));
        buttons->addWidget(pbAction);
        pbClose = new Button(updatePage);
        pbClose->setObjectName(QStringLiteral("pbClose"));
        buttons->addWidget(pbClose);
        update->addLayout(buttons);
        stackedWidget->addWidget(updatePage);

        noUpdatePage = new QWidget;
        noUpdatePage->setObjectName(QStringLiteral("noUpdatePage"));
        QVBoxLayout *noUpdate = pageLayout(noUpdatePage, QStringLiteral("verticalLayout_4"));
        auto *upToDateRow = new QHBoxLayout;
        upToDateRow->setObjectName(QStringLiteral("horizontalLayout"));
        labelYouAreUptodate = titleLabel(noUpdatePage, QStringLiteral("label_you_are_uptodate"), Qt::AlignCenter);
        labelIconCheck = iconLabel(noUpdatePage, QStringLiteral("label_icon_check"));
        upToDateRow->addItem(expanding());
        upToDateRow->addWidget(labelYouAreUptodate);
        upToDateRow->addItem(fixed());
        upToDateRow->addWidget(labelIconCheck);
        upToDateRow->addItem(expanding());
        noUpdate->addLayout(upToDateRow);
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, noUpdatePage);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        noUpdate->addWidget(buttonBox);
        stackedWidget->addWidget(noUpdatePage);

        errorPage = new QWidget;
        errorPage->setObjectName(QStringLiteral("page_error_connect_server"));
        QVBoxLayout *error = pageLayout(errorPage, QStringLiteral("verticalLayout_6"));
        auto *errorRow = new QHBoxLayout;
        errorRow->setObjectName(QStringLiteral("horizontalLayout_3"));
        labelErrorConnectServer = titleLabel(errorPage, QStringLiteral("label_error_connect_server"), Qt::AlignCenter);
        labelIconError = iconLabel(errorPage, QStringLiteral("label_icon_error"));
        errorRow->addItem(expanding());
        errorRow->addWidget(labelErrorConnectServer);
        errorRow->addItem(fixed());
        errorRow->addWidget(labelIconError);
        errorRow->addItem(expanding());
        error->addLayout(errorRow);
        errorButtonBox = new QDialogButtonBox(QDialogButtonBox::Close, errorPage);
        errorButtonBox->setObjectName(QStringLiteral("errorButtonBox"));
        error->addWidget(errorButtonBox);
        stackedWidget->addWidget(errorPage);
    }
};

UpdaterDialog::UpdaterDialog(QWidget *parent, bool checkOnOpen)
    : Dialog(parent)
    , mForm(new Form)
    , mTimer(this)
    , mTextColor(QStringLiteral("#333333"))
    , mCheckOnOpen(checkOnOpen)
{
    // Has to come before the initPage methods, which write into the labels it creates. They also
    // use mTextColor through style(), which is why the colour is set in the initializer list.
    mForm->setupUi(this);
    setWindowTitle(tr("Update dialog title"));
    DrawUtils::setWidgetColorBackground(this, Qt::white);
    initPageChecking();
    initPageUptodate();
    initPageErrorConnectServer();
    mForm->stackedWidget->setCurrentWidget(mForm->checkingPage);

    mLoader = new LoaderWidget(this, LoaderWidget::TypeChasingArrows, 32);
    mForm->checkinLayout->insertWidget(1, mLoader);
    // Hidden before handleUpdate can run below: that call may show some of these widgets again,
    // and hiding them afterwards would undo its choice.
    mForm->pbAction->hide();
    mForm->progressBar->hide();
    mForm->lbInstructions->hide();

    mTimer.setObjectName(QStringLiteral("timer"));
    // Fires once, so a dialog goes through handleUpdate a single time, either from the timer or
    // from the direct call below.
    mTimer.setSingleShot(true);
    mTimer.setInterval(2000);
    // Without an update server there is nothing to wait for.
    if (mCheckOnOpen && ApplicationVersionChecker::hasUpdateServer()) {
        connect(&mTimer, &QTimer::timeout, this, &UpdaterDialog::onTimerTimeout);
        ApplicationVersionChecker::instance()->startCheck();
        mTimer.start();
    } else {
        // Reached at start-up, and also by a menu check in a build without an update server, which
        // ends on the error page when no update is known.
        handleUpdate();
    }

    mForm->pbClose->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgClose));
    connect(mForm->pbClose, &QPushButton::clicked, this, &QDialog::reject);
    // The standard Close button has the reject role, so its click arrives as the box's rejected
    // signal.
    connect(mForm->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(mForm->errorButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fixCenterPositionIfParentIsNotVisible();
}

UpdaterDialog::~UpdaterDialog()
{
    // Frees the struct alone; the widgets go later, when the base class destructors delete the
    // dialog's children.
    delete mForm;
}

// Gives the inside of a style attribute: style(13) starts with "font-size:13px;color:", then comes
// the colour and a semicolon. The extra part is appended as it stands, so it must be complete
// declarations with their own semicolons.
QString UpdaterDialog::style(int pixelSize, const QString &extra) const
{
    return QStringLiteral("font-size:%1px;color:").arg(pixelSize) + HTMLUtils::colorToCss(mTextColor)
           + QLatin1Char(';') + extra;
}

void UpdaterDialog::initPageChecking()
{
    mForm->labelCheckingUpdate->setText(div(style(15), tr("Checking for Updates") + QStringLiteral("...")));
}

void UpdaterDialog::initPageUptodate()
{
    ApplicationVersionChecker *checker = ApplicationVersionChecker::instance();
    int comparison = 0;
    // The call has to stand left of the &&, since it fills comparison before that is read. When it
    // returns false, or comparison is 0 or less, the version is not shown as a preview.
    const bool preview = StringUtils::compareVersion(checker->currentVersion(), checker->stableVersion(), comparison)
                         && comparison >= 1;
    QString current = tr("Current version is %1").arg(checker->currentVersion());
    if (preview)
        current += QStringLiteral(" (Preview)");
    QString text = div(style(18), tr("You are up to date") + QStringLiteral("<br>")) + div(style(13), current);
    if (preview && ApplicationVersionChecker::installersRunHere()) {
        const QString label = tr("Download last stable version") + QStringLiteral(" (") + checker->stableVersion()
                              + QLatin1Char(')');
        // The three values go in with one arg call, so a "%2" or "%3" occurring inside the URL is
        // not taken for a placeholder, as it would be with chained calls.
        text += QStringLiteral("<br><br>")
                + QStringLiteral("<a href=\"%1\" style='%2'>%3</a>").arg(checker->stableVersionURL(), style(13), label);
    } else if (preview) {
        // The server's stable version is an installer this system cannot run: no link to it.
        text += div(style(13), tr("Last stable version: %1").arg(checker->stableVersion().toHtmlEscaped()));
    }
    // Lets the label open the link in the system's browser without a slot in this class.
    mForm->labelYouAreUptodate->setOpenExternalLinks(true);
    mForm->labelYouAreUptodate->setText(text);
    mForm->labelIconCheck->setPixmap(QPixmap(WidgetryFileResources::iconCheck(true)));
}

// One page serves two cases: a build with no server, where the installed version is shown as well,
// and a server that could not be reached. The choice is settled once, in the constructor, as
// hasUpdateServer depends on the build.
void UpdaterDialog::initPageErrorConnectServer()
{
    if (!ApplicationVersionChecker::hasUpdateServer()) {
        const QString current = tr("Current version is %1").arg(ApplicationVersionChecker::instance()->currentVersion());
        mForm->labelErrorConnectServer->setText(
            div(style(18), tr("No update server is set for this build") + QStringLiteral("<br>"))
            + div(style(13), current));
    } else {
        mForm->labelErrorConnectServer->setText(div(style(18), tr("Error connecting server") + QStringLiteral("<br>"))
                                                + div(style(13), tr("Server probable temporaly unavailable")));
    }
    mForm->labelIconError->setPixmap(QPixmap(WidgetryFileResources::iconCheck(false)));
}

// Splits the change log into version, date and text. Example: "<br>\n2031-05-17 - v2.3.1<br>\nFix
// A<br>\nFix B<br>\n<hr>..." gives version "2.3.1", the date 2031-05-17 and changes "Fix A<br> Fix
// B<br>". Without a usable date line, version is left as the caller passed it and date becomes
// invalid; the return value is true in both cases.
bool UpdaterDialog::extractInfosChangelog(QString &version, QDate &date, QString &changes)
{
    QString text = ApplicationVersionChecker::instance()->updateAvailableChangelog();
    // Only the part before the first rule is used; a log without a rule is taken whole.
    const int rule = text.indexOf(QLatin1String("<hr>"));
    if (rule >= 0)
        text.truncate(rule);
    text.remove(QStringLiteral("<!-- Changes Marker -->"));
    // These breaks are put back from the line feeds further down. Removing them first keeps them
    // out of the date line and avoids doubled breaks.
    text.remove(QStringLiteral("<br>"));

    // Matches from "20" and one more digit to the end of that line, line feed included, so a date
    // line on its own disappears completely from the kept text.
    static const QRegularExpression dateLine(QStringLiteral("(20\\d.*?)\n"));
    QString dateText;
    QString kept;
    int from = 0;
    QRegularExpressionMatchIterator matches = dateLine.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Copies what lies between the previous match and this one, then moves past the match.
        // With several matches all are cut out, and the last one supplies dateText.
        kept += text.midRef(from, match.capturedStart() - from);
        from = match.capturedEnd();
        dateText = match.captured(1);
    }
    // The rest after the last match, or the whole text when nothing matched.
    kept += text.midRef(from);

    // In the example the text now begins with the line feed that stood before the date line;
    // dropping it avoids an empty line at the top.
    const int firstFeed = kept.indexOf(QLatin1Char('\n'));
    if (firstFeed >= 0)
        kept.remove(firstFeed, 1);
    kept.replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
    // simplified() turns each run of white space into one space, so the line feeds just written
    // after "<br>" become spaces and changes is a single line.
    changes = kept.simplified();

    // "2031-05-17 - v2.3.1" splits into "2031-05-17 - " and "2.3.1"; trimming and cutting the
    // final dash leaves "2031-05-17". A line with no "v", or with more than one, does not give two
    // parts and leaves day empty.
    const QStringList parts = dateText.split(QLatin1Char('v'));
    QString day;
    if (parts.size() == 2) {
        day = parts.at(0).simplified();
        if (day.endsWith(QLatin1Char('-'))) {
            day.chop(1);
            day = day.simplified();
        }
        version = parts.at(1).simplified();
    }
    // An empty or differently written day gives an invalid date, which QLocale prints as empty
    // text in the details line.
    date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    return true;
}

// Called by handleUpdate once an update is known. The version shown comes from the checker, and
// the change log supplies the date and the list of changes.
void UpdaterDialog::initPageDetailsUpdate()
{
    QString version;
    QDate date;
    QString changes;
    extractInfosChangelog(version, date, changes);
    const QString available = QString::fromLatin1(ApplicationVersionChecker::instance()->updateAvailableVersion());
    const QString details = tr("Version %1 for software %2 (%3)")
                                .arg(QStringLiteral("<b>") + available + QStringLiteral("</b>"),
                                     CoreApplicationUtils::applicationGuiName(),
                                     QLocale().toString(date, QLocale::ShortFormat));
    const QString detailStyle = style(13, QStringLiteral("margin-left:0px;margin-top:6px;"));
    // The blocks are nested, and each inner one sets its own size: 15 pixels for the heading, 13
    // for the details, 11 for the changes.
    QString text = div(style(15), QStringLiteral("<b>") + tr("1 update available") + QStringLiteral("</b>")
                                      + QStringLiteral("<hr>") + div(detailStyle, details)
                                      + div(detailStyle, tr("Changes details"))
                                      + div(style(11, QStringLiteral("margin-left:6px;margin-top:6px;")), changes)
                                      + QStringLiteral("<hr>"));
    // The changes hold no line feed any more, so this concerns the other parts, such as a
    // translation that runs over several lines.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    mForm->labelInfosUpdate->setText(text);
}

// Chooses the page, and on the details page the next step, in a fixed order: no update, installers
// that do not run here, installer already downloaded, download at once, and last a button that
// leaves the download to the user.
void UpdaterDialog::handleUpdate()
{
    ApplicationVersionChecker *checker = ApplicationVersionChecker::instance();
    if (!checker->updateAvailable()) {
        // A build without a server counts as an error too, so that its user is not told that the
        // version is up to date when nothing was asked.
        const bool error = !ApplicationVersionChecker::hasUpdateServer() || checker->errorConnectinServerOccured();
        checker->cleanTmp();
        mForm->stackedWidget->setCurrentWidget(error ? mForm->errorPage : mForm->noUpdatePage);
        return;
    }
    initPageDetailsUpdate();
    mForm->stackedWidget->setCurrentWidget(mForm->updatePage);
    // Tested before the download state and the settings, so that on such a system no later branch
    // can start a download or show its button.
    if (!ApplicationVersionChecker::installersRunHere()) {
        tellHowToInstall();
        return;
    }
    if (checker->updateDownloaded()) {
        // A dialog opened from the menu only points to the next start; the one shown at start-up
        // goes on to the installation.
        if (mCheckOnOpen)
            downloadFinished();
        else
            proposeInstall();
        return;
    }
    const UserApplicationSettings *settings = UserApplicationSettings::settings();
    // Without settings, downloading automatically is the default. A download already under way
    // also leads to downloadUpdate, so that this dialog shows its progress.
    const bool autoDownload = !settings || settings->autoDownloadUpdates();
    if (autoDownload || checker->isDownloadingInstaller()) {
        downloadUpdate();
        return;
    }
    // UniqueConnection keeps one click from starting two downloads should this line run again for
    // the same button.
    connect(mForm->pbAction, &QPushButton::clicked, this, &UpdaterDialog::downloadUpdate, Qt::UniqueConnection);
    mForm->pbAction->setText(tr("Download update"));
    mForm->pbAction->show();
}

void UpdaterDialog::onTimerTimeout()
{
    handleUpdate();
}

// Runs from the button or directly from handleUpdate. Both signals are connected before
// startCheck, so that nothing the new run emits is missed.
void UpdaterDialog::downloadUpdate()
{
    mForm->pbAction->setEnabled(false);
    mForm->progressBar->setValue(0);
    mForm->progressBar->show();
    mForm->lbInstructions->show();
    ApplicationVersionChecker *checker = ApplicationVersionChecker::instance();
    // The progress bar is the context object: the lambda runs in its thread, and the connection
    // ends with the bar, although the checker outlives the dialog. The percentage is cut, not
    // rounded: 57.9 shows as 57.
    connect(checker, &ApplicationVersionChecker::progress, mForm->progressBar,
            [this](double percent) { mForm->progressBar->setValue(int(percent)); });
    connect(checker, &QThread::finished, this, &UpdaterDialog::downloadFinished, Qt::UniqueConnection);
    // Has to precede startCheck, so that the run it starts already finds the download allowed.
    checker->setAutoDownloadMode(true);
    checker->startCheck();
    // The thread's finished signal comes from the worker and is queued to this dialog, so
    // downloadFinished runs after this text is set and can replace it.
    mForm->lbInstructions->setText(tr("Downloading.."));
}

// Reached when the checker's thread ends, and directly from handleUpdate when the installer was
// already there.
void UpdaterDialog::downloadFinished()
{
    if (mCheckOnOpen) {
        mForm->lbInstructions->setText(tr("The update will be proposed at the next application start "));
        DrawUtils::setWidgetColorText(mForm->lbInstructions, Qt::blue);
        mForm->lbInstructions->show();
        return;
    }
    // The end of the thread does not tell whether the download worked; the presence of the file
    // decides between proposal and error text.
    if (QFile::exists(ApplicationVersionChecker::instance()->updateDownloadedFilePath())) {
        proposeInstall();
        return;
    }
    mForm->lbInstructions->setText(tr("Error Downloading update. Please contact support"));
    DrawUtils::setWidgetColorText(mForm->lbInstructions, Qt::red);
    mForm->lbInstructions->show();
}

// The downloaded installer cannot be started on this system: the user is told where it is and
// what to do with it, with nothing to click that would not work.
void UpdaterDialog::proposeInstall()
{
    // Drops every connection from the button to this dialog, so a click can no longer lead to
    // downloadUpdate.
    mForm->pbAction->disconnect(this);
    mForm->pbAction->hide();
    const QString path = QDir::toNativeSeparators(ApplicationVersionChecker::instance()->updateDownloadedFilePath());
    const QString name = CoreApplicationUtils::applicationGuiName();
    // Both values go in with one arg call, so a "%2" inside the path stays part of the path. The
    // name replaces both places marked %2.
    showInstructions(tr("The update has been downloaded to %1. %2 cannot install it itself: close %2, "
                        "then install the new version from this file.")
                         .arg(path, name));
}

// Nothing is downloaded or offered that this system could not use: the user learns which version
// is out and how it is installed here.
void UpdaterDialog::tellHowToInstall()
{
    mForm->pbAction->disconnect(this);
    mForm->pbAction->hide();
    mForm->progressBar->hide();
    const QString version = QString::fromLatin1(ApplicationVersionChecker::instance()->updateAvailableVersion());
    const QString name = CoreApplicationUtils::applicationGuiName();
    showInstructions(tr("Version %1 is published as a Windows installer, which does not run on this "
                        "system: %2 downloads nothing. Install version %1 the way you installed this "
                        "copy of %2.")
                         .arg(version, name));
}

// The label is shown before the height is computed, because a layout leaves hidden widgets out.
// The dialog only ever grows here: at 484 x 134, a needed height of 190 gives 484 x 190, while
// 120, or -1 for no height depending on width, keeps 134.
void UpdaterDialog::showInstructions(const QString &text)
{
    mForm->lbInstructions->setText(text);
    DrawUtils::setWidgetColorText(mForm->lbInstructions, QColor(mTextColor));
    QFont font = mForm->lbInstructions->font();
    font.setPixelSize(13);
    mForm->lbInstructions->setFont(font);
    mForm->lbInstructions->show();
    // The sentence wraps over several lines: the dialog grows to show it whole.
    resize(width(), qMax(height(), heightForWidth(width())));
}
