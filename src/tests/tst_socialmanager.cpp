/*
 * Exercises the reorderable icon view, the social bar manager with its entry dialog and the
 * group-box style on real widgets. The manager tests share one project in a temporary folder: it
 * is written once, reopened before each test, and emptied of social settings and saved after it. A
 * typical manager test prepares that project, opens a frame on it, edits through the child
 * widgets, saves or leaves, then compares the open project or the file on disk. Modal dialogs are
 * answered by a function installed in DialogBase, which has to be in place before the call that
 * opens the dialog.
 */
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Core/Project/Project.h"
#include "src/FramePageEditor/Inspector/NumberLineEdit.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FrameSocial/EditGenericSocialDialog.h"
#include "src/FrameSocial/FrameSocialManager.h"
#include "src/FrameSocial/GroupBox.h"
#include "src/FrameSocial/ListViewSocial.h"
#include "src/FrameSocial/SocialGenericData.h"
#include "src/FrameSocial/SocialSettings.h"
#include "src/FrameSocial/WidgetSocialManager.h"
#include "src/Shell/Frames/ControlSynchronizer.h"
#include "src/Shell/Frames/GroupBoxStyle.h"
#include "src/WebSynchronization/GlobalWebSiteRefresher.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/common/BasicControls/MoveableIcon/MoveableIconItem.h"
#include "src/common/BasicControls/MoveableIcon/MoveableIconView.h"
#include "src/common/BasicControls/MoveableIcon/MoveableIconViewport.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ReadOnlyFile.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"
#include "zarncommon/Application/CoreApplicationUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using BasicControls::MoveableIconItem;
using BasicControls::MoveableIconView;
using BasicControls::MoveableIconViewport;

namespace {

// The message boxes shown while it lives, answered with the given button; other dialogs
// rejected.
class BoxAnswers
{
public:
    explicit BoxAnswers(int answer)
    {
        // The function keeps a pointer to this object and appends to its texts, so a BoxAnswers
        // must stay where it was built for as long as dialogs may open.
        DialogBase::setTestAnswerer([this, answer](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                texts << box->text();
                return answer;
            }
            // The cast makes both returns int; with an enumerator here the lambda's return type
            // could not be deduced.
            return int(QDialog::Rejected);
        });
    }
    // Clears the answerer altogether and does not bring back an earlier one. Two objects must
    // therefore not overlap: the end of the first would also take away the answers of the second.
    ~BoxAnswers() { DialogBase::setTestAnswerer({}); }
    QStringList texts;
};

// Follows the order of items(), so comparing the result checks the order of the tiles as well as
// which ones are there.
QStringList keys(const MoveableIconView &view)
{
    QStringList result;
    for (const MoveableIconItem *item : view.items())
        result << item->key();
    return result;
}

// Adds tiles with the keys "0" to "4". Index -1 puts each one at the end, so in a view that was
// empty key and index agree until something is moved or removed.
void fillFive(MoveableIconView &view)
{
    for (int i = 0; i < 5; ++i) {
        auto *item = new MoveableIconItem;
        item->setKey(QString::number(i));
        view.addItem(item, -1, true);
    }
}

QPoint centreOf(QWidget *widget)
{
    return widget->geometry().center();
}

// Takes the second argument of each recorded signal, in the order of emission. {3, 6} thus means
// two requests, 3 before 6, and an empty list means none.
QList<int> refreshKinds(const QSignalSpy &spy)
{
    QList<int> kinds;
    for (const QList<QVariant> &call : spy)
        kinds << call.at(1).toInt();
    return kinds;
}

} // namespace

