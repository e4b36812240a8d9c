/*
 * Lets the user choose the kind of shop and, for the marketplace shop, tests over FTP that the
 * typed folder holds the shop's marker file, then stores the folder in the project. An edit of the
 * path or a change of type starts a one-second timer; its timeout runs checkShopURL, which has
 * readShopMarker run in a worker thread, and the answer returns to shopURLChecked. That slot saves
 * the path before it shows and remembers the result. The remembered result is a single object
 * common to the inspectors, while the shown state and message belong to one inspector.
 */
#include "InspectorCompShop.h"

#include "DataCompShop.h"
#include "ShopSettings.h"
#include "Hostkit/ServerSettings.h"
#include "fetchwire/FTP/FTPCurl.h"
#include "fetchwire/Settings/FTPSettings.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/Inspector/GenericPropertiesCompWidget.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/PublicationSettings/PublicationSettings.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/WebSynchronization/WebPublisher/WebPublisher.h"
#include "src/common/BasicControls/ComboBox.h"
#include "widgetry/Form/GeneralQValidator.h"
#include "widgetry/Widgets/Controls/Label.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "widgetry/Widgets/LineEdit/LineEdit.h"
#include "widgetry/Widgets/Loaders/WidgetDisplayResult.h"
#include "zarncommon/Threads/GenericThread.h"

#include <QGraphicsScene>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The last check, shared by every shop inspector while the program runs.
struct LastCheck
{
    bool done = false;
    // A CheckState value. Its start value equals WrongPath, so it means nothing until done is set.
    int state = 0;
    QString path;
};

LastCheck &lastCheck()
{
    // Created on first use and read without a lock: the inspector's slots and static setters use
    // it, the worker function does not.
    static LastCheck check;
    return check;
}

// The path as the project gives it back once stored: "shop/" and "./shop" are "shop".
QString storedForm(const QString &path)
{
    // A temporary ShopSettings does the cleaning, so that the comparison in onShopPathSave follows
    // the very rules used for storing; "." comes back empty.
    ShopSettings stored;
    stored.setRelativePath(path);
    return stored.relativePath();
}

QString markerPath(const QString &shopPath)
{
    // "shop" gives "shop/zarn_zerodu_zuze/DirozAD.json". An empty path adds no slash, as a leading
    // one would turn the relative path into an absolute one.
    return shopPath + (shopPath.isEmpty() ? QString() : QStringLiteral("/"))
           + QStringLiteral("zarn_zerodu_zuze/DirozAD.json");
}

} // namespace

InspectorCompShop::InspectorCompShop(QWidget *parent)
    : InspectorComponent(parent)
{
    QVBoxLayout *layout = contentLayout();

    mType = new ComboBox(this);
    mType->addItem(tr("Ecwid shop"), DataCompShop::EmbeddedShop);
    mType->addItem(tr("Dozuvove shop"), DataCompShop::MarketplaceShop);
    // The activated signal comes from a choice by the user, not from a value set in code, which is
    // why enterDatas calls onTypeShopChange itself.
    connect(mType, QOverload<int>::of(&QComboBox::activated), this, [this] { onTypeShopChange(); });
    layout->addWidget(mType);

    mInfo = new Label(this);
    mInfo->setTextFormat(Qt::RichText);
    mInfo->setWordWrap(true);
    mInfo->setMargin(5);
    mInfo->setOpenExternalLinks(true);
    mInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(mInfo);

    mShopPath = new LineEdit(this);
    // The rule the project reader applies: a path it would drop cannot be typed.
    mShopPath->setValidator(new GeneralQValidator(
        [](QString &input, int &) {
            // Invalid rather than Intermediate makes the field refuse the keystroke: after "a/." a
            // second dot is not accepted, since ".." would then be a whole segment.
            return ShopSettings::isSafeRelativePath(input) ? QValidator::Acceptable : QValidator::Invalid;
        },
        mShopPath));
    // Told at the field as well: a check still pending replaces the result line a moment later.
    mShopPath->setAcceptedInputHint(pathRefusedMessage());
    connect(mShopPath, &QLineEdit::inputRejected, this, &InspectorCompShop::showPathRefused);
    mShopPath->setPlaceholderText(tr("Shop in same folder than slrc"));
    if (Project *project = Project::instance())
        mShopPath->setText(project->shopSettings().relativePath());
    // textEdited is not sent for setText, so putting the kept path back after a failed save does
    // not start a check by itself; shopURLChecked asks for that one explicitly.
    connect(mShopPath, &QLineEdit::textEdited, this, &InspectorCompShop::onShopPathChange);
    layout->addWidget(mShopPath);

    mResult = new WidgetDisplayResult(this);
    mResult->setSizeIcon(QSize(25, 25));
    mResult->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(mResult);

    mPublishHint = new WidgetDisplayResult(this);
    mPublishHint->setIconVisible(false);
    mPublishHint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    mPublishHint->hide();
    layout->addWidget(mPublishHint);
    layout->addSpacing(5);

    mHtml = new HtmlEditionControl(this);
    mHtml->setEnableCheckVisible(false);
    mHtml->setPreviewOptionVisible(false);
    layout->addWidget(mHtml);

    mRewritingInfo = new Label(tr("Ecwid rewriting infos"), this);
    mRewritingInfo->setWordWrap(true);
    layout->addWidget(mRewritingInfo);

    mUrlCleaning = new ComboBox(this);
    mUrlCleaning->addItem(tr("No url cleaning"), DataCompShop::NoUrlCleaning);
    mUrlCleaning->addItem(tr("Without htaccess"), DataCompShop::CleaningWithoutHtaccess);
    mUrlCleaning->addItem(tr("With htaccess"), DataCompShop::CleaningWithHtaccess);
    connect(mUrlCleaning, QOverload<int>::of(&QComboBox::activated), this, [this] { refreshInfo(); });
    layout->addWidget(mUrlCleaning);

    mHtaccessWarning = new Label(tr("Ecwid warning htaccess rewriting infos"), this);
    mHtaccessWarning->setWordWrap(true);
    layout->addWidget(mHtaccessWarning);
    layout->addStretch(1);

    // The path field is not in this list: its value belongs to the project, not to the component's
    // data, and is saved through onShopPathSave.
    connectControls({mType, mHtml, mUrlCleaning});

    mTimer = new QTimer(this);
    // Starting a running timer begins its second again, so a word typed without a pause leads to
    // one request, not one per letter.
    mTimer->setSingleShot(true);
    mTimer->setInterval(1000);
    connect(mTimer, &QTimer::timeout, this, &InspectorCompShop::checkShopURL);
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::websitePublishTokenChanged, this,
            [this] { mPublishHint->hide(); });
}

