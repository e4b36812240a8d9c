/*
 * Shows the URL table and the e-mail table with their buttons, and carries an edited value through
 * the whole site. An edit runs from the selected row through a dialog to takeUrl or takeEmail,
 * which replace the value in the project first and then bring the table into line, merging two
 * rows that have become equal. Places that could not be written are gathered on the way and named
 * in one warning. The URL table runs the checks itself; this widget starts them and rebuilds its
 * summary label when the table signals a change.
 */
#include "WidgetManagement_Url.h"

#include "EditEmailDialog.h"
#include "EditUrlDialog.h"
#include "ExplorationCache.h"
#include "ProjectEntitiesReplacer.h"
#include "TableEmailWidget.h"
#include "TableUrlWidget.h"
#include "src/Core/Entities/EntityMail.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Entities/Exploration/DialogEntityFinder.h"
#include "src/Core/Entities/Exploration/EntityFinderItemInfo.h"
#include "src/Core/Entities/Exploration/PageLinkingRetriever.h"
#include "src/Core/Project/Project.h"
#include "src/FrameGalleryManager/GalleryTools.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Replaces the value across the site; the places that could not be written are returned.
QStringList replaceEverywhere(EntityRef &oldRef, EntityRef &newRef)
{
    QStringList notWritten;
    ExplorationCache cache(Project::instance());
    ProjectEntitiesReplacer replacer(&cache);
    // False exactly when notWritten names something: the caller says those.
    (void)replacer.replace(&oldRef, &newRef, &notWritten);
    return notWritten;
}

} // namespace

WidgetManagement_Url::WidgetManagement_Url(QWidget *parent)
    : QWidget(parent)
    , mSynchronizer(new ControlSynchronizer(this))
{
    // Creates the tables and buttons that the connections below need.
    buildForm();
    mSynchronizer->setTopWidget(this);

    connect(bt_check_urls, &Button::clicked, table_urls, &TableUrlWidget::checkAllUrls);
    connect(bt_edit_url, &QToolButton::clicked, this, &WidgetManagement_Url::editUrl);
    connect(bt_find_url_in_editor, &QToolButton::clicked, this, &WidgetManagement_Url::findUrlInEditor);
    connect(table_urls, &TableUrlWidget::checkingStateChanged, this, &WidgetManagement_Url::updateInfoChecking);
    connect(table_urls, &TableUrlWidget::checkingFinished, this, &WidgetManagement_Url::onCheckingFinished);
    connect(table_urls, &QTableWidget::itemDoubleClicked, this, &WidgetManagement_Url::onUrlDoubleClicked);
    connect(table_urls, &QTableWidget::itemSelectionChanged, this, &WidgetManagement_Url::onItemUrlChanged);
    // The tables fill themselves in their constructors, before anything is connected, so the label
    // and the buttons need this first update by hand.
    updateInfoChecking();
    updateUrlButtons();

    connect(bt_edit_email, &QToolButton::clicked, this, &WidgetManagement_Url::editEmail);
    connect(bt_find_email_in_editor, &QToolButton::clicked, this, &WidgetManagement_Url::findEmailInEditor);
    connect(table_email, &QTableWidget::itemDoubleClicked, this, &WidgetManagement_Url::onEmailDoubleClicked);
    connect(table_email, &QTableWidget::itemSelectionChanged, this, &WidgetManagement_Url::onItemEmailChanged);
    onItemEmailChanged();
}

