/*
 * Edits the mail contact and the social bar on a working copy of the project's settings. The text,
 * number and check controls are bound to that copy, while each bar entry lives as a dump in its
 * tile, so adding, editing or moving an entry changes only the tiles. Saving copies the working
 * settings into the project and rebuilds the entries from the tiles in list order. A second copy,
 * taken at opening, tells which parts changed and so which parts of the site to refresh.
 */
#include "WidgetSocialManager.h"

#include "FrameSocialManager.h"
#include "EditGenericSocialDialog.h"
#include "GroupBox.h"
#include "ListViewSocial.h"
#include "SocialGenericData.h"
#include "Hostkit/EmailPhpSettings.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/WebSynchronization/SynchroLogger/RefreshKind.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/MoveableIcon/MoveableIconItem.h"
#include "widgetry/InputValidatorUtils.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

using BasicControls::MoveableIconView;
using BasicControls::MoveableIconItem;

namespace {

// Root name shared by the writing and the reading of a dump: refreshItemIcon has to ask for the
// name that addItemForEntry wrote.
const QString DumpRoot = QStringLiteral("dump");

// The expanding spacer takes the leftover width, which keeps the control at the left. The row has
// no parent yet, so the caller must add it to a layout, which then owns it.
QHBoxLayout *rowWithSpacer(QWidget *control, const char *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->addWidget(control);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

QLabel *label(const QString &text, QWidget *parent, const char *name)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    return result;
}

} // namespace

WidgetSocialManager::WidgetSocialManager(FrameSocialManager *parent)
    : QWidget(parent)
{
    // mOpened stays as read here, for the comparison in save, and mWorking takes the edits.
    // Without a project both keep their defaults.
    if (Project *project = Project::instance()) {
        mOpened.copyFrom(project->socialSettings());
        mWorking.copyFrom(project->socialSettings());
    }
    // Must come before the bindings below, which use the controls it creates.
    buildForm();

    edit_email->bindValue(mWorking.emailValue(), &mSynchronizer);
    edit_email->setValidator(InputValidatorUtils::emailValidator(edit_email));
    edit_email->setPlaceholderText(InputValidatorUtils::messageTypeAValidEmail());
    edit_default_title_email->bindValue(mWorking.defaultTitleEmailValue(), &mSynchronizer);
    edit_default_title_email->setPlaceholderText(EmailPhpSettings::slDefaultEmailTitle());

    connect(bt_add_social, &Button::clicked, this, &WidgetSocialManager::clickMenuSocial);
    connect(listView_social, &MoveableIconView::requestEditMoveableItem, this, &WidgetSocialManager::editComponentgeneric);
    // The tiles have no variable in mWorking to bind, so the list is connected to the synchronizer
    // directly.
    mSynchronizer.connectControl(listView_social);

    gb_social_bar->bindValue(mWorking.barOnAllSiteValue(), &mSynchronizer);

    // The defaults of 40 here and 0 for the spacing repeat the initial values in SocialSettings,
    // so change both places together.
    edit_icon_size->setDefaultValue(40);
    edit_icon_size->setRange(30, 100, false);
    edit_icon_size->bindValue(mWorking.barIconSizeValue(), &mSynchronizer);
    edit_icon_spacing->setDefaultValue(0);
    edit_icon_spacing->setRange(0, 20, false);
    edit_icon_spacing->bindValue(mWorking.barIconSpacingValue(), &mSynchronizer);

    // Replaces the zero minimum set by buildForm; 230 is a little more than two tiles of 110 each.
    listView_social->setMinimumHeight(230);
    initSocialList();
}