bool InspectorCompShop::isShopUrlChecked()
{
    return lastCheck().done;
}

// Changes the flag alone. After clearing it the old state and path remain, but isLastCheckedPath
// no longer accepts them, so the next display of a marketplace shop asks the server.
void InspectorCompShop::setShopUrlChecked(bool checked)
{
    lastCheck().done = checked;
}

void InspectorCompShop::resetShopUrlCheck()
{
    lastCheck() = LastCheck();
}

// Runs in the worker thread and therefore touches no widget and no member. The type of the answer
// carries its meaning for stateOf: an int for a missing connection, a text for a failed read, a
// byte array for the file's content.
QVariant InspectorCompShop::readShopMarker(const FTPSettings &settings, const QString &shopPath)
{
    FTPCurl ftp;
    // A server that cannot be reached is not a wrong path: it is told apart from the others.
    if (!ftp.initHost(settings))
        return ConnectionDownResult;
    QByteArray data;
    if (!ftp.getData(markerPath(shopPath), data))
        return ftp.errorMessage();
    return data;
}

int InspectorCompShop::stateOf(const QVariant &result)
{
    if (result.type() == QVariant::Int) {
        const int value = result.toInt();
        // This value does not come from the worker: checkShopURL passes it directly when there is
        // no project or the FTP settings do not validate.
        if (value == -1)
            return SettingsEmpty;
        if (value == ConnectionDownResult || value == 12 || value == 28)
            return ConnectionDown;
        return WrongPath;
    }
    // The error text of a failed read ends here: the connection was made but the marker could not
    // be fetched, which counts against the path.
    if (result.type() != QVariant::ByteArray)
        return WrongPath;
    // Bytes that are not a JSON object give an empty map, so the key is missing and the path reads
    // as wrong. Finding some file at that place is thus not enough; its "key_app" must match.
    const QVariantMap map = QJsonDocument::fromJson(result.toByteArray()).object().toVariantMap();
    return map.value(QStringLiteral("key_app")) == QVariant(QStringLiteral("zerodu")) ? PathOk : WrongPath;
}

QString InspectorCompShop::messageOf(int state)
{
    switch (state) {
    case PathOk:
        return tr("Shop path OK!");
    case SettingsEmpty:
        return tr("Unable to check shop. FTP settings empty");
    case ConnectionDown:
        return tr("Unable to check shop. FTP connection down!");
    // Serves WrongPath and also a number outside the enum.
    default:
        return tr("Wrong shop path!");
    }
}

// Compares the texts as typed: after a check of "shop", "shop/" is asked about again although both
// are stored alike.
bool InspectorCompShop::isLastCheckedPath() const
{
    return lastCheck().done && mShopPath->text() == lastCheck().path;
}

