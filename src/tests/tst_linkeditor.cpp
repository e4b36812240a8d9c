/*
 * Drives the link editor as a user would and checks what ends up in the EntityLink it edits: its
 * type, its target, its options and the signals told on the way. init() gives each test a fresh
 * project in a temporary folder, holding two pages that include each other, and cleanup() takes it
 * down again. A test usually hands a link to a LinkWidget, acts on the child widgets, then reads
 * the link back. Dialogs are answered by a callback given to DialogBase::setTestAnswerer(), which
 * must be installed before the click that opens the dialog and whose return value is the dialog's
 * result.
 */
#include "RefsProbe.h"
#include "src/common/BasicControls/CheckBox.h"
#include "src/common/BasicControls/ComboBox.h"
#include "src/common/BasicControls/LineEditSLRC.h"
#include "src/commonControlsSL/Link/AdvancedLinkDialog.h"
#include "src/commonControlsSL/Link/ChgtLangWidget.h"
#include "src/commonControlsSL/Link/FileWidget.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/commonControlsSL/Link/MailWidget.h"
#include "src/commonControlsSL/Link/PageDialog.h"
#include "src/commonControlsSL/Link/PageWidget.h"
#include "src/commonControlsSL/Link/SecondaryLinkWidget.h"
#include "src/commonControlsSL/Link/WWW_Widget.h"
#include "src/Components/Anchor/AnchorProperties.h"
#include "src/Components/Anchor/DataCompAnchor.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Entities/EntityPageInclusion.h"
#include "src/Core/Entities/EntityRefFile.h"
#include "src/Core/Entities/EntityRefLang.h"
#include "src/Core/Entities/EntityRefPage.h"
#include "src/Core/Entities/EntityUrl_www.h"
#include "src/Core/Languages/LangLinkDialog.h"
#include "src/Core/Languages/LanguageTableWidget.h"
#include "src/Core/Project/Project.h"
#include "src/Core/Project/ProjectLocalizationProperties.h"
#include "src/common/VirtualTreeView/VirtualStandardItem.h"
#include "src/FramePageEditor/PagePanel/PageTreeView.h"
#include "src/common/VirtualTreeView/VirtualTreeViewModel.h"
#include "src/FramePageEditor/Inspector/LinkActionJs.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

MOBJECT_REGISTER(DataCompRefsProbe)

namespace {

// Page keys are relative to the project's elements folder, so init() has to create the "pages" and
// "sub_pages" folders there before these pages can be saved.
const QString PageA = QStringLiteral("pages/a.xml");
const QString SubPageB = QStringLiteral("sub_pages/b.xml");

// A page of one probe component whose anchor is active and that includes another page.
// The component's "unid_comp", empty when the page could not be written.
QString writeAnchoredPage(Project *project, const QString &key, const QString &anchor, const QString &included)
{
    Page page;
    DataCompRefsProbe *probe = addProbe(&page);
    probe->anchor()->setActive(true);
    probe->anchor()->setName(anchor);
    addRef<EntityPageInclusion>(probe, included);
    // QVERIFY expands to a plain return and cannot be used in a function that returns a value. A
    // failed save is therefore reported as an empty id, which init() checks.
    if (!page.save(project->keyPath(Project::ElementsFolder, key)))
        return QString();
    return probe->unidComp();
}

// The kinds as text, in list order, so that one QCOMPARE covers both which kinds are offered and
// the order they come in.
QStringList kindsOf(const LinkWidget &widget)
{
    QStringList kinds;
    for (int i = 0; i < widget.kindCombo()->count(); ++i)
        kinds << QString::number(widget.kindCombo()->itemData(i).toInt());
    return kinds;
}

// Picks a kind as the user would. QComboBox emits activated() only for a choice made by the user,
// not for setCurrentIndex(), so the signal is emitted by hand after the index is set.
void chooseKind(LinkWidget &widget, int kind)
{
    const int index = widget.kindCombo()->findData(kind);
    // A failure here marks the test as failed but returns from this helper only. The calling test
    // goes on with the list unchanged.
    QVERIFY(index >= 0);
    widget.kindCombo()->setCurrentIndex(index);
    emit widget.kindCombo()->activated(index);
}

// Same two steps as chooseKind(), on the anchor list. Entries are found by their data and not
// their text: the "unid_comp" of the anchored component, or a fixed word such as "top".
void chooseAnchor(PageWidget *page, const QString &anchor)
{
    const int index = page->anchorList()->findData(anchor);
    QVERIFY(index >= 0);
    page->anchorList()->setCurrentIndex(index);
    emit page->anchorList()->activated(index);
}

} // namespace

class TestLinkEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. initTestCase() runs once, init() and cleanup() run around
    // every test function and every data row, and a slot ending in _data supplies the rows of the
    // slot it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void kindsOffered_data();
    void kindsOffered();
    void pageLinkWithAnchorIsStored();
    void urlChosenWithoutTypingKeepsThePageTarget();
    void kindListShowsTheKindOfAChosenPage();
    void advancedOptionsSurviveLaterEdits();
    void advancedCancelKeepsTheLink();
    void anchorsOfMutuallyIncludedPages();
    void pageDialogRefusesTheForbiddenPage();
    void languageReferenceRoundTrip();
    void languageLinkInAMultilingualProject();
    void fileChooserStoresThePickedFile();
    void fileChooserCancelAndOtherTargets();
    void sameChoiceTellsNothing_data();
    void sameChoiceTellsNothing();
    void addressStatus_data();
    void addressStatus();

private:
    // Asks for the editor of the page kind and not for the current one, so it can be used
    // whichever kind the list shows.
    PageWidget *pageEditor(LinkWidget &widget) const
    {
        return qobject_cast<PageWidget *>(widget.secondaryWidget()->kindWidget(EntityLink::PageLink));
    }

    // Replaced by init() for every test. Destroying the object removes the folder with everything
    // in it.
    std::unique_ptr<QTemporaryDir> mScratch;
    // Component ids of the probes on PageA and SubPageB, set again by each init(). They are the
    // keys under which the anchors "Alpha" and "Beta" are found.
    QString mUnidA;
    QString mUnidB;
};

void TestLinkEditor::initTestCase()
{
    // Sends the standard locations for settings and data to test folders, so a run leaves the
    // user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
}

void TestLinkEditor::init()
{
    mScratch = std::make_unique<QTemporaryDir>();
    QVERIFY(mScratch->isValid());
    const QString folder = mScratch->path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/sub_pages")));
    // A separate object writes the project file. The shared instance, which the widgets under test
    // work with, then opens the folder like any existing project.
    Project record;
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    Project *project = Project::instance();
    QVERIFY(project->openProject(folder, false));
    // The project must be open by now, because the page paths are asked from it. PageA names
    // SubPageB before that file exists, which is fine since only the key is stored. The second
    // call closes the circle.
    mUnidA = writeAnchoredPage(project, PageA, QStringLiteral("Alpha"), SubPageB);
    mUnidB = writeAnchoredPage(project, SubPageB, QStringLiteral("Beta"), PageA);
    // The ids must differ because the anchors are looked up by them; two equal ids would merge
    // into one entry.
    QVERIFY(!mUnidA.isEmpty() && !mUnidB.isEmpty() && mUnidA != mUnidB);
}

void TestLinkEditor::cleanup()
{
    // Dropped first, since an answerer may hold references to local variables of the test that has
    // just ended. The project is then closed before its folder is deleted.
    DialogBase::setTestAnswerer({});
    Project::instance()->closeProject();
    mScratch.reset();
}

void TestLinkEditor::kindsOffered_data()
{
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QStringList>("offered");
    // An empty list of allowed kinds means no restriction. Kind 0 is offered in all three rows,
    // even where it is not listed, and kind 6, the language link, is missing here because the
    // project has one language.
    QTest::newRow("every kind") << QList<int>() << QStringList{"0", "3", "2", "1", "5", "4"};
    QTest::newRow("page and url") << QList<int>{3, 2} << QStringList{"0", "3", "2"};
    // Allowing a kind is not enough for the language link: 6 is filtered out and only 0 remains.
    QTest::newRow("language alone, one language") << QList<int>{6} << QStringList{"0"};
}