// The reorderable icon view, the social bar manager and its entry dialog, the group-box style.
class TestSocialManager : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these three by name: the first runs once before the tests, the other two
    // around each test function and, where there is a data table, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void iconViewGeometry();
    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which then runs once per row.
    void iconViewDrop_data();
    void iconViewDrop();
    void iconViewRemoval();

    void managerOpensWithDefaultEntries();
    void managerOffersNoClosedNetwork_data();
    void managerOffersNoClosedNetwork();
    void managerSaveRequestsRegeneration_data();
    void managerSaveRequestsRegeneration();
    void managerLeftWithoutSavingKeepsProject();
    void managerFailedSaveSaysSo();
    void managerAddMenuAndEntryDialog();
    void managerLook();

    void groupBoxBindingAndStyle();

private:
    // Asked for on each call, so that no test carries the pointer across an openProject().
    SocialSettings *social() const { return Project::instance()->socialSettings(); }
    QString storedProject() const;

    // Removes its folder when the test object is destroyed, so the project lasts for the whole
    // run.
    QTemporaryDir mScratch;
    // Ends with a slash, since file names are appended to it directly.
    QString mFolder;
};

void TestSocialManager::initTestCase()
{
    // Sends the standard locations to test folders, so it comes before the code that may ask for
    // them; the user's own settings stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    CoreApplicationUtils::setApplicationName(QStringLiteral("tst_sitelune_socialmanager"));
    QVERIFY(mScratch.isValid());
    mFolder = mScratch.filePath(QStringLiteral("site/"));
    QVERIFY(QDir().mkpath(mFolder + QStringLiteral("elements/pages")));
    // A separate object only writes the file. The tests work on Project::instance(), which init()
    // loads from it.
    Project record;
    QVERIFY(record.saveNewProject(mFolder + Project::projectFileName()));
}

void TestSocialManager::init()
{
    // If this fails, Qt Test skips the test function itself but still runs cleanup().
    QVERIFY(Project::instance()->openProject(mFolder, false));
}

void TestSocialManager::cleanup()
{
    // Needed by tests that install their own function without a BoxAnswers, and after a check that
    // failed halfway.
    DialogBase::setTestAnswerer({});
    // Default settings copied over the used ones and saved: the next init() reads a project
    // without entries, e-mail or bar.
    SocialSettings fresh;
    social()->copyFrom(&fresh);
    QVERIFY(Project::instance()->saveProject());
}