QString InspectorCompShop::checkMessage() const
{
    return mShownMessage;
}

int InspectorCompShop::currentType() const
{
    const auto *data = dataAs<DataCompShop>();
    // Without data the inspector behaves as for an Ecwid shop, which needs no request to the
    // server.
    return data ? data->typeShop() : DataCompShop::EmbeddedShop;
}

void InspectorCompShop::enterDatas()
{
    auto *data = dataAs<DataCompShop>();
    if (!data)
        return;
    mType->bindIntValue(data->typeShopValue(), synchronizer());
    mHtml->setHtmlCode(data->htmlCode());
    mUrlCleaning->bindIntValue(data->typeUrlCleaningValue(), synchronizer());
    // Takes the same way as a choice by the user, so opening the inspector on a marketplace shop
    // also starts a check, unless its path is the one last checked.
    onTypeShopChange();
}

void InspectorCompShop::onTypeShopChange()
{
    const int type = currentType();
    if (type == DataCompShop::MarketplaceShop) {
        if (isLastCheckedPath()) {
            // The empty answer is not looked at: with fromMemory set, the state is taken from
            // lastCheck.
            shopURLChecked(QVariant(), true);
        } else {
            mResult->startLoading();
            mTimer->start();
        }
    }
    const bool ecwid = type == DataCompShop::EmbeddedShop;
    mHtml->setVisible(ecwid);
    mRewritingInfo->setVisible(ecwid);
    mUrlCleaning->setVisible(ecwid);
    mShopPath->setVisible(!ecwid);
    mResult->setVisible(!ecwid);
    // There is no matching show for the marketplace shop: refreshWarning decides that once a
    // result is known.
    if (ecwid)
        mPublishHint->hide();
    refreshInfo();
    if (ItemComponent *shopItem = item()) {
        shopItem->refreshComponent();
        if (shopItem->scene())
            shopItem->scene()->update();
    }
}

// The argument is unused because checkShopURL reads the field when the timer fires, and so asks
// about the text as it stands then.
void InspectorCompShop::onShopPathChange(const QString &)
{
    mResult->startLoading();
    mTimer->start();
}

void InspectorCompShop::checkShopURL()
{
    Project *project = Project::instance();
    const FTPSettings settings =
        project ? FTPSettings(project->publicationSettings().serverSettings().ftpSettings()) : FTPSettings();
    QString error;
    if (!project || !settings.validateSettings(error)) {
        // Answered at once, without a thread. mCheckedPath may still name an earlier request here,
        // which is why shopURLChecked does not compare it with the field for a -1.
        shopURLChecked(QVariant(-1));
        return;
    }
    mCheckedPath = mShopPath->text();
    mChecking = true;
    // The worker gets its own copies of path and settings, as the members and the project can
    // change in the GUI thread while the request runs.
    const QString path = mCheckedPath;
    GenericThread::runInGenericThread(
        [settings, path](QVariant &result) { result = readShopMarker(settings, path); }, this,
        SLOT(shopURLChecked(QVariant)));
}

// The form named in the SLOT string, which passes one argument; a worker's answer is by definition
// not from memory.
void InspectorCompShop::shopURLChecked(const QVariant &result)
{
    shopURLChecked(result, false);
}

// Shows one result, new or remembered. Example: the answer for "shop" arrives while the field says
// "shop2" and the timer is running; it is dropped without saving or showing anything, and the
// timer's own check follows.
void InspectorCompShop::shopURLChecked(const QVariant &result, bool fromMemory)
{
    // Cleared for a dropped answer too; checkShopURL sets it again when the next request starts.
    mChecking = false;
    // A new answer always holds: a shop installed after a failed check reads as right.
    const int state = fromMemory ? lastCheck().state : stateOf(result);
    // An answer about a path that has since been retyped waits for the check of the new one.
    if (!fromMemory && result != QVariant(-1) && mCheckedPath != mShopPath->text() && mTimer->isActive())
        return;
    // The path is saved whatever the state, so a wrong or unverifiable one is kept as well. This
    // must precede the display, because a refused save changes the field's text and the result
    // would then stand beside another path.
    if (!onShopPathSave()) {
        // This answer is about a path the project did not keep: the kept one is checked anew.
        onShopPathChange(mShopPath->text());
        return;
    }
    mShownState = state;
    mShownMessage = messageOf(state);
    Project *project = Project::instance();
    refreshWarning(state == PathOk && project && !WebPublisher::isWebsitePublished(project));
    // SettingsEmpty and ConnectionDown stay neutral: no check took place, so nothing is known
    // against the path.
    const WidgetDisplayResult::Result kind = state == PathOk      ? WidgetDisplayResult::ResultSuccess
                                             : state == WrongPath ? WidgetDisplayResult::ResultFailure
                                                                  : WidgetDisplayResult::ResultNeutral;
    mResult->displayResult(kind, mShownMessage);
    // Failures are remembered like successes: showing the inspector again with the same path
    // repeats the message without a request, until the flag is cleared or the path is edited.
    lastCheck().done = true;
    lastCheck().state = state;
    lastCheck().path = mShopPath->text();
    // Must follow the update of lastCheck, from which it picks the long or the short description.
    refreshInfo();
    // Sent last, so that a receiver reads the new checkState and checkMessage. A dropped answer or
    // a refused save sends nothing.
    emit checkFinished();
}