void TestLinkEditor::kindsOffered()
{
    QFETCH(QList<int>, allowed);
    QFETCH(QStringList, offered);
    // The expected rows hold only for a project with one language, so this is checked before the
    // widget fills its list.
    QVERIFY(!Project::instance()->isMultiLang());
    LinkWidget widget(nullptr, allowed);
    QCOMPARE(kindsOf(widget), offered);
}

void TestLinkEditor::pageLinkWithAnchorIsStored()
{
    // Declared before the widget, so it is destroyed after it. The widget works on this very
    // object through the pointer given to setLink().
    EntityLink link;
    LinkWidget widget(nullptr, {3, 2});
    widget.setLink(&link);
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    chooseKind(widget, EntityLink::PageLink);
    PageWidget *page = pageEditor(widget);
    // Set from code, with no page dialog. The key still has to be in the link's target once an
    // anchor has been chosen, as checked below.
    page->setPageKey(PageA);
    // The page's own anchor and the one of the sub page it includes.
    QVERIFY(page->anchorList()->findData(mUnidA) >= 0);
    QCOMPARE(page->anchorList()->itemText(page->anchorList()->findData(mUnidB)), QStringLiteral("Beta"));
    chooseAnchor(page, QStringLiteral("top"));
    // Three things were set, the kind, the page and the anchor, but only two signals are expected
    // in all.
    QCOMPARE(high.count(), 2);

    QCOMPARE(link.type(), int(EntityLink::PageLink));
    auto *target = qobject_cast<EntityRefPage *>(link.target());
    QVERIFY(target);
    QCOMPARE(target->key(), PageA);
    QCOMPARE(target->anchor(), QStringLiteral("top"));

    const QString xml = link.toString(QStringLiteral("link"));
    EntityLink loaded;
    QVERIFY(loaded.fromString(xml));
    QVERIFY(loaded.equals(&link));
    // Comparing the text as well as equals() would also show a difference that equals() does not
    // look at.
    QCOMPARE(loaded.toString(QStringLiteral("link")), xml);
    const QString file = mScratch->filePath(QStringLiteral("link.xml"));
    QVERIFY(link.save(file, QStringLiteral("link")));
    // Needs xmllint on the search path. QProcess::execute() returns -2 when the program cannot be
    // started, so a machine without it fails here too.
    QCOMPARE(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}), 0);
}

void TestLinkEditor::urlChosenWithoutTypingKeepsThePageTarget()
{
    EntityLink link;
    auto *stored = new EntityRefPage;
    stored->setKey(PageA);
    link.setTarget(stored);
    link.setType(EntityLink::PageLink);
    LinkWidget widget(nullptr, {3, 2});
    widget.setLink(&link);
    QCOMPARE(pageEditor(widget)->pageKey(), PageA);

    // Changing the kind alone sets the type and leaves the target. Until something is typed, the
    // link is of the URL kind while its target is still an EntityRefPage with the old key.
    chooseKind(widget, EntityLink::UrlLink);
    QCOMPARE(link.type(), int(EntityLink::UrlLink));
    auto *target = qobject_cast<EntityRefPage *>(link.target());
    QVERIFY(target);
    QCOMPARE(target->key(), PageA);

    // Typing then writes the URL editor's target.
    QTest::keyClicks(widget.urlEdit(), QStringLiteral("https://example.org/"));
    // The target is fetched again because typing has put another object in place of the page
    // reference; the pointer read above must not be used from here on.
    QVERIFY(qobject_cast<EntityUrl_www *>(link.target()));
    QCOMPARE(link.target()->key(), QStringLiteral("https://example.org/"));
}