// Creates and lays out the controls only; bindings, ranges and the signals are left to the
// constructor. The add button, the tiles and the number fields are children of gb_social_bar, so
// unchecking that box disables them all, and the list then gives no hint when empty.
void WidgetSocialManager::buildForm()
{
    resize(819, 706);
    auto *verticalLayout_3 = new QVBoxLayout(this);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));

    auto *groupBox = new QGroupBox(tr("E-mail contact"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *verticalLayout_2 = new QVBoxLayout(groupBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    QLabel *info = label(tr("Global e mail Informations"), groupBox, "label");
    info->setWordWrap(true);
    verticalLayout_2->addWidget(info);
    edit_email = new LineEditSLRC(groupBox);
    edit_email->setObjectName(QStringLiteral("edit_email"));
    edit_email->setMaximumSize(10000, 16777215);
    verticalLayout_2->addLayout(rowWithSpacer(edit_email, "horizontalLayout_4"));
    verticalLayout_2->addWidget(label(tr("Email default title"), groupBox, "label_4"));
    edit_default_title_email = new LineEditSLRC(groupBox);
    edit_default_title_email->setObjectName(QStringLiteral("edit_default_title_email"));
    edit_default_title_email->setMaximumSize(10000, 16777215);
    verticalLayout_2->addLayout(rowWithSpacer(edit_default_title_email, "horizontalLayout_5"));
    verticalLayout_3->addWidget(groupBox);

    auto *groupBox_social_network = new QGroupBox(tr("Social network"), this);
    groupBox_social_network->setObjectName(QStringLiteral("groupBox_social_network"));
    auto *verticalLayout = new QVBoxLayout(groupBox_social_network);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    gb_social_bar = new GroupBox(groupBox_social_network);
    gb_social_bar->setObjectName(QStringLiteral("gb_social_bar"));
    // Has to precede the constructor's bindValue, since a QGroupBox takes a check state only once
    // it is checkable.
    gb_social_bar->setCheckable(true);
    gb_social_bar->setTitle(tr("Place social bar on all website"));
    verticalLayout->addWidget(gb_social_bar);
    auto *verticalLayout_4 = new QVBoxLayout(gb_social_bar);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    bt_add_social = new Button(tr("Add a social element"), gb_social_bar);
    bt_add_social->setObjectName(QStringLiteral("bt_add_social"));
    verticalLayout_4->addLayout(rowWithSpacer(bt_add_social, "horizontalLayout"));
    listView_social = new ListViewSocial(gb_social_bar);
    listView_social->setObjectName(QStringLiteral("listView_social"));
    listView_social->setMinimumSize(0, 0);
    verticalLayout_4->addWidget(listView_social);
    verticalLayout_4->addWidget(label(tr("Icon size"), gb_social_bar, "label_2"));
    edit_icon_size = new NumberLineEdit(gb_social_bar);
    edit_icon_size->setObjectName(QStringLiteral("edit_icon_size"));
    edit_icon_size->setMinimumWidth(30);
    verticalLayout_4->addLayout(rowWithSpacer(edit_icon_size, "horizontalLayout_2"));
    verticalLayout_4->addWidget(label(tr("Icon spacing"), gb_social_bar, "label_3"));
    edit_icon_spacing = new NumberLineEdit(gb_social_bar);
    edit_icon_spacing->setObjectName(QStringLiteral("edit_icon_spacing"));
    edit_icon_spacing->setMinimumWidth(30);
    verticalLayout_4->addLayout(rowWithSpacer(edit_icon_spacing, "horizontalLayout_3"));
    verticalLayout_3->addWidget(groupBox_social_network);
    verticalLayout_3->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void WidgetSocialManager::initSocialList()
{
    // An empty bar is filled with Facebook, Twitter and Email (codes 1, 2 and 9), each with its
    // default link. This goes by the list alone, so a bar saved without entries shows these three
    // again when next opened.
    if (mWorking.components().list().isEmpty()) {
        for (int code : {1, 2, 9}) {
            auto *entry = new SocialGenericData;
            entry->setType(code);
            // The container takes the entry over, so it is not deleted here.
            mWorking.components().append(entry);
        }
        emit mSynchronizer.modified();
    }
    const QList<SocialBaseData *> entries = mWorking.components().list();
    for (SocialBaseData *entry : entries) {
        // An entry that can't be dumped gets no tile. The flag makes save refuse, because
        // rebuilding the bar from the tiles would lose that entry.
        if (!addItemForEntry(entry, true))
            mEntryLeftOut = true;
    }
}

// Keeps only a dump of the entry in the new tile, so the entry stays with the caller and may be a
// local, as in addNetwork. Returns false when the dump could not be written, and no tile is added
// then.
bool WidgetSocialManager::addItemForEntry(SocialBaseData *entry, bool silent)
{
    const auto *network = qobject_cast<SocialGenericData *>(entry);
    if (!network)
        return true;
    bool written = false;
    const QString dump = entry->toString(DumpRoot, true, true, &written);
    if (!written)
        return false;
    auto *item = new MoveableIconItem;
    item->setText(SocialBaseData::networkInfo(network->type(), SocialBaseData::NetworkLabel));
    // The network's key identifies the tile: clickMenuSocial checks it to leave out networks
    // already present, and editComponentgeneric finds the tile by it.
    item->setKey(SocialBaseData::networkInfo(network->type(), SocialBaseData::NetworkKey));
    item->setData(dump);
    // Reads the data set on the line above, so the order of the two matters.
    refreshItemIcon(item);
    listView_social->addItem(item, -1, silent);
    return true;
}

// Works from the tile's own dump, so the same code serves a new tile and one just edited. If the
// dump can't be read, the icon stays as it was.
void WidgetSocialManager::refreshItemIcon(MoveableIconItem *item)
{
    SocialGenericData entry;
    if (!entry.fromString(item->data().toString(), DumpRoot))
        return;
    const QString key = entry.image()->key();
    // No image was chosen, so the built-in icon is used: type 1 gives
    // ":/SocialNetwork/Manager/facebook.png".
    if (key.isEmpty()) {
        item->setIconSource(QStringLiteral(":/SocialNetwork/Manager/")
                            + SocialBaseData::networkInfo(entry.type(), SocialBaseData::NetworkKey)
                            + QStringLiteral(".png"));
        return;
    }
    Project *project = Project::instance();
    // A chosen key is relative to the project's resources folder; without a project it is used
    // unchanged.
    item->setIconSource(project ? project->path(Project::ResourcesFolder) + key : key);
}

// The menu is built anew on each click so that it matches the tiles of the moment. Networks that
// already have a tile are left out, and so is code 4, which isOffered refuses.
void WidgetSocialManager::clickMenuSocial()
{
    QMenu menu(this);
    for (int code = 1; code <= SocialBaseData::networkCount(); ++code) {
        if (!SocialBaseData::isOffered(code)
            || listView_social->containsKey(SocialBaseData::networkInfo(code, SocialBaseData::NetworkKey)))
            continue;
        QAction *action = menu.addAction(SocialBaseData::networkInfo(code, SocialBaseData::NetworkLabel));
        // The code travels in the action's data, where addSocial reads it back.
        action->setData(code);
        connect(action, &QAction::triggered, this, &WidgetSocialManager::addSocial);
    }
    // Once each offered network has its tile there is nothing left to choose, and no empty menu
    // pops up.
    if (menu.actions().isEmpty())
        return;
    // exec waits for the choice, which is why the menu and its actions can live on the stack.
    menu.exec(QCursor::pos());
}

// Works only as a slot: called directly, sender() gives no action and nothing is added.
void WidgetSocialManager::addSocial()
{
    const auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    addNetwork(action->data().toInt());
}

void WidgetSocialManager::addNetwork(int code)
{
    // toInt gives 0 when the action holds no usable number, and 0 is not a network code.
    if (code == 0)
        return;
    // A local entry is enough, since the tile keeps just its dump. setType also fills in the
    // default link.
    SocialGenericData entry;
    entry.setType(code);
    addItemForEntry(&entry, false);
}

// Rebuilds an entry from the tile's dump, lets the dialog edit it and dumps it back into the same
// tile. mWorking is not touched; the edit reaches the project when save reads the tiles.
void WidgetSocialManager::editComponentgeneric(const QString &key)
{
    MoveableIconItem *item = listView_social->findItem(key);
    if (!item)
        return;
    // The smart pointer owns the rebuilt object whatever its type, so it is deleted even when the
    // cast below fails.
    const std::unique_ptr<MObject> rebuilt(MObject::newInstanceFromXmlData(item->data().toString()));
    auto *entry = qobject_cast<SocialGenericData *>(rebuilt.get());
    if (!entry)
        return;
    EditGenericSocialDialog dialog(this, entry);
    // The dialog and the object behind entry are both locals, so the callback has to run before
    // this function returns. It reads the edits from entry, where the dialog's accept puts them.
    dialog.execThen([this, item, entry] {
        bool written = false;
        const QString dump = entry->toString(DumpRoot, true, true, &written);
        // The tile keeps its former data and icon, and no modification is reported.
        if (!written) {
            MessageBoxZarn::warning(this, QString(), tr("The social element could not be changed."));
            return;
        }
        item->setData(dump);
        refreshItemIcon(item);
        emit mSynchronizer.modified();
    });
}

// Hands changeProject two steps, one that changes the settings and one that refreshes the site.
// The first sets the two flags and the second reads them, so save relies on their running in that
// order.
bool WidgetSocialManager::save()
{
    Project *project = Project::instance();
    if (!project)
        return false;
    // Stops before the project is touched, as the set of tiles is incomplete.
    if (mEntryLeftOut) {
        MessageBoxZarn::warning(this, QString(),
                                tr("The social bar could not be saved: one of its elements could not be read."));
        return false;
    }
    SocialSettings *social = project->socialSettings();
    bool barChanged = false;
    bool mailChanged = false;
    const auto change = [this, social, &barChanged, &mailChanged] {
        // Brings over the mail fields, the check state and the icon sizes. The entries that come
        // along are those mWorking held at opening, without later edits, so they are cleared and
        // the bar is rebuilt from the tiles; their order becomes the bar order.
        social->copyFrom(&mWorking);
        social->components().clear();
        const QList<MoveableIconItem *> items = listView_social->items();
        for (const MoveableIconItem *item : items) {
            std::unique_ptr<MObject> rebuilt(MObject::newInstanceFromXmlData(item->data().toString()));
            auto *entry = qobject_cast<SocialBaseData *>(rebuilt.get());
            // The container owns the entry once append succeeds, hence the release; otherwise the
            // smart pointer still deletes it.
            if (entry && social->components().append(entry))
                rebuilt.release();
        }
        // The address is blanked in two temporary copies, so that a new address alone does not
        // count as a change of the bar, and neither mOpened nor the project is altered by the
        // test. Editing the address sets only mailChanged, a new icon size sets only barChanged,
        // and a new default title sets both.
        if (!mOpened.equals(social)) {
            SocialSettings opened;
            opened.copyFrom(&mOpened);
            opened.setEmail(QString());
            SocialSettings current;
            current.copyFrom(social);
            current.setEmail(QString());
            barChanged = !opened.equals(&current);
        }
        mailChanged = mOpened.email() != social->email() || mOpened.defaultTitleEmail() != social->defaultTitleEmail();
    };
    // The mail part goes first, and a failure there returns before the pages are refreshed. With
    // neither flag set, nothing is refreshed and the step succeeds.
    const auto refresh = [project, &barChanged, &mailChanged](QString *reason) {
        if (mailChanged
            && !GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshGlobalPhp, QStringList(), reason))
            return false;
        return !barChanged
               || GlobalWebSiteRefresher::forceRefreshProjectElements(project, RefreshPages, QStringList(), reason);
    };
    QString error;
    // The text received in error goes on a second line of the message. The tiles and mWorking are
    // left as they are, so the user's edits stay in the form.
    if (!project->changeProject(change, refresh, &error)) {
        MessageBoxZarn::warning(this, QString(), tr("The social bar could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    return true;
}