// Reads the file rather than the open project, which shows what was really saved. A file that
// cannot be opened gives an empty string.
QString TestSocialManager::storedProject() const
{
    QFile file(mFolder + Project::projectFileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestSocialManager::iconViewGeometry()
{
    MoveableIconView view;
    view.setItemFixedSize(QSize(110, 110));
    view.resize(350, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    MoveableIconViewport *viewport = view.moveableViewport();
    // Three columns of 110 fit into 350 (a fourth would need 440), so the viewport is 330 wide and
    // the remaining 20 pixels leave it a margin on the left.
    QCOMPARE(viewport->width(), 330);
    QVERIFY(viewport->x() > 0);
    fillFive(view);
    // Index 2 is the last cell of the first row, x = 2 * 110. Index 3 wraps to the second row, and
    // five tiles need two rows, hence the minimum height of 220.
    QCOMPARE(view.itemAt(2)->pos(), QPoint(220, 0));
    QCOMPARE(view.itemAt(3)->pos(), QPoint(0, 110));
    QCOMPARE(viewport->minimumHeight(), 220);
    QCOMPARE(view.findItem(QStringLiteral("4")), view.itemAt(4));
    QVERIFY(!view.containsKey(QStringLiteral("5")));

    // The buttons sit at the two ends of the 31-pixel band.
    const MoveableIconItem *tile = view.itemAt(0);
    QCOMPARE(tile->rectContent(), QRect(10, 10, 90, 90));
    // The band covers the bottom of the content: the content ends at row 10 + 90 - 1 = 99, and the
    // band runs from 69 to 69 + 31 - 1 = 99.
    QCOMPARE(tile->rectInformation(), QRect(10, 69, 90, 31));
    // QRect::right() is left + width - 1, so the last content column is 99 and not 100. The check
    // asks for equal gaps at both ends.
    QCOMPARE(tile->rectEditButton().left() - 10, 99 - tile->rectTrashButton().right());
    QVERIFY(tile->rectTrashButton().height() <= 21);
}

void TestSocialManager::iconViewDrop_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("order");
    // With tile 0 out of the flow, tile 3 takes the third cell of the first row.
    QTest::newRow("on tile 3") << QPoint(275, 55) << "sl5" << QStringList{"1", "2", "0", "3", "4"};
    // The point lies in column 2 of the second row. The four tiles left in the flow reach only
    // column 0 there, so the dropped tile goes to the end.
    QTest::newRow("on empty space") << QPoint(275, 165) << "sl5" << QStringList{"1", "2", "3", "4", "0"};
    QTest::newRow("foreign data") << QPoint(275, 55) << "text/plain" << QStringList{"0", "1", "2", "3", "4"};
}

// Plays a drag without the mouse: the tile is marked as dragged by hand and the enter, move and
// drop events are sent straight to the viewport.
void TestSocialManager::iconViewDrop()
{
    QFETCH(QPoint, pos);
    QFETCH(QString, format);
    QFETCH(QStringList, order);
    MoveableIconView view;
    view.setItemFixedSize(QSize(110, 110));
    view.resize(350, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    fillFive(view);
    MoveableIconViewport *viewport = view.moveableViewport();
    QSignalSpy modified(&view, &MoveableIconView::modified);
    view.itemAt(0)->setDragged(true);
    // The flag alone does not move the others; this lays them out again without tile 0, which puts
    // tile 3 under the point (275, 55) before the events arrive.
    viewport->updateLayoutMoveableItems();

    QMimeData data;
    // The payload is the same in each row, so only the name of the format decides whether the drop
    // is taken.
    data.setData(format, QByteArray());
    QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    // True only for the row "on tile 3". The drop index still counts the dragged tile: in 0, 1, 2,
    // 3, 4 index 3 is tile 3, and putting 0 before it gives 1, 2, 0, 3, 4.
    if (order.first() == QLatin1String("1") && order.at(2) == QLatin1String("0")) {
        // The gap opens before tile 3, which moves to the next row.
        QCOMPARE(viewport->dropIndex(), 3);
        QCOMPARE(view.itemAt(3)->pos(), QPoint(0, 110));
    }
    if (format != QLatin1String("sl5"))
        QCOMPARE(viewport->dropIndex(), -1);
    QDropEvent drop(pos, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    // The test began the drag by hand and ends it by hand too; no dragged tile may be left, even
    // after refused data.
    viewport->clearDrag();
    QCOMPARE(keys(view), order);
    QCOMPARE(modified.count(), format == QLatin1String("sl5") ? 1 : 0);
    QCOMPARE(viewport->draggedItems().size(), 0);
}

void TestSocialManager::iconViewRemoval()
{
    // No tile size is set here; the later check at (110, 0) relies on this class giving its tiles
    // a width of 110 itself.
    ListViewSocial view;
    view.resize(350, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    fillFive(view);
    MoveableIconItem *tile = view.itemAt(1);
    // In the tile's own coordinates, as mouseClick() expects. The first click removes nothing, so
    // the point holds for the second.
    const QPoint trash = tile->rectTrashButton().center();
    {
        // The block ends this answerer before the next one is installed.
        BoxAnswers boxes(QMessageBox::No);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, trash);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Do you want to remove this element ?")});
        QCOMPARE(view.count(), 5);
    }
    {
        BoxAnswers boxes(QMessageBox::Yes);
        QSignalSpy modified(&view, &MoveableIconView::modified);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, trash);
        // The extra parentheses keep the commas in the braces from being read as further macro
        // arguments.
        QCOMPARE(keys(view), (QStringList{"0", "2", "3", "4"}));
        QCOMPARE(modified.count(), 1);
        // Tile "2" has closed the gap and sits in the second cell.
        QCOMPARE(view.itemAt(1)->pos(), QPoint(110, 0));
    }
    {
        // The edit button asks for editing instead of selecting.
        QSignalSpy edit(&view, &MoveableIconView::requestEditMoveableItem);
        MoveableIconItem *first = view.itemAt(0);
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rectEditButton().center());
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.first().first().toString(), QStringLiteral("0"));
        QVERIFY(!first->isSelected());
    }
    // With Yes as the answer, a refusal can only come from the unknown key. The call must return
    // false, log a programming error and leave the four tiles alone.
    BoxAnswers yes(QMessageBox::Yes);
    LogCapture log;
    QVERIFY(!view.moveableViewport()->removeItem(QStringLiteral("none")));
    QVERIFY(log.contains(QStringLiteral("can t remove MoveableIconViewport none"), LogProgrammingError));
    QCOMPARE(view.count(), 4);
}

void TestSocialManager::managerOpensWithDefaultEntries()
{
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    QCOMPARE(keys(*widget->listView()), (QStringList{"facebook", "twitter", "mail"}));
    QCOMPARE(widget->listView()->itemAt(2)->toolTip(), QStringLiteral("Email"));
    QCOMPARE(widget->listView()->itemAt(0)->iconSource(), QStringLiteral(":/SocialNetwork/Manager/facebook.png"));
    // Only a save brings them into the project.
    QVERIFY(social()->components().list().isEmpty());
    QVERIFY(widget->save());
    // Reading the project again makes the checks below look at what reached the disk, not at what
    // the widget left in memory.
    QVERIFY(Project::instance()->openProject(mFolder, false));
    const QList<SocialBaseData *> stored = social()->components().list();
    QCOMPARE(stored.size(), 3);
    // The third entry is the one with the key "mail", stored as type 9; its link is the preset
    // that networkInfo() gives for that type.
    QCOMPARE(qobject_cast<SocialGenericData *>(stored.at(2))->type(), 9);
    QCOMPARE(qobject_cast<SocialGenericData *>(stored.at(2))->link(), SocialBaseData::networkInfo(9, 3));
}

void TestSocialManager::managerOffersNoClosedNetwork_data()
{
    // The columns are the types put into the project before the frame opens, the menu texts in
    // order, and the keys found after saving.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("kept");
    // Leaves out Instagram, because both rows that use this list already store it as type 3. In
    // the first row the three default entries are missing from the menu for the same reason.
    const QStringList others{"Facebook", "Twitter", "Youtube", "Pinterest", "Snapchat", "Linkedin", "Email",
                             "Flickr", "Wikipedia", "Viadeo", "Vimeo"};
    QTest::newRow("new bar") << QList<int>()
                             << QStringList{"Instagram", "Youtube", "Pinterest", "Snapchat", "Linkedin", "Flickr",
                                            "Wikipedia", "Viadeo", "Vimeo"}
                             << QStringList{"facebook", "twitter", "mail"};
    QTest::newRow("bar without Google Plus") << QList<int>{3} << others << QStringList{"instagram"};
    QTest::newRow("bar that holds Google Plus") << QList<int>{4, 3} << others << QStringList{"google_plus", "instagram"};
}

// Google Plus has closed: the add menu never offers it, and a bar that holds it keeps it.
void TestSocialManager::managerOffersNoClosedNetwork()
{
    QFETCH(QList<int>, stored);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, kept);
    // Has to happen before the frame is built, since opening on an empty bar brings in the default
    // entries.
    for (const int code : stored) {
        auto *entry = new SocialGenericData;
        entry->setType(code);
        social()->components().append(entry);
    }
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    QStringList shown;
    // The menu runs its own loop: read and closed once it pops up.
    std::function<void()> readMenu = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            // The popup may not be there yet, so the function tries again every 10 ms. It refers
            // to itself and to locals by reference, which works because clickMenuSocial() has not
            // returned by then.
            QTimer::singleShot(10, &frame, readMenu);
            return;
        }
        for (const QAction *action : menu->actions())
            shown << action->text();
        // Ends the menu's loop with no action chosen, so nothing is added to the bar.
        menu->close();
    };
    // Scheduled before the click, because clickMenuSocial() blocks until the menu is closed; the
    // timer fires inside the menu's own loop.
    QTimer::singleShot(0, &frame, readMenu);
    widget->clickMenuSocial();
    QCOMPARE(shown, offered);

    QVERIFY(widget->save());
    QVERIFY(Project::instance()->openProject(mFolder, false));
    QStringList saved;
    for (const SocialBaseData *entry : social()->components().list())
        saved << SocialBaseData::networkInfo(qobject_cast<const SocialGenericData *>(entry)->type(), SocialBaseData::NetworkKey);
    QCOMPARE(saved, kept);
}