void TestLinkEditor::kindListShowsTheKindOfAChosenPage()
{
    // A new menu entry: no link yet, and the page and URL kinds offered with the page editor shown.
    EntityLink link;
    LinkWidget widget(nullptr, {3, 2});
    widget.setLink(&link);
    QCOMPARE(widget.kindCombo()->currentData().toInt(), int(EntityLink::NoAction));
    QCOMPARE(widget.secondaryWidget()->currentKindWidget(), pageEditor(widget));

    // The casts to int give every return the same type, which a lambda without a declared return
    // type needs. A wrong dialog or an unlisted page is answered with Rejected, so the checks
    // after the click fail and no null item is used.
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *pages = qobject_cast<PageDialog *>(&dialog);
        QStandardItem *item = pages ? pages->pagePanel()->treeView()->treeModel()->itemFromKey(PageA) : nullptr;
        if (!item)
            return int(QDialog::Rejected);
        // A double click on a page accepts the dialog, so result() is already the value to hand
        // back.
        pages->onDoubleClicked(static_cast<VirtualStandardItem *>(item));
        return pages->result();
    });
    pageEditor(widget)->pageButton()->click();
    // No kind was chosen by hand: picking the page moves the link from NoAction to PageLink, and
    // the list has to follow.
    QCOMPARE(link.type(), int(EntityLink::PageLink));
    QCOMPARE(link.target()->key(), PageA);
    QCOMPARE(widget.kindCombo()->currentData().toInt(), int(EntityLink::PageLink));
    QCOMPARE(widget.kindCombo()->currentText(), QStringLiteral("Go to a page of the website"));

    // Choosing the kind in the list still sets the link's kind.
    chooseKind(widget, EntityLink::NoAction);
    QCOMPARE(link.type(), int(EntityLink::NoAction));
    QCOMPARE(widget.kindCombo()->currentData().toInt(), int(EntityLink::NoAction));
}

