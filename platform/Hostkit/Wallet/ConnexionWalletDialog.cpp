/*
 * Lists the stored server connections and lets the user add, edit, remove, test or, in selection
 * mode, choose one. Each row carries the hash of its settings, and the actions find the entry in
 * mWallet by that hash, never by its row. Adding and editing go through editUntilPlaced(), which
 * reopens the editor as long as place() reports that the user declined to replace another entry.
 * After a change to the entries, fillList() rebuilds the rows from the wallet, so the list shows
 * what the wallet holds. done() also clears the notices about damaged files.
 */
#include "ConnexionWalletDialog.h"

#include "ConnexionEditDialog.h"
#include "Hostkit/Tester/ServerTesterDialog.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The item data that holds the hash of the row's settings, the key for every look-up in the
// wallet.
const int HashRole = Qt::UserRole + 1;

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

// An entry as the list shows it: its name, then its connection when it has a name.
QString entryLine(const ServerSettings &settings)
{
    QString text = settings.friendlyLabel();
    if (!settings.name().isEmpty())
        text += QStringLiteral(" - ") + settings.connexionLabel();
    return text;
}

} // namespace

// One configuration shared by the whole program; each dialog works with its own copy in mConfig.
ServerTesterConfig ConnexionWalletDialog::sDefaultConfig;

ConnexionWalletDialog::ConnexionWalletDialog(QWidget *parent, ModeWallet mode, const ServerTesterConfig &config)
    : DialogBase(parent)
    , mMode(mode)
    , mConfig(config)
    , mDamage(new QLabel(this))
    , mList(new QListWidget(this))
    , mEdit(button(this, "bt_edit", tr("Modify")))
    , mRemove(button(this, "bt_remove", tr("Remove")))
    , mTest(button(this, "bt_test", tr("Connection test")))
    , mBox(nullptr)
{
    setWindowTitle(tr("Connexion wallet"));
    mList->setObjectName(QStringLiteral("list_connexions"));
    mDamage->setObjectName(QStringLiteral("label_wallet_damaged"));
    // A path is the user's to copy, never markup.
    mDamage->setTextFormat(Qt::PlainText);
    mDamage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mDamage->setWordWrap(true);
    mDamage->setMargin(8);
    DrawUtils::setBootstrapColor(mDamage, ColorUtils::Warning);
    QPushButton *add = button(this, "bt_add", tr("Add"));
    connect(add, &QPushButton::clicked, this, &ConnexionWalletDialog::addConnexion);
    connect(mEdit, &QPushButton::clicked, this, &ConnexionWalletDialog::editConnexion);
    connect(mRemove, &QPushButton::clicked, this, &ConnexionWalletDialog::removeConnexion);
    connect(mTest, &QPushButton::clicked, this, &ConnexionWalletDialog::testConnexion);
    connect(mList, &QListWidget::currentRowChanged, this, &ConnexionWalletDialog::updateButtons);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *each : {add, mEdit, mRemove, mTest})
        buttons->addWidget(each);
    buttons->addStretch();
    auto *row = new QHBoxLayout;
    row->addWidget(mList, 1);
    row->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mDamage);
    layout->addLayout(row);
    // Selection mode needs an answer, so it gets OK and Cancel, and a double click answers as OK
    // does. Otherwise changes are stored as they are made and there is only Close.
    mBox = mode == ModeSelect ? addDialogBox_OkCancel(layout) : addDialogBox_Close(layout);
    if (mode == ModeSelect)
        connect(mList, &QListWidget::itemDoubleClicked, this, &ConnexionWalletDialog::accept);

    showDamagedFiles();
    fillList();
    resize(560, 340);
}

void ConnexionWalletDialog::setDefaultServerTesterConfig(const ServerTesterConfig &config)
{
    sDefaultConfig = config;
}

ServerTesterConfig ConnexionWalletDialog::defaultServerTesterConfig()
{
    return sDefaultConfig;
}