// Building the form also loads the data: the URL table walks the open project in its constructor.
void WidgetManagement_Url::buildForm()
{
    resize(806, 996);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *gb_url_listing = new QGroupBox(tr("Website Urls listing"), this);
    gb_url_listing->setObjectName(QStringLiteral("gb_url_listing"));
    auto *urlPart = new QVBoxLayout(gb_url_listing);
    urlPart->setObjectName(QStringLiteral("verticalLayout_url"));
    auto *urlRow = new QHBoxLayout;
    urlRow->setObjectName(QStringLiteral("horizontalLayout_url"));
    table_urls = new TableUrlWidget(gb_url_listing);
    table_urls->setObjectName(QStringLiteral("table_urls"));
    table_urls->setMinimumHeight(400);
    urlRow->addWidget(table_urls);
    auto *urlButtons = new QVBoxLayout;
    urlButtons->setObjectName(QStringLiteral("verticalLayout_url_buttons"));
    bt_edit_url = actionButton(gb_url_listing, QStringLiteral("bt_edit_url"),
                               tr("Edit the url everywhere in the website"),
                               QStringLiteral(":/BasicControls/action_edit.png"));
    urlButtons->addWidget(bt_edit_url);
    bt_find_url_in_editor = actionButton(gb_url_listing, QStringLiteral("bt_find_url_in_editor"),
                                         tr("Show where the url is used"),
                                         QStringLiteral(":/BasicControls/action_find_in_editor.png"));
    urlButtons->addWidget(bt_find_url_in_editor);
    urlButtons->addStretch();
    urlRow->addLayout(urlButtons);
    urlPart->addLayout(urlRow);
    auto *checkRow = new QHBoxLayout;
    checkRow->setObjectName(QStringLiteral("horizontalLayout_check"));
    bt_check_urls = new Button(tr("Verify all urls"), gb_url_listing);
    bt_check_urls->setObjectName(QStringLiteral("bt_check_urls"));
    checkRow->addWidget(bt_check_urls, 0, Qt::AlignTop);
    label_oldest_check_date = new QLabel(gb_url_listing);
    label_oldest_check_date->setObjectName(QStringLiteral("label_oldest_check_date"));
    // The summary can run to several lines, so the label wraps and takes the width left beside the
    // button.
    label_oldest_check_date->setWordWrap(true);
    label_oldest_check_date->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    checkRow->addWidget(label_oldest_check_date, 1);
    urlPart->addLayout(checkRow);
    verticalLayout->addWidget(gb_url_listing);

    auto *groupBox = new QGroupBox(tr("Website emails listing"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *emailRow = new QHBoxLayout(groupBox);
    emailRow->setObjectName(QStringLiteral("horizontalLayout_email"));
    table_email = new TableEmailWidget(groupBox);
    table_email->setObjectName(QStringLiteral("table_email"));
    table_email->setFixedHeight(200);
    emailRow->addWidget(table_email);
    auto *emailButtons = new QVBoxLayout;
    emailButtons->setObjectName(QStringLiteral("verticalLayout_email_buttons"));
    bt_edit_email = actionButton(groupBox, QStringLiteral("bt_edit_email"),
                                 tr("Edit the email everywhere in the website"),
                                 QStringLiteral(":/BasicControls/action_edit.png"));
    emailButtons->addWidget(bt_edit_email);
    bt_find_email_in_editor = actionButton(groupBox, QStringLiteral("bt_find_email_in_editor"),
                                           tr("Show where the email is used"),
                                           QStringLiteral(":/BasicControls/action_find_in_editor.png"));
    emailButtons->addWidget(bt_find_email_in_editor);
    emailButtons->addStretch();
    emailRow->addLayout(emailButtons);
    verticalLayout->addWidget(groupBox);
    verticalLayout->addStretch();
}

// The button belongs to the given parent; the caller still has to put it into a layout and connect
// it.
QToolButton *WidgetManagement_Url::actionButton(QWidget *parent, const QString &name, const QString &toolTip,
                                               const QString &iconPath)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setIcon(QIcon(iconPath));
    button->setFixedSize(30, 30);
    return button;
}

// The edit and find buttons need a current row. Checking needs at least one row, since a run ends
// when a worker finishes and an empty table starts none.
void WidgetManagement_Url::updateUrlButtons()
{
    const bool current = table_urls->currentRow() >= 0;
    bt_edit_url->setEnabled(current);
    bt_find_url_in_editor->setEnabled(current);
    bt_check_urls->setEnabled(table_urls->rowCount() > 0);
}

void WidgetManagement_Url::onItemUrlChanged()
{
    updateUrlButtons();
}

// The e-mail buttons depend on the current row alone; nothing is checked for addresses.
void WidgetManagement_Url::onItemEmailChanged()
{
    const bool current = table_email->currentRow() >= 0;
    bt_edit_email->setEnabled(current);
    bt_find_email_in_editor->setEnabled(current);
}

void WidgetManagement_Url::onUrlDoubleClicked()
{
    editUrl();
}

void WidgetManagement_Url::onEmailDoubleClicked()
{
    editEmail();
}

// The table emits checkingFinished and then checkingStateChanged, so the label is rebuilt twice at
// the end of a run. That does no harm, as the text is made from scratch.
void WidgetManagement_Url::onCheckingFinished()
{
    updateInfoChecking();
}

// During a run the counts would mix old and new results, so a progress text stands in for them.
// Afterwards the text comes from the table's log: with ten URLs, two failed and three without a
// record, it gets one line for the two and one for the three.
void WidgetManagement_Url::updateInfoChecking()
{
    if (table_urls->checkingState() == TableUrlWidget::Checking) {
        label_oldest_check_date->setText(tr("Checking in progress") + QStringLiteral("..."));
        return;
    }
    QString text;
    if (table_urls->rowCount() > 0) {
        const int invalid = table_urls->invalidUrls().size();
        const int unchecked = table_urls->uncheckedUrls().size();
        // A URL without a record is neither valid nor invalid, so both counts must be zero before
        // all are called valid.
        if (invalid == 0 && unchecked == 0)
            text += tr("All urls are valid !") + QLatin1Char('\n');
        if (invalid > 0)
            text += tr("%n url(s) are not valid !", nullptr, invalid) + QLatin1Char('\n');
        if (unchecked > 0)
            text += tr("%n url(s) are not checked !", nullptr, unchecked) + QLatin1Char('\n');
    }
    const QDateTime oldest = table_urls->oldestCheckDate();
    // The date covers the whole log. It is left out when no record has a valid one.
    if (oldest.isValid())
        text += tr("Oldest check datetime") + QStringLiteral(" : ") + QLocale().toString(oldest, QLocale::LongFormat);
    label_oldest_check_date->setText(text);
}

// The dialog callback can run more than once for the same dialog, so held and shownRow are moved
// on after each replacement.
void WidgetManagement_Url::editUrl()
{
    // Results find their rows by URL. A URL changed during its test would leave its row without a
    // result and put a record in the log for an address the site no longer holds.
    if (!table_urls->isIdle()) {
        MessageBoxZarn::warning(this, QString(), tr("Checking in progress"), QMessageBox::Ok);
        return;
    }
    const int row = table_urls->currentRow();
    if (row < 0)
        return;
    QString url = table_urls->urlAt(row);
    // What the site holds: taken again, the dialog's URL replaces the one taken before.
    QString held = url;
    // Taking a URL can remove a row and shift those below it, so the row is tracked here instead
    // of being read from the selection again.
    int shownRow = row;
    EditUrlDialog dialog(this, url);
    // The callback refers to local variables and must not outlive this call.
    dialog.execThen([this, &url, &held, &shownRow] {
        // Taking an unchanged URL must not start a replacement across the site.
        if (url == held)
            return;
        takeUrl(held, url, shownRow);
        held = url;
        // After a merge this is the surviving row. With a in row 2 and b in row 5, changing a to b
        // removes row 2, and b is then found in row 4.
        shownRow = table_urls->rowOfUrl(url);
    });
}

// The project is changed before the table. The row must be the one that shows oldUrl, because its
// page keys are carried over to the new URL.
void WidgetManagement_Url::takeUrl(const QString &oldUrl, const QString &url, int row)
{
    EntityUrl_www oldRef;
    oldRef.setKey(oldUrl);
    EntityUrl_www newRef;
    newRef.setKey(url);
    QStringList notWritten = replaceEverywhere(oldRef, newRef);
    // A page that held the URL when it was listed and is no page any more (its file gone or
    // replaced) was reached by no replacement.
    const QStringList pages = Project::instance()->allPageKeys();
    // Must be asked before setUrlAt, which moves these page keys from the old URL to the new one.
    // A key already reported is not added again.
    for (const QString &key : table_urls->pagesHolding(oldUrl)) {
        if (!pages.contains(key) && !notWritten.contains(key))
            notWritten << key;
    }

    // The old result says nothing about the new URL. The saved file keeps the record until the
    // next save, but loading drops it if the site no longer holds that URL.
    table_urls->removeFromLog(oldUrl);
    // The site now holds the new value where it held the old one: one row for both.
    const int other = table_urls->rowOfUrl(url);
    // The other row is looked up before this call, as afterwards the edited row would match too.
    // The call is made even if the row is then removed, because it joins the page keys of both
    // URLs.
    table_urls->setUrlAt(row, url);
    if (other >= 0 && other != row)
        table_urls->removeRow(row);
    // Both are called by hand: the counts have changed, and a row may have gone without a change
    // of selection being signalled.
    updateInfoChecking();
    updateUrlButtons();
    if (!notWritten.isEmpty())
        warnNotWritten(notWritten);
}

// Follows the same course as editUrl, without the wait for a running check, since the checks
// concern URLs only.
void WidgetManagement_Url::editEmail()
{
    const int row = table_email->currentRow();
    if (row < 0)
        return;
    QString email = table_email->emailAt(row);
    // What the site holds: taken again, the dialog's address replaces the one taken before.
    QString held = email;
    int shownRow = row;
    EditEmailDialog dialog(this, email);
    // As with URLs, the callback may run again: held and shownRow then stand for the address taken
    // last and its present row.
    dialog.execThen([this, &email, &held, &shownRow] {
        if (email == held)
            return;
        takeEmail(held, email, shownRow);
        held = email;
        shownRow = table_email->rowOfEmail(email);
    });
}

// Simpler than takeUrl: no check log and no page keys are kept for addresses, so a row that would
// become a duplicate is removed without being rewritten first.
void WidgetManagement_Url::takeEmail(const QString &oldEmail, const QString &email, int row)
{
    EntityMail oldRef;
    oldRef.setKey(oldEmail);
    EntityMail newRef;
    newRef.setKey(email);
    const QStringList notWritten = replaceEverywhere(oldRef, newRef);

    // Looked up before the row is changed, so that a hit is a different row already showing the
    // new address.
    const int other = table_email->rowOfEmail(email);
    if (other >= 0 && other != row)
        table_email->removeRow(row);
    else
        table_email->setEmailAt(row, email);
    // The row may be gone, so the buttons are set again from the current row.
    onItemEmailChanged();
    if (!notWritten.isEmpty())
        warnNotWritten(notWritten);
}

// Passes the whole URL from the row data, not the shortened text on screen, which would match no
// reference when the URL is long.
void WidgetManagement_Url::findUrlInEditor()
{
    const int row = table_urls->currentRow();
    if (row < 0)
        return;
    EntityUrl_www reference;
    reference.setKey(table_urls->urlAt(row));
    DialogEntityFinder::checkEntityUsage(this, &reference, true, false);
}

void WidgetManagement_Url::findEmailInEditor()
{
    const int row = table_email->currentRow();
    // The slot does not rely on the disabled button: without a current row there is no address to
    // look for.
    if (row < 0)
        return;
    EntityMail reference;
    reference.setKey(table_email->emailAt(row));
    DialogEntityFinder::checkEntityUsage(this, &reference, true, false);
}

// Turns the keys into readable places. A key is the project's own, an album's or, failing both,
// taken as a page's; the album keys are fetched once before the loop.
void WidgetManagement_Url::warnNotWritten(const QStringList &notWritten)
{
    const Project *project = Project::instance();
    const QStringList albums = GalleryTools::galleryKeys(project);
    QStringList places;
    for (const QString &key : notWritten) {
        QString name;
        if (key == PageLinkingRetriever::ownerProject())
            name = EntityFinderItemInfo(EntityFinderItemInfo::ProjectProperties, QString()).locationText();
        else if (albums.contains(key))
            name = EntityFinderItemInfo(EntityFinderItemInfo::Album, key).locationText();
        else
            name = EntityFinderItemInfo(EntityFinderItemInfo::PageContent, key).locationText();
        // Without a text of its own, the place is named by its key alone. Otherwise both are
        // given: the text Home for the key p1 becomes "- Home (p1)".
        if (name.isEmpty() || name == key)
            places << QStringLiteral("- ") + key;
        else
            places << QStringLiteral("- %1 (%2)").arg(name, key);
    }
    // One message for all places, one per line, shown after the table has been updated.
    MessageBoxZarn::warning(this, QString(),
                            tr("The value could not be changed in these places, which still hold the old one:")
                                + QLatin1Char('\n') + places.join(QLatin1Char('\n')),
                            QMessageBox::Ok);
}