void TestLinkEditor::advancedOptionsSurviveLaterEdits()
{
    EntityLink link;
    auto *stored = new EntityRefPage;
    stored->setKey(PageA);
    link.setTarget(stored);
    link.setType(EntityLink::PageLink);
    LinkWidget widget(nullptr, {3, 2});
    widget.setLink(&link);
    QCOMPARE(widget.advancedButton()->toolTip(), QStringLiteral("Set JS action"));

    DialogBase::setTestAnswerer([](QDialog &dialog) {
        // The fields are found by type alone, so this relies on the first line edit being the
        // script and the first check box being the no-follow option.
        auto *script = dialog.findChild<LineEditSLRC *>();
        auto *noFollow = dialog.findChild<QCheckBox *>();
        if (!script || !noFollow)
            return int(QDialog::Rejected);
        // The surrounding spaces are typed on purpose. With the quote dropped as well, the text
        // entered comes out as "alert(1)" in the link.
        QTest::keyClicks(script, QStringLiteral("  alert(1) "));
        // A double quote cannot be typed.
        QTest::keyClicks(script, QStringLiteral("\""));
        noFollow->click();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    widget.advancedButton()->click();
    // The script and the no-follow option both changed, yet leaving the dialog with OK tells it
    // once.
    QCOMPARE(high.count(), 1);
    QCOMPARE(link.jsAction()->script(), QStringLiteral("alert(1)"));
    QVERIFY(link.noFollow());
    QCOMPARE(widget.advancedButton()->toolTip(), QStringLiteral("* Change JS action"));

    // Another page chosen in the page dialog: a page, not a folder, double-clicked.
    const QString pageC = QStringLiteral("pages/c.xml");
    // Saved before the dialog is opened, so that its tree has an entry for this key.
    QVERIFY(Page().save(Project::instance()->keyPath(Project::ElementsFolder, pageC)));
    QStringList seen;
    DialogBase::setTestAnswerer([&seen, &pageC](QDialog &dialog) {
        auto *pages = qobject_cast<PageDialog *>(&dialog);
        if (!pages)
            return int(QDialog::Rejected);
        QStandardItem *item = pages->pagePanel()->treeView()->treeModel()->itemFromKey(pageC);
        // The folder is reached as the parent of the page item. A top-level item has no parent,
        // and the null is caught by the next test.
        auto *folder = item ? static_cast<VirtualStandardItem *>(item->parent()) : nullptr;
        if (!folder || !folder->isFolder())
            return int(QDialog::Rejected);
        pages->onDoubleClicked(folder);
        // Records the state between the two double clicks. The 0 is QDialog::Rejected, the result
        // of a dialog not yet accepted, so the expected text is "folder 0pages/a.xml".
        seen << QStringLiteral("folder ") + QString::number(pages->result()) + pages->selectedKey();
        pages->onDoubleClicked(static_cast<VirtualStandardItem *>(item));
        return pages->result();
    });
    pageEditor(widget)->pageButton()->click();
    // The folder did nothing: the dialog stayed open on the page it started with.
    QCOMPARE(seen, QStringList{QStringLiteral("folder 0") + PageA});
    QCOMPARE(link.target()->key(), pageC);
    // Script and no-follow belong to the link and not to its target, so a new page must not reset
    // them.
    QCOMPARE(link.jsAction()->script(), QStringLiteral("alert(1)"));
    QVERIFY(link.noFollow());
}

void TestLinkEditor::advancedCancelKeepsTheLink()
{
    EntityLink link;
    link.jsAction()->setScript(QStringLiteral("go('x')"));
    // The dialog receives pointers into the link itself. It must keep edits in its own fields
    // until OK, which is why the flag is still false right after the box is clicked.
    AdvancedLinkDialog dialog(nullptr, link.jsAction(), link.noFollowPointer());
    auto *script = dialog.findChild<LineEditSLRC *>();
    QVERIFY(script);
    QCOMPARE(script->text(), QStringLiteral("go('x')"));
    QTest::keyClicks(script, QStringLiteral(";stop()"));
    dialog.findChild<QCheckBox *>()->click();
    QVERIFY(!link.noFollow());
    dialog.reject();
    QCOMPARE(link.jsAction()->script(), QStringLiteral("go('x')"));
    QVERIFY(!link.noFollow());

    // From the link editor: the link is as it was and nothing is told.
    link.setNoFollow(true);
    LinkWidget widget(nullptr, {3, 2});
    widget.setLink(&link);
    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *noFollow = dialog.findChild<QCheckBox *>();
        if (!noFollow || !noFollow->isChecked())
            return int(QDialog::Accepted);
        noFollow->click();
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        return dialog.result();
    });
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    QSignalSpy modified(&widget, &LinkWidget::modified);
    widget.advancedButton()->click();
    QVERIFY(link.noFollow());
    QCOMPARE(link.jsAction()->script(), QStringLiteral("go('x')"));
    QCOMPARE(high.count(), 0);
    QCOMPARE(modified.count(), 0);
}

void TestLinkEditor::pageDialogRefusesTheForbiddenPage()
{
    // The sub page being edited cannot include itself.
    PageDialog dialog(nullptr, 2, SubPageB);
    QStandardItem *item = dialog.pagePanel()->treeView()->treeModel()->itemFromKey(SubPageB);
    QVERIFY(item);
    QStringList boxes;
    // Catches the message box opened by the click on Ok and keeps its text, then answers it so
    // that the test does not wait for a user.
    DialogBase::setTestAnswerer([&boxes](QDialog &box) {
        if (auto *message = qobject_cast<QMessageBox *>(&box))
            boxes << message->text();
        return int(QMessageBox::Ok);
    });
    QPushButton *ok = dialog.buttonBox()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    dialog.onSelectionChanged(static_cast<VirtualStandardItem *>(item));
    // Ok is enabled even for the forbidden page, as the refusal comes only when the button is
    // pressed.
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(boxes, QStringList{QStringLiteral("You cant use this sub page !")});
    // Refusing leaves the dialog unaccepted, with the selection still in place, so the user can
    // pick another page.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.selectedKey(), SubPageB);

    // A folder keeps the page chosen before, with Ok disabled.
    dialog.onSelectionChanged(static_cast<VirtualStandardItem *>(item->parent()));
    QVERIFY(!ok->isEnabled());
    QCOMPARE(dialog.selectedKey(), SubPageB);
}

