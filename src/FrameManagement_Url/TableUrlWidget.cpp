/*
 * Lists the distinct URLs of the open project and tests them with at most four worker threads per
 * run. Loading walks the project, adds the rows, then puts the saved log results on them. A check
 * run flags its URLs in mUrlsInTest and deals them out to workers, whose signals are queued to the
 * table's thread, so the log, the map and the cells need no lock. When a worker has ended and no
 * flag is left, the log is saved and the listeners are told. Column 0 carries the full URL as item
 * data and column 1 the row state; other methods read those, not the visible text.
 */
#include "TableUrlWidget.h"

#include "ExplorationCache.h"
#include "UrlValidityThread.h"
#include "platform/log/Log.h"
#include "src/Core/Entities/EntityRef.h"
#include "src/Core/Entities/Exploration/EntitiesRetreiver.h"
#include "src/Core/Project/Project.h"
#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Drawing/WidgetUtils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QSet>
#include <QVector>

namespace {

// In characters: a URL of 80 is shown whole, one of 100 as its first 80 followed by three dots.
constexpr int ShownLength = 80;
// Same number as UrlRole without a clash: the URL sits on the item of column 0, the state on the
// item of column 1.
constexpr int RowStateRole = Qt::UserRole;
// Requests running at once in a check run.
constexpr int MaxParallelChecks = 4;

// The cell cannot be edited in place. The caller must pass it to setItem, which takes ownership.
QTableWidgetItem *newCell()
{
    auto *cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

// Collects the URL references and, for each URL, the pages whose summaries hold it.
class UrlCollector : public EntitiesRetreiver
{
public:
    using EntitiesRetreiver::EntitiesRetreiver;

    // The base class decides what enters found; a longer list after its call means that this
    // reference was taken. One met while the page key is empty is listed without a page.
    void handleEntityRef(EntityRef *entity) override
    {
        const int before = found.size();
        EntitiesRetreiver::handleEntityRef(entity);
        if (found.size() > before && !currentPageKey().isEmpty())
            pages[entity->key()].insert(currentPageKey());
    }

    // URL key to page keys. Being a set, it counts a page once even if the URL stands there twice.
    QMap<QString, QSet<QString>> pages;
};

} // namespace

// The columns must exist before loadUrls puts items into them, so setupTable comes first.
TableUrlWidget::TableUrlWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setupTable();
    WidgetUtils::customizeHeaderViewOnWindows(horizontalHeader());
    loadUrls();
    viewport()->installEventFilter(this);
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &TableUrlWidget::stopAllChecks);
}

// Waits while the members are still intact: the threads are children of the table, and the base
// class would delete them only after the log and the maps are gone.
TableUrlWidget::~TableUrlWidget()
{
    stopAllChecks();
}

void TableUrlWidget::setupTable()
{
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(3);
    setHorizontalHeaderLabels({tr("Internet address"), tr("Status"), tr("Message")});
    QHeaderView *header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setCascadingSectionResizes(true);
    // Sized to their contents, long URLs would push the check messages out of sight: the
    // address keeps a share of the width (see resizeEvent), the message the rest.
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    // Wide enough for the heading, and at least 28 pixels for the icon.
    header->resizeSection(1, qMax(28, header->sectionSizeHint(1)));
}

void TableUrlWidget::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Integer arithmetic: a viewport 801 pixels wide gives the address 480. A width dragged by the
    // user lasts until the next resize.
    setColumnWidth(0, viewport()->width() * 3 / 5);
}

// The rows are built before the log is read, because the saved results are looked up by the URL of
// each row. Without an open project the table stays empty and the log is not loaded.
void TableUrlWidget::loadUrls()
{
    Project *project = Project::instance();
    if (!project->isOpened()) {
        mNoUrl = true;
        return;
    }
    ExplorationCache cache(project);
    UrlCollector retriever(&cache);
    retriever.classFilter = QStringLiteral("EntityUrl_www");
    project->exploreEntities(&retriever, Project::ExploreAll, QStringList());
    mPagesOfUrl = retriever.pages;

    // Each URL once, in the order the walk met them.
    QStringList found;
    QSet<QString> seen;
    for (const EntityRef *reference : qAsConst(retriever.found)) {
        const QString url = reference->key();
        if (seen.contains(url))
            continue;
        seen.insert(url);
        found << url;
    }
    for (const QString &url : qAsConst(found)) {
        if (!url.isEmpty())
            addUrlRow(url);
    }
    // References without a value (an empty link) are no URL to show.
    mNoUrl = rowCount() == 0;

    mLog.load(project);
    QStringList kept;
    for (const QString &url : qAsConst(found))
        kept << UrlValidityCheckLog::normalizedUrl(url);
    // keepOnly compares exactly and the records hold trimmed URLs, hence the trimmed list: with
    // raw keys, a URL written with a trailing blank would lose its record. The file itself changes
    // at the next save.
    mLog.keepOnly(kept);
    for (int row = 0; row < rowCount(); ++row) {
        UrlValidityInfo info;
        if (!mLog.find(urlAt(row), info))
            continue;
        if (info.valid)
            setRowState(row, RowValid);
        else
            setRowState(row, RowFailed, info.error);
    }
}