void TestSocialManager::managerSaveRequestsRegeneration_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("e-mail alone") << "edit_email" << "site@example.test" << QList<int>{3};
    QTest::newRow("icon size alone") << "edit_icon_size" << "50" << QList<int>{6};
    QTest::newRow("default title") << "edit_default_title_email" << "Hello" << QList<int>{3, 6};
    // Types nothing: a save without changes must request no regeneration.
    QTest::newRow("nothing") << "" << "" << QList<int>{};
}

void TestSocialManager::managerSaveRequestsRegeneration()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QList<int>, kinds);
    // Entries stored, so that the opening adds none.
    auto *entry = new SocialGenericData;
    entry->setType(2);
    social()->components().append(entry);
    QVERIFY(Project::instance()->saveProject());

    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    // The class found under the name decides how the value is entered: text fields get key
    // strokes, a number field gets its slot called by name with the whole text at once.
    // invokeMethod() returns false if there is no such slot, hence the check.
    if (auto *edit = widget->findChild<LineEditSLRC *>(field)) {
        QTest::keyClicks(edit, text);
    } else if (auto *number = widget->findChild<NumberLineEdit *>(field)) {
        QVERIFY(QMetaObject::invokeMethod(number, "onLineEditChanged", Q_ARG(QString, text)));
    }
    // Created just before the save, so it counts only what the save itself requests.
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    QVERIFY(frame.modifierManager()->internalSave());
    QCOMPARE(refreshKinds(requests), kinds);
    if (field == QLatin1String("edit_icon_size"))
        QCOMPARE(social()->barIconSize(), 50);
    if (field == QLatin1String("edit_email"))
        QVERIFY(storedProject().contains(text));
}