void TestLinkEditor::anchorsOfMutuallyIncludedPages()
{
    Page page;
    QVERIFY(page.openByKey(Project::instance(), PageA));
    const QMap<QString, QString> anchors = DataCompAnchor::anchorsOfComponents(Project::instance(), page.components());
    // PageA gives "Alpha" and leads to SubPageB, which gives "Beta" and leads back to PageA. The
    // walk has to stop there, with two entries and no endless recursion.
    QCOMPARE(anchors.size(), 2);
    QCOMPARE(anchors.value(mUnidA), QStringLiteral("Alpha"));
    QCOMPARE(anchors.value(mUnidB), QStringLiteral("Beta"));

    // A page that cannot be read adds nothing.
    DataCompRefsProbe broken;
    addRef<EntityPageInclusion>(&broken, QStringLiteral("pages/missing.xml"));
    QVERIFY(DataCompAnchor::anchorsOfComponents(Project::instance(), {&broken}).isEmpty());
}

void TestLinkEditor::languageReferenceRoundTrip()
{
    // Creates the class from its name alone. The caller owns the new object, hence the unique_ptr.
    std::unique_ptr<MObject> created(MObject::newInstance(QStringLiteral("EntityRefLang")));
    QVERIFY(qobject_cast<EntityRefLang *>(created.get()));
    EntityLink link;
    auto *lang = new EntityRefLang;
    lang->setLng(QStringLiteral("de"));
    link.setTarget(lang);
    link.setType(EntityLink::LangLink);
    // A language reference has an empty key, as the last check shows, so whether a link is empty
    // cannot be judged by its target's key alone.
    QVERIFY(!link.isEmpty());
    EntityLink loaded;
    QVERIFY(loaded.fromString(link.toString(QStringLiteral("link"))));
    auto *target = qobject_cast<EntityRefLang *>(loaded.target());
    QVERIFY(target);
    QCOMPARE(target->lng(), QStringLiteral("de"));
    QVERIFY(target->key().isEmpty());
}