// Only the visible text is shortened. The tooltip and UrlRole keep the whole URL, which urlAt and
// the checks depend on.
void TableUrlWidget::fillUrlItem(QTableWidgetItem *item, const QString &url) const
{
    QString shown = url;
    if (shown.size() > ShownLength)
        shown = shown.left(ShownLength) + QStringLiteral("...");
    item->setText(shown);
    item->setToolTip(url);
    item->setData(UrlRole, url);
}

void TableUrlWidget::addUrlRow(const QString &url)
{
    const int row = rowCount();
    insertRow(row);
    QTableWidgetItem *urlItem = newCell();
    fillUrlItem(urlItem, url);
    setItem(row, 0, urlItem);
    setItem(row, 1, newCell());
    setItem(row, 2, newCell());
    // Must follow the setItem calls: setRowState does nothing while the cells of columns 1 and 2
    // are missing.
    setRowState(row, RowNotChecked);
}

void TableUrlWidget::setUrlAt(int row, const QString &url)
{
    QTableWidgetItem *urlItem = item(row, 0);
    if (!urlItem)
        return;
    const QString previous = urlAt(row);
    // The page keys follow the URL and join those already known for the new one: with a on p1 and
    // p2 and b on p2 and p3, changing a to b leaves b with p1, p2 and p3.
    if (previous != url)
        mPagesOfUrl[url].unite(mPagesOfUrl.take(previous));
    fillUrlItem(urlItem, url);
    setRowState(row, RowNotChecked);
}

QStringList TableUrlWidget::pagesHolding(const QString &url) const
{
    QStringList pages = mPagesOfUrl.value(url).values();
    pages.sort();
    return pages;
}

QString TableUrlWidget::urlAt(int row) const
{
    const QTableWidgetItem *urlItem = row < 0 || row >= rowCount() ? nullptr : item(row, 0);
    return urlItem ? urlItem->data(UrlRole).toString() : QString();
}

int TableUrlWidget::rowOfUrl(const QString &url) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (urlAt(row) == url)
            return row;
    }
    return -1;
}

QStringList TableUrlWidget::urls() const
{
    QStringList all;
    for (int row = 0; row < rowCount(); ++row)
        all << urlAt(row);
    return all;
}

// A URL without a log record is left to uncheckedUrls, so no URL is in both lists.
QStringList TableUrlWidget::invalidUrls() const
{
    QStringList invalid;
    for (const QString &url : urls()) {
        UrlValidityInfo info;
        if (mLog.find(url, info) && !info.valid)
            invalid << url;
    }
    return invalid;
}

QStringList TableUrlWidget::uncheckedUrls() const
{
    QStringList unchecked;
    for (const QString &url : urls()) {
        UrlValidityInfo info;
        if (mLog.find(url, info))
            continue;
        SLLOG(LogInfo) << QStringLiteral("not checked yet: ") + url;
        unchecked << url;
    }
    return unchecked;
}

QDateTime TableUrlWidget::oldestCheckDate() const
{
    return mLog.oldestCheckDate();
}

// Looks at the flags, not at the threads: it can be true while a worker that has reported its last
// URL is still ending.
bool TableUrlWidget::isIdle() const
{
    for (auto it = mUrlsInTest.cbegin(); it != mUrlsInTest.cend(); ++it) {
        if (it.value())
            return false;
    }
    return true;
}

int TableUrlWidget::rowState(int row) const
{
    const QTableWidgetItem *stateItem = row < 0 || row >= rowCount() ? nullptr : item(row, 1);
    return stateItem ? stateItem->data(RowStateRole).toInt() : RowNotChecked;
}

void TableUrlWidget::removeFromLog(const QString &url)
{
    mLog.remove(url);
}