void TestSocialManager::managerLeftWithoutSavingKeepsProject()
{
    // The text of the settings serves as a snapshot, so a value written too early shows up even in
    // a field that is not checked by name below.
    const QString before = social()->toString();
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    QTest::keyClicks(widget->findChild<LineEditSLRC *>(QStringLiteral("edit_email")), QStringLiteral("a@b.test"));
    widget->findChild<GroupBox *>(QStringLiteral("gb_social_bar"))->setChecked(true);
    QVERIFY(frame.modifierManager()->isModified());
    // Must exist before reject(), which asks about the unsaved changes; No discards them.
    BoxAnswers boxes(QMessageBox::No);
    frame.reject();
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(social()->toString(), before);
    QVERIFY(social()->email().isEmpty());
    QVERIFY(!social()->barOnAllSite());
    QVERIFY(!storedProject().contains(QStringLiteral("a@b.test")));
}

// A project file that cannot be written: the user is told which and why, the frame stays
// modified and the open project stays as it was, so that a save from another frame stores none
// of it; the frame's next save stores it with its regeneration.
void TestSocialManager::managerFailedSaveSaysSo()
{
    const QString file = mFolder + Project::projectFileName();
    const QString before = social()->toString();
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    auto *email = widget->findChild<LineEditSLRC *>(QStringLiteral("edit_email"));
    QTest::keyClicks(email, QStringLiteral("a@b.test"));
    // Later searches use what the field really holds after typing, and the check that follows
    // matters because every text contains an empty one.
    const QString typed = email->text();
    QVERIFY(!typed.isEmpty());
    // The e-mail alone requests only 3; with the bar switched on as well, the save that succeeds
    // must request 3 and then 6.
    widget->findChild<GroupBox *>(QStringLiteral("gb_social_bar"))->setChecked(true);
    QSignalSpy requests(GlobalWebSiteRefresher::instance(), &GlobalWebSiteRefresher::projectElementsRefreshRequested);
    {
        // The file is read-only within this block alone, so the saves after it can succeed. Some
        // accounts may write to such a file all the same, and then the failure could not be
        // provoked, hence the check of holds().
        ReadOnlyFile readOnly(file);
        QVERIFY2(readOnly.holds(), "the project file could not be made read-only");
        BoxAnswers boxes(QMessageBox::Ok);
        QVERIFY(!frame.modifierManager()->internalSave());
        QCOMPARE(boxes.texts.size(), 1);
        const QString told = boxes.texts.first();
        // Only the beginning and the path are compared, the path in the platform's own notation;
        // the reason that follows may differ between systems.
        QVERIFY2(told.startsWith(QLatin1String("The social bar could not be saved.\nThe file "))
                     && told.contains(QDir::toNativeSeparators(file)),
                 qPrintable(told));
    }
    QVERIFY(frame.modifierManager()->isModified());
    QVERIFY(requests.isEmpty());
    QCOMPARE(social()->toString(), before);

    // Stands for a save from another frame: it writes the open project, in which the typed address
    // must not appear.
    QVERIFY(Project::instance()->saveProject());
    QVERIFY(!storedProject().contains(typed));

    QVERIFY(frame.modifierManager()->internalSave());
    QCOMPARE(refreshKinds(requests), (QList<int>{3, 6}));
    QVERIFY(storedProject().contains(typed));
    QVERIFY(social()->barOnAllSite());
}