// Builds the question in three degrees. Different labels are shown alone; equal labels get their
// connection added by entryLine(); if the two texts are still equal, the entry is named once,
// since showing the same line twice would tell the user nothing. No is the default button, so
// Enter keeps the stored entry.
bool ConnexionWalletDialog::confirmReplacing(QWidget *parent, const ServerSettings &replaced,
                                             const ServerSettings &settings)
{
    // Two connections of one name are told apart by their connections.
    const bool oneName = replaced.friendlyLabel() == settings.friendlyLabel();
    const QString incoming = oneName ? entryLine(settings) : settings.friendlyLabel();
    const QString kept = oneName ? entryLine(replaced) : replaced.friendlyLabel();
    QString text = tr("The connection wallet already holds \"%1\" for this server (same protocol, host, user and "
                      "folder). It keeps one connection per server: ")
                       .arg(entryLine(replaced));
    // Alike as the list shows them, they differ in what it does not show (password, passive mode).
    if (incoming == kept)
        text += tr("the new settings would take its place.\nReplace \"%1\"?").arg(kept);
    else
        text += tr("\"%1\" would take its place.\nReplace \"%2\"?").arg(incoming, kept);
    return MessageBoxZarn::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// An empty hash stands for a new entry, any other for the entry being edited. Each pass opens a
// new editor on the same settings object, which the accepted editor has already filled, so a user
// who declines the replacement finds the entries just typed and can change the host or folder.
// Cancelling ends the loop with nothing stored.
void ConnexionWalletDialog::editUntilPlaced(ServerSettings &settings, QString hash)
{
    for (;;) {
        ConnexionEditDialog dialog(this, 1, &settings, mConfig);
        // Set only by the function given to execThen(), so a cancelled dialog leaves it false.
        bool refused = false;
        dialog.execThen([this, &settings, &hash, &refused] { refused = !place(settings, &hash); });
        if (dialog.result() != QDialog::Accepted || !refused)
            return;
    }
}

// Returns false only when the user declines to replace another entry, which sends
// editUntilPlaced() back to the editor. A failed write returns true: the user has been warned, and
// reopening the editor would not help. In that case *hash keeps its old value.
bool ConnexionWalletDialog::place(const ServerSettings &settings, QString *hash)
{
    ServerSettings replaced;
    if (mWallet.replacesAnotherEntry(settings, *hash, &replaced) && !confirmReplacing(this, replaced, settings))
        return false;
    QString error;
    // An edited entry is replaced under the hash it had before the edit, because the edit may have
    // changed the hash of the new settings.
    const bool written = hash->isEmpty() ? mWallet.writeSettings(settings, QString(), &error)
                                         : mWallet.replaceSettings(*hash, settings, &error);
    if (!written) {
        warnNotSaved(error);
        fillList();
        return true;
    }
    *hash = settings.hashSettings();
    fillList();
    // fillList() restores the selection by the hash of the old row, which may no longer exist, so
    // the entry just written is selected by its new hash.
    selectHash(*hash);
    return true;
}

// The selected hash is read before clear() drops the items, then looked up among the new rows.
// After a removal it matches no row, and selectHash() selects nothing.
void ConnexionWalletDialog::fillList()
{
    const QString selected = currentHash();
    mList->clear();
    for (const ServerSettings &settings : mWallet.settingsList()) {
        const QString text = entryLine(settings);
        auto *item = new QListWidgetItem(text, mList);
        item->setToolTip(text);
        item->setData(HashRole, settings.hashSettings());
        if (settings.hashSettings() == mHighlightHash) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
    selectHash(selected);
    // Called directly because currentRowChanged does not fire when the current row stays the same,
    // as with an empty list at the start.
    updateButtons();
    fitListToLines();
}

// Collects one paragraph for a wallet file that cannot be opened and one for each damaged file,
// separated by blank lines. With none the label is hidden and takes no room in the layout.
void ConnexionWalletDialog::showDamagedFiles()
{
    QStringList texts;
    if (!mWallet.unreadableReason().isEmpty()) {
        const QString path = QDir::toNativeSeparators(ConnexionWalletManager::walletFilePath());
        texts << (mWallet.pathIsFolder()
                      ? tr("The connection wallet cannot be read: %1 is a folder, not a file. No connection can "
                           "be stored until it is moved away.")
                            .arg(path)
                      : tr("The connection wallet file %1 cannot be opened (%2): its connections cannot be shown, "
                           "and nothing will be stored over it.")
                            .arg(path, mWallet.unreadableReason()));
    }
    // The first part tells how many connections were recovered, with separate wording for none and
    // one. The second tells what became of the file: a copy was kept, the recovered connections
    // could not be saved, or no copy could be written. leftInPlace is tested first because
    // notSaved and error matter only when the file was left where it was.
    for (const ConnexionWalletManager::DamagedFile &damaged : mWallet.damagedFiles()) {
        QString text;
        if (damaged.recovered == 0)
            text = tr("The connection wallet file was damaged: none of its connections could be read.");
        else if (damaged.recovered == 1)
            text = tr("The connection wallet file was damaged: one connection could still be read and is "
                      "listed here.");
        else
            text = tr("The connection wallet file was damaged: %1 connections could still be read and are "
                      "listed here.")
                       .arg(damaged.recovered);
        const QString path = QDir::toNativeSeparators(damaged.keptAs);
        text += QLatin1Char('\n');
        if (!damaged.leftInPlace)
            text += tr("The damaged file was kept as %1").arg(path);
        else if (damaged.notSaved)
            text += tr("The connections read could not be saved (%1): the damaged file is left as it is, and "
                       "nothing will be stored over it: %2")
                        .arg(damaged.error, path);
        else
            text += tr("No copy of the damaged file could be written (%1): it is left as it is, and nothing "
                       "will be stored over it: %2")
                        .arg(damaged.error, path);
        texts << text;
    }
    mDamage->setVisible(!texts.isEmpty());
    mDamage->setText(texts.join(QStringLiteral("\n\n")));
}

void ConnexionWalletDialog::fitListToLines()
{
    // A long line (an FTPS address with its port and passive mode) shows whole: the list
    // widens to it, within the screen.
    const int lines = mList->sizeHintForColumn(0) + 2 * mList->frameWidth()
                      + mList->verticalScrollBar()->sizeHint().width() + 8;
    // Three quarters of the usable screen width is the limit: on a screen 1920 wide a list needing
    // 1600 gets 1440, and one needing 600 gets 600. Without a screen there is no limit.
    const QScreen *screen = this->screen();
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : lines;
    mList->setMinimumWidth(qMin(lines, most));
    // The window is only ever widened here, so a width the user chose is not reduced when the
    // lines get shorter.
    if (layout() && width() < layout()->minimumSize().width())
        resize(layout()->minimumSize().width(), height());
}

// Leaves the current row alone when no row has this hash.
void ConnexionWalletDialog::selectHash(const QString &hash)
{
    for (int row = 0; row < mList->count(); ++row) {
        if (mList->item(row)->data(HashRole).toString() == hash) {
            mList->setCurrentRow(row);
            return;
        }
    }
}

void ConnexionWalletDialog::updateButtons()
{
    const bool selected = mList->currentRow() >= 0;
    mEdit->setEnabled(selected);
    mRemove->setEnabled(selected);
    mTest->setEnabled(selected);
}

void ConnexionWalletDialog::selectSettings(const ServerSettings &settings)
{
    selectHash(settings.hashSettings());
}

// The rows are rebuilt because fillList() is what sets the bold font, and the highlighted entry is
// then selected in place of the previous one.
void ConnexionWalletDialog::setHighlightHashServerSettings(const QString &hash)
{
    mHighlightHash = hash;
    fillList();
    selectHash(hash);
}

// Empty when no row is selected; the actions test for that before they use the wallet.
QString ConnexionWalletDialog::currentHash() const
{
    const QListWidgetItem *item = mList->currentItem();
    return item ? item->data(HashRole).toString() : QString();
}

ServerSettings ConnexionWalletDialog::getCurrentConnexion() const
{
    return mWallet.settingsOfHash(currentHash());
}

void ConnexionWalletDialog::accept()
{
    if (mMode == ModeSelect && currentHash().isEmpty()) {
        MessageBoxZarn::warning(this, QString(), tr("Please select a connexion"));
        return;
    }
    DialogBase::accept();
}

// QDialog ends both accept() and reject() here, so the notices are cleared however the dialog is
// closed. The flag is gathered before forgetDamagedFiles() is called, while the list is still the
// one the user was shown. A failure is reported only when no file was left in place, since
// showDamagedFiles() has already told that case.
void ConnexionWalletDialog::done(int result)
{
    // Told once: the next opening shows the wallet alone. A damaged file left in place keeps
    // the wallet from being saved, and is told again at the next opening, as it should be.
    bool leftInPlace = false;
    for (const ConnexionWalletManager::DamagedFile &damaged : mWallet.damagedFiles())
        leftInPlace = leftInPlace || damaged.leftInPlace;
    QString error;
    if (!mWallet.forgetDamagedFiles(&error) && !leftInPlace)
        warnNotSaved(error);
    DialogBase::done(result);
}

void ConnexionWalletDialog::addConnexion()
{
    ServerSettings settings;
    editUntilPlaced(settings, QString());
}

void ConnexionWalletDialog::editConnexion()
{
    const QString hash = currentHash();
    if (hash.isEmpty())
        return;
    ServerSettings settings = mWallet.settingsOfHash(hash);
    editUntilPlaced(settings, hash);
}

void ConnexionWalletDialog::removeConnexion()
{
    const QString hash = currentHash();
    if (hash.isEmpty())
        return;
    if (!InputValidatorUtils::confirmDeleteElement(this, QString(), mWallet.settingsOfHash(hash).friendlyLabel()))
        return;
    QString error;
    if (!mWallet.removeSettings(hash, &error))
        warnNotSaved(error);
    // Refilled after a failure too, so the list shows what the wallet holds and not what was asked
    // for.
    fillList();
}

// Stores the outcome with the entry whether the test passed or failed. A dialog closed before the
// run ends counts as a failure, since startTest() sets its success flag to false and only
// onFinished() can set it to true.
void ConnexionWalletDialog::testConnexion()
{
    const QString hash = currentHash();
    if (hash.isEmpty())
        return;
    ServerSettings settings = mWallet.settingsOfHash(hash);
    ServerTesterDialog dialog(this, settings, mConfig);
    dialog.exec();
    settings.setTestConnexionValidOK(mConfig.testCodesMandatory(), dialog.isGlobalTestSuccess());
    QString error;
    if (!mWallet.replaceSettings(hash, settings, &error))
        warnNotSaved(error);
}

void ConnexionWalletDialog::warnNotSaved(const QString &error)
{
    MessageBoxZarn::warning(this, QString(), tr("The connexion wallet could not be saved") + QLatin1Char('\n') + error);
}