// True also covers the cases with nothing to save; false is kept for a change the project refused,
// after the field was reset and the user told.
bool InspectorCompShop::onShopPathSave()
{
    Project *project = Project::instance();
    const QString path = mShopPath->text();
    // Saved by itself after each check: with no project open there is nothing to save it in.
    // Another form of the stored path ("shop/") is the stored path: saved again, it would
    // refresh the shop's pages for nothing.
    if (!project || !project->isOpened() || !ShopSettings::isSafeRelativePath(path)
        || storedForm(path) == project->shopSettings().relativePath())
        return true;
    QString error;
    // The assignment and the refresh are handed over together, so a failed refresh fails the save.
    // The shop pages are not refreshed when the htaccess step fails.
    const bool saved = project->changeProject(
        [project, &path] { project->shopSettings().setRelativePath(path); },
        [project](QString *reason) {
            return GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshHtaccess, QStringList(), reason)
                   && GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshShopPages, QStringList(),
                                                                          reason);
        },
        &error);
    if (saved)
        return true;
    // The path refused is not shown as kept, nor saved again at the next check.
    mShopPath->setText(project->shopSettings().relativePath());
    MessageBoxZarn::warning(this, QString(), tr("The shop path could not be saved.") + QLatin1Char('\n') + error);
    return false;
}

QString InspectorCompShop::pathRefusedMessage()
{
    return tr("The shop path is a folder inside the site's folder: it cannot start with \"/\" or hold \"\\\" "
              "or \"..\".");
}

void InspectorCompShop::showPathRefused()
{
    // Only the result line changes. The refused key left the field's text as it was, so the shown
    // state and the remembered check still apply.
    mResult->displayResult(WidgetDisplayResult::ResultFailure, pathRefusedMessage());
}

void InspectorCompShop::refreshWarning(bool visible)
{
    if (visible)
        mPublishHint->displayResult(WidgetDisplayResult::ResultNeutral, tr("Click publish!"));
    mPublishHint->setVisible(visible);
}

void InspectorCompShop::refreshInfo()
{
    const int type = currentType();
    QString text;
    if (type == DataCompShop::EmbeddedShop) {
        const QString referral = QSettings().value(QStringLiteral("Shop/EcwidReferralUrl"),
                                                   QStringLiteral("https://www.ecwid.com/"))
                                     .toString();
        const QString documentation = QSettings().value(QStringLiteral("Shop/EcommerceDocUrl"),
                                                        QStringLiteral("https://www.sitelune.com/en/ecommerce.html"))
                                          .toString();
        text = tr("Ecwid description");
        // The placeholders are replaced after translation, so that an address can change in the
        // settings without touching the translated texts.
        text.replace(QStringLiteral("ecwid_doc_link"), QStringLiteral("<a href='%1'>documentation</a>").arg(documentation));
        text.replace(QStringLiteral("ecwid_link"), QStringLiteral("<a href='%1'>Ecwid</a>").arg(referral));
    } else if (lastCheck().state == PathOk && lastCheck().done) {
        // The flag is tested along with the state because setShopUrlChecked(false) leaves PathOk
        // in place.
        text = tr("Short Description shop integration of %1").arg(QStringLiteral("DOZUVOVE"));
    } else {
        const QString url = DataCompShop::marketplaceUrl();
        text = tr("Description shop integration of %1")
                   .arg(QStringLiteral("DOZUVOVE"), QStringLiteral("<a href=\"%1\">%1</a>").arg(url));
    }
    // The label shows rich text, where a plain newline would count as a space.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    mInfo->setText(text);
    mInfo->updateGeometry();
    const auto *data = dataAs<DataCompShop>();
    // The data is tested on its own because currentType also answers EmbeddedShop when there is
    // none.
    mHtaccessWarning->setVisible(type == DataCompShop::EmbeddedShop && data
                                 && data->typeUrlCleaning() == DataCompShop::CleaningWithHtaccess);
}