void TestSocialManager::managerAddMenuAndEntryDialog()
{
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    WidgetSocialManager *widget = frame.socialWidget();
    ListViewSocial *list = widget->listView();

    // The entry dialog: OK writes the link and the custom icon into the tile.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *edit = qobject_cast<EditGenericSocialDialog *>(&dialog);
        if (!edit)
            return int(QDialog::Rejected);
        // Contains a quote and an angle bracket, characters reserved in markup; the link must
        // still read the same after the save.
        edit->linkEdit()->setValue(QStringLiteral("https://x.test/\"<"));
        EntityRefImage ref;
        ref.setKey(QStringLiteral("sl_images/icon.png"));
        // Emitting the picker's signal takes the place of choosing an image by hand.
        emit edit->imagePicker()->modified(ref);
        // Clicking the real button runs the dialog's own handling of OK; the value returned
        // afterwards is the result that the answerer reports.
        edit->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return int(QDialog::Accepted);
    });
    QSignalSpy modified(widget->controlSynchronizer(), &ControlSynchronizer::modified);
    // The name has a capital letter while the tile's key is "twitter", so the lookup has to ignore
    // case.
    widget->editComponentgeneric(QStringLiteral("Twitter"));
    QCOMPARE(modified.count(), 1);
    MoveableIconItem *twitter = list->findItem(QStringLiteral("twitter"));
    // The reference holds a key relative to the resources folder, while the tile shows the full
    // path. The project keeps the relative key, as checked at the end.
    QCOMPARE(twitter->iconSource(), Project::instance()->path(Project::ResourcesFolder) + QStringLiteral("sl_images/icon.png"));

    // Cancel leaves the tile as it was.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        if (auto *edit = qobject_cast<EditGenericSocialDialog *>(&dialog))
            edit->linkEdit()->setValue(QStringLiteral("changed"));
        return int(QDialog::Rejected);
    });
    widget->editComponentgeneric(QStringLiteral("twitter"));
    // Still 1 from the first edit: the cancelled dialog reported no change.
    QCOMPARE(modified.count(), 1);
    QVERIFY(widget->save());
    auto *stored = qobject_cast<SocialGenericData *>(social()->findByKey(QStringLiteral("twitter")));
    QVERIFY(stored);
    QCOMPARE(stored->link(), QStringLiteral("https://x.test/\"<"));
    QCOMPARE(stored->image()->key(), QStringLiteral("sl_images/icon.png"));
}