void TestLinkEditor::languageLinkInAMultilingualProject()
{
    ProjectLocalizationProperties *languages = Project::instance()->localizationProperties();
    // The languages are set up before the widget is built, because the kinds on offer are read
    // straight after construction. The next init() opens a new project, so other tests keep a
    // single language.
    languages->reset();
    languages->addLang(QStringLiteral("fr"), QStringLiteral("fr"));
    languages->addLang(QStringLiteral("de"), QStringLiteral("de"));
    languages->setMultiLangEnabled(true);
    EntityLink link;
    LinkWidget widget(nullptr, {});
    QVERIFY(kindsOf(widget).contains(QStringLiteral("6")));
    widget.setLink(&link);
    chooseKind(widget, EntityLink::LangLink);
    auto *lang = qobject_cast<ChgtLangWidget *>(widget.secondaryWidget()->currentKindWidget());
    QVERIFY(lang);
    QCOMPARE(lang->langButton()->text(), QStringLiteral("Choose a lang..."));

    DialogBase::setTestAnswerer([](QDialog &dialog) {
        auto *chooser = qobject_cast<LangLinkDialog *>(&dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->table()->selectLang(QStringLiteral("de"));
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    // Created after the kind was chosen, so the one signal counted belongs to the language picked
    // in the dialog.
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    lang->langButton()->click();
    QCOMPARE(high.count(), 1);
    QCOMPARE(link.type(), int(EntityLink::LangLink));
    auto *target = qobject_cast<EntityRefLang *>(link.target());
    QVERIFY(target);
    QCOMPARE(target->lng(), QStringLiteral("de"));
}

void TestLinkEditor::fileChooserStoresThePickedFile()
{
    const QString key = QStringLiteral("sl_files/notice.pdf");
    // The key's "sl_files/" prefix stands for the project's files folder: "sl_files/notice.pdf" is
    // notice.pdf in that folder. The file has to be there for the picker to select it.
    QVERIFY(TestSupport::writeFile(Project::instance()->path(Project::FilesFolder) + QStringLiteral("notice.pdf"),
                                   QByteArray("%PDF-1.4\n")));
    EntityLink link;
    LinkWidget widget(nullptr, {});
    widget.setLink(&link);
    chooseKind(widget, EntityLink::FileLink);
    auto *file = qobject_cast<FileWidget *>(widget.secondaryWidget()->currentKindWidget());
    QVERIFY(file);
    QCOMPARE(file->chooseButton()->text(), QStringLiteral("Choose a file..."));
    // The window is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether this box itself was hidden.
    QVERIFY(file->optionsBox()->isHidden());

    // A value that is neither empty nor a key, so an answerer that never ran is not mistaken for a
    // picker that opened without a file.
    QString startKey = QStringLiteral("unset");
    // Stays installed for both openings of the picker. startKey is read before the file is
    // selected, so it holds what the picker itself started with.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog);
        if (!picker)
            return int(QDialog::Rejected);
        // The picker shows its start file once its events have run.
        QCoreApplication::processEvents();
        startKey = picker->selectedFile();
        picker->explorer()->setCurrentItem(key);
        return int(QDialog::Accepted);
    });
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    file->chooseButton()->click();
    QVERIFY(startKey.isEmpty());
    QCOMPARE(high.count(), 1);
    QCOMPARE(file->fileKey(), key);
    QCOMPARE(file->chooseButton()->text(), QStringLiteral("Change file"));
    QVERIFY(!file->optionsBox()->isHidden());
    QCOMPARE(link.type(), int(EntityLink::FileLink));
    QCOMPARE(qobject_cast<EntityRefFile *>(link.target())->key(), key);
    QVERIFY(!link.target()->openInNewWindow());

    file->newWindowBox()->click();
    QVERIFY(qobject_cast<EntityRefFile *>(link.target())->openInNewWindow());
    // One signal for the file and one for the check box; the option reaches the link at once,
    // without another visit to the picker.
    QCOMPARE(high.count(), 2);

    // The picker opens on the chosen file the next time.
    file->chooseButton()->click();
    QCOMPARE(startKey, key);
}

void TestLinkEditor::sameChoiceTellsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("advanced");
    QTest::newRow("the page it links to") << int(EntityLink::PageLink) << false;
    QTest::newRow("the file it links to") << int(EntityLink::FileLink) << false;
    QTest::newRow("advanced options untouched") << int(EntityLink::PageLink) << true;
}