// The message is used for RowFailed alone; the other states set or clear the text themselves. A
// row out of range is ignored.
void TableUrlWidget::setRowState(int row, int state, const QString &message)
{
    QTableWidgetItem *iconItem = row < 0 || row >= rowCount() ? nullptr : item(row, 1);
    QTableWidgetItem *messageItem = iconItem ? item(row, 2) : nullptr;
    if (!iconItem || !messageItem)
        return;
    iconItem->setData(RowStateRole, state);
    switch (state) {
    case RowChecking:
        iconItem->setIcon(QIcon(QStringLiteral(":/misc/check_in_progress.png")));
        messageItem->setText(tr("Check url %1").arg(urlAt(row)) + QStringLiteral(" ..."));
        break;
    case RowFailed:
        iconItem->setIcon(QIcon(WidgetryFileResources::iconCheck(false)));
        messageItem->setText(message);
        break;
    case RowValid:
        iconItem->setIcon(QIcon(WidgetryFileResources::iconCheck(true)));
        messageItem->setText(QString());
        break;
    default:
        iconItem->setIcon(QIcon());
        messageItem->setText(QString());
        break;
    }
    messageItem->setToolTip(messageItem->text());
}

// Does nothing while a URL is in test. The state is set before its signal, since listeners read
// checkingState() in response.
void TableUrlWidget::checkAllUrls()
{
    if (!isIdle())
        return;
    emit stopCheckingRequested();
    mCheckingState = Checking;
    emit checkingStateChanged();
    mUrlsInTest.clear();
    QStringList distinct;
    for (int row = 0; row < rowCount(); ++row) {
        const QString url = urlAt(row);
        // Comes before the duplicate test, so that all rows sharing a URL show the progress.
        setRowState(row, RowChecking);
        if (mUrlsInTest.value(url))
            continue;
        mUrlsInTest.insert(url, true);
        distinct << url;
    }
    const int workers = qMin(MaxParallelChecks, distinct.size());
    // Dealt out in turn: ten URLs give four workers the indexes 0 4 8, 1 5 9, 2 6 and 3 7. Two
    // URLs need just two workers.
    QVector<QStringList> shares(workers);
    for (int i = 0; i < distinct.size(); ++i)
        shares[i % workers] << distinct.at(i);
    for (const QStringList &share : qAsConst(shares))
        startChecking(share);
}

void TableUrlWidget::startChecking(const QStringList &urls)
{
    auto *thread = new UrlValidityThread(this);
    thread->setUrls(urls);
    connect(thread, &UrlValidityThread::urlChecked, this, &TableUrlWidget::onUrlChecked);
    // The thread object lives in the thread that created it, so the slot runs directly inside the
    // emit and does not wait for the busy worker.
    connect(this, &TableUrlWidget::stopCheckingRequested, thread, &UrlValidityThread::stopChecking);
    // A thread stopped before its results reported nothing: its URLs are no longer in test.
    connect(thread, &QThread::finished, this, [this, urls] {
        for (const QString &url : urls)
            mUrlsInTest.insert(url, false);
        onThreadFinished();
    });
    // A QPointer turns null once its thread object is deleted; those leftovers are dropped before
    // the new one is added.
    mThreads.removeAll(QPointer<UrlValidityThread>());
    mThreads << thread;
    thread->start(QThread::InheritPriority);
}

// Records the result under the trimmed URL, but looks for rows by the untrimmed one the worker was
// given.
void TableUrlWidget::onUrlChecked(const QString &url, bool valid, const QString &error)
{
    UrlValidityInfo info;
    // update() matches info.url exactly, so a new record must get the trimmed form. A found record
    // already has it.
    if (!mLog.find(url, info))
        info.url = UrlValidityCheckLog::normalizedUrl(url);
    info.date_checking = QDateTime::currentDateTime();
    info.valid = valid;
    info.error = error;
    mLog.update(info);
    for (int row = 0; row < rowCount(); ++row) {
        if (urlAt(row) != url)
            continue;
        if (valid)
            setRowState(row, RowValid);
        else
            setRowState(row, RowFailed, error);
    }
    mUrlsInTest.insert(url, false);
}

// Called at the end of each worker. It returns while another worker's URLs are still flagged, and
// the state test keeps a later worker from ending the same run twice.
void TableUrlWidget::onThreadFinished()
{
    if (mCheckingState != Checking || !isIdle())
        return;
    QString error;
    // A failed save is only logged; the results stay in memory and on the rows.
    if (!mLog.save(Project::instance(), &error))
        SLLOG(LogFailure) << QStringLiteral("TableUrlWidget: check log not written:") << error;
    mCheckingState = Done;
    emit checkingFinished();
    emit checkingStateChanged();
}

// Signals all workers first and waits afterwards, so they wind up side by side instead of one
// after the other.
void TableUrlWidget::stopAllChecks()
{
    emit stopCheckingRequested();
    for (const QPointer<UrlValidityThread> &thread : qAsConst(mThreads)) {
        if (thread)
            thread->wait();
    }
}

// Returning true keeps the viewport from painting itself over the message. The headers are
// separate widgets and still appear.
bool TableUrlWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Paint && mNoUrl) {
        QPainter painter(viewport());
        DrawUtils::drawInformativeMessage(&painter, viewport(), tr("No urls currently in project"),
                                          viewport()->rect());
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