void TestSocialManager::managerLook()
{
    FrameSocialManager frame(nullptr, QStringLiteral("Social"));
    frame.socialWidget()->findChild<GroupBox *>(QStringLiteral("gb_social_bar"))->setChecked(true);
    frame.resize(1000, 900);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTest::qWait(300);
    // Puts the mouse over the second tile, so that the picture shows it hovered; the short wait
    // lets it repaint.
    QTest::mouseMove(frame.socialWidget()->listView()->itemAt(1), QPoint(50, 50));
    QTest::qWait(50);
    // The picture is written only when this variable is set; the size checks run in either case.
    const QString out = qEnvironmentVariable("SL_GRAB_DIR");
    if (!out.isEmpty())
        frame.grab().save(out + QStringLiteral("/social_manager.png"));
    ListViewSocial *list = frame.socialWidget()->listView();
    QVERIFY(list->height() >= 230);
    // Three tiles in one row, none clipped.
    QCOMPARE(list->itemAt(2)->pos(), QPoint(220, 0));
    // 440 is room for four tiles of 110, one more than the default bar holds.
    QVERIFY(list->moveableViewport()->width() >= 440);
}

void TestSocialManager::groupBoxBindingAndStyle()
{
    QWidget widget;
    auto *outer = new GroupBox(&widget);
    outer->setCheckable(true);
    auto *inner = new QGroupBox(outer);
    auto *label = new QLabel(QStringLiteral("x"), inner);
    bool value = true;
    QSignalSpy modified(outer, &GroupBox::modified);
    // Binding loads the value into the box without reporting a change. From then on the box writes
    // through the pointer, so the bool has to outlive its use.
    outer->bindValue(&value);
    QVERIFY(outer->isChecked());
    QCOMPARE(modified.count(), 0);
    outer->setChecked(false);
    QVERIFY(!value);
    QCOMPARE(modified.count(), 1);
    // With the second argument true the bound value still follows, but modified is not emitted:
    // the count stays at 1.
    outer->setChecked(true, true);
    QVERIFY(value);
    QCOMPARE(modified.count(), 1);

    styleGroupBoxes(&widget);
    QVERIFY(outer->objectName().startsWith(QLatin1String("custom_name")));
    // The generated name serves as the selector of the style sheet, which keeps the rule on this
    // box and away from the group box nested in it.
    QVERIFY(outer->styleSheet().startsWith(QStringLiteral("QGroupBox#") + outer->objectName() + QLatin1Char(' ')));
    QVERIFY(inner->objectName().isEmpty());
    QVERIFY(inner->styleSheet().isEmpty());
    // Qt passes a parent's font on to its children, so the nested box needs its own 14 pixels to
    // escape the 20 of the outer one; the label inside must end up with 14 too.
    QCOMPARE(inner->font().pixelSize(), 14);
    QCOMPARE(label->font().pixelSize(), 14);
    QCOMPARE(outer->font().pixelSize(), 20);
}

// Creates the QApplication that widgets need before it runs the tests. The include below is
// required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestSocialManager)
#include "tst_socialmanager.moc"