// A chooser of the link editor left with OK on what the link holds already: the link stays as it
// is and nothing is told, so the page is not marked.
void TestLinkEditor::sameChoiceTellsNothing()
{
    QFETCH(int, kind);
    QFETCH(bool, advanced);
    const QString fileKey = QStringLiteral("sl_files/notice.pdf");
    QVERIFY(TestSupport::writeFile(Project::instance()->path(Project::FilesFolder) + QStringLiteral("notice.pdf"),
                                   QByteArray("%PDF-1.4\n")));
    EntityLink link;
    // Both page rows take the else branch; the advanced row needs a page link only as something to
    // open the options on.
    if (kind == EntityLink::FileLink) {
        auto *file = new EntityRefFile;
        file->setKey(fileKey);
        link.setTarget(file);
    } else {
        auto *page = new EntityRefPage;
        page->setKey(PageA);
        link.setTarget(page);
    }
    link.setType(kind);
    link.jsAction()->setScript(QStringLiteral("go('x')"));
    LinkWidget widget(nullptr, {});
    widget.setLink(&link);
    // Taken after setLink(), so the comparison at the end covers only what the chooser does.
    const QString before = link.toString(QStringLiteral("link"));
    // One answerer serves all three rows: the page dialog and the file picker are recognised by
    // type, and what is left is the advanced options dialog, closed with OK and no edits.
    DialogBase::setTestAnswerer([&fileKey](QDialog &dialog) {
        if (auto *pages = qobject_cast<PageDialog *>(&dialog)) {
            QStandardItem *item = pages->pagePanel()->treeView()->treeModel()->itemFromKey(PageA);
            if (!item)
                return int(QDialog::Rejected);
            pages->onDoubleClicked(static_cast<VirtualStandardItem *>(item));
            return pages->result();
        }
        if (auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog)) {
            // The picker selects its start file through pending events. They must run first, or
            // they could replace the selection made on the next line.
            QCoreApplication::processEvents();
            picker->explorer()->setCurrentItem(fileKey);
            return picker->selectedFile() == fileKey ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    QSignalSpy modified(&widget, &LinkWidget::modified);
    QSignalSpy high(&widget, &LinkWidget::modifiedHightPriority);
    if (advanced)
        widget.advancedButton()->click();
    else if (kind == EntityLink::FileLink)
        qobject_cast<FileWidget *>(widget.secondaryWidget()->currentKindWidget())->chooseButton()->click();
    else
        pageEditor(widget)->pageButton()->click();
    QCOMPARE(modified.count(), 0);
    QCOMPARE(high.count(), 0);
    QCOMPARE(link.toString(QStringLiteral("link")), before);
}

void TestLinkEditor::fileChooserCancelAndOtherTargets()
{
    // Used on its own, without a LinkWidget around it, so loading and clearing are called
    // directly.
    FileWidget file;
    EntityLink link;
    auto *stored = new EntityRefFile;
    stored->setKey(QStringLiteral("sl_files/a.zip"));
    stored->setOpenInNewWindow(true);
    link.setTarget(stored);
    file.loadFromLink(&link);
    QCOMPARE(file.fileKey(), QStringLiteral("sl_files/a.zip"));
    QVERIFY(file.newWindowBox()->isChecked());

    DialogBase::setTestAnswerer([](QDialog &) { return int(QDialog::Rejected); });
    QSignalSpy modified(&file, &BaseLinkWidget::modified);
    file.chooseButton()->click();
    QCOMPARE(file.fileKey(), QStringLiteral("sl_files/a.zip"));

    // A page target leaves the editor as it was.
    EntityLink pageLink;
    auto *page = new EntityRefPage;
    page->setKey(PageA);
    pageLink.setTarget(page);
    file.loadFromLink(&pageLink);
    QCOMPARE(file.fileKey(), QStringLiteral("sl_files/a.zip"));

    file.clearEntry();
    QVERIFY(file.fileKey().isEmpty());
    QVERIFY(!file.newWindowBox()->isChecked());
    QVERIFY(file.optionsBox()->isHidden());
    // Covers everything since the spy was created: the cancelled picker, loading a link with
    // another target, and clearing. None of these is an edit by the user.
    QCOMPARE(modified.count(), 0);
}

void TestLinkEditor::addressStatus_data()
{
    QTest::addColumn<bool>("mail");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    // Spaces around the address do not make it invalid, but they stay in the link: the stored key
    // is compared with the typed text, spaces included.
    QTest::newRow("mail with spaces") << true << " contact@example.org " << "Valid email !";
    QTest::newRow("bad mail") << true << "contact@" << "Mail is not valid !";
    // The braces of the {{lang}} placeholder have to pass as part of a valid address.
    QTest::newRow("url") << false << "https://example.org/{{lang}}/" << "Valid Url !";
    QTest::newRow("url without scheme") << false << "www.example.org" << "Url is not valid !";
}

void TestLinkEditor::addressStatus()
{
    QFETCH(bool, mail);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    EntityLink link;
    LinkWidget widget(nullptr, {});
    widget.setLink(&link);
    chooseKind(widget, mail ? EntityLink::MailLink : EntityLink::UrlLink);
    BaseLinkWidget *editor = widget.secondaryWidget()->currentKindWidget();
    // The casts rely on the kind chosen above having made the matching editor current.
    LineEditSLRC *edit = mail ? qobject_cast<MailWidget *>(editor)->lineEdit() : qobject_cast<WWW_Widget *>(editor)->lineEdit();
    QLabel *label = mail ? qobject_cast<MailWidget *>(editor)->statusLabel() : qobject_cast<WWW_Widget *>(editor)->statusLabel();
    QTest::keyClicks(edit, typed);
    QCOMPARE(label->text(), status);
    // Stored as typed, valid or not.
    QCOMPARE(link.target()->key(), typed);
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLinkEditor)
#include "tst_linkeditor.moc"
