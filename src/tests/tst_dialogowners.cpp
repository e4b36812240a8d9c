/*
 * Tests seven kinds of owner against the dialogs they open, through one shared interface that
 * opens the dialog, changes something in it, and reports the owner's state and signal count. A
 * test builds a fresh owner, installs an answerer on DialogBase that acts while the dialog is
 * running, and then opens the dialog the owner's own way. One test has the dialog write its work
 * while still open and checks that the owner already holds it; the other presses OK on an
 * untouched dialog and expects no signal. The owners depend on the project, files and photos
 * prepared once in initTestCase, so that step must succeed first.
 */
#include "ComponentOnPage.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Form/FormAdvancedOptions.h"
#include "src/Components/Form/FormularyEditionDialog.h"
#include "src/Components/Form/FormularyEditionWidget.h"
#include "src/Components/Form/FormularyObject.h"
#include "src/Components/Form/InspectorCompContactForm.h"
#include "src/Components/Form/ItemCompContactForm.h"
#include "src/Components/HtmlCode/HtmlCode.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Menu/InspectorCompMenu.h"
#include "src/Components/Menu/ItemCompMenu.h"
#include "src/Components/Menu/MenuEditionDialog.h"
#include "src/Components/Menu/MenuEditionWidget.h"
#include "src/Components/Menu/MenuObject.h"
#include "src/Core/Entities/EntityLink.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/FrameCentralizedComponentExplorer/Common/DraggableItemFrameWork/ButtonDragItem.h"
#include "src/FrameGalleryManager/EntityRefGallery.h"
#include "src/FrameGalleryManager/GalleryEditionDialog.h"
#include "src/FrameGalleryManager/GalleryEditionWidget.h"
#include "src/FrameGalleryManager/GalleryObject.h"
#include "src/FrameGalleryManager/GalleryWidget.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/Inspector/HtmlEditionControl.h"
#include "src/FramePageEditor/Inspector/HtmlEditionDialog.h"
#include "src/FrameResourcesExplorer/ImagePickerButtonSL.h"
#include "src/FrameResourcesExplorer/ResourcesDialogExplorer.h"
#include "src/FrameResourcesExplorer/WidgetResourcesExplorer.h"
#include "src/common/BasicControls/ButtonSlrc.h"
#include "src/common/BasicControls/PlainTextEdit.h"
#include "src/commonControlsSL/Link/FileWidget.h"
#include "src/commonControlsSL/Link/LinkWidget.h"
#include "src/commonControlsSL/Link/SecondaryLinkWidget.h"
#include "testsupport/TestSupport.h"
#include "widgetry/Widgets/Button/Button.h"
#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString Lang = QStringLiteral("en");
// The file names at the end of these keys must match the files initTestCase writes, since the
// pickers start from one and choose the other.
const QString FirstFile = QStringLiteral("sl_files/first.pdf");
const QString OtherFile = QStringLiteral("sl_files/other.pdf");
const QString FirstImage = QStringLiteral("sl_images/first.png");
const QString OtherImage = QStringLiteral("sl_images/other.png");

// An owner and the dialog it opens: its own road to the dialog, a change made in the dialog,
// whether it holds that change, and how often it marked its page.
struct OwnerCase
{
    // The tests hold each case through a pointer to this base, so the destructor must be virtual
    // for the widgets and spies of the derived case to be destroyed.
    virtual ~OwnerCase() = default;
    // Must return only after the dialog's run has ended, because the tests read the answerer's
    // results right after this call.
    virtual void open() = 0;
    // False when the dialog is not the one the owner opens.
    virtual bool change(QDialog &dialog) = 0;
    // Reads the owner's own data, not the dialog's, and is called both while the dialog runs and
    // after it has closed.
    virtual bool holdsChange() const = 0;
    virtual int marks() const = 0;
};

using FormOnPage = ComponentOnPage<InspectorCompContactForm, ItemCompContactForm, DataCompContactForm>;
using MenuOnPage = ComponentOnPage<InspectorCompMenu, ItemCompMenu, DataCompMenu>;

// A button's link "Open a photo album", then "New gallery" with three photos.
struct NewAlbumOfALink : OwnerCase
{
    QStringList photos;
    GalleryWidget widget;
    // Members are built in the order they are declared, so the widget has to come before the spy
    // that connects to it.
    QSignalSpy modified{&widget, &GalleryWidget::modified};

    explicit NewAlbumOfALink(const QStringList &sources) : photos(sources) {}
    void open() override { widget.editButton()->click(); }
    bool change(QDialog &dialog) override
    {
        auto *edition = qobject_cast<GalleryEditionDialog *>(&dialog);
        if (!edition)
            return false;
        // The album counts as changed only when it ends up with as many images as there are photos
        // here, three with the list from initTestCase.
        edition->editionWidget()->addNewImageFromDisk(photos, -1);
        return true;
    }
    bool holdsChange() const override
    {
        EntityLink link;
        // The cast lets this const check call a non-const method; the widget itself is not a const
        // object, so the call is well defined.
        const_cast<GalleryWidget &>(widget).saveToLink(&link);
        auto *target = qobject_cast<EntityRefGallery *>(link.target());
        GalleryObject album;
        // The checks run from left to right: the link must point to a gallery, its key must be
        // filled and equal the widget's, and the album must load from the project under that key.
        // Only then is the image count compared, so a key without a stored album does not pass.
        return target && !target->key().isEmpty() && target->key() == widget.galleryKey()
            && album.load(target->key(), Project::instance()) && album.imageFileNames().size() == photos.size();
    }
    int marks() const override { return modified.count(); }
};

struct FormFields : OwnerCase
{
    FormOnPage page;
    // Counted when the case is built, before any dialog opens, and declared after the page because
    // it reads from it. If the form starts with two fields, holdsChange wants exactly three.
    const int fields = page.data->form()->items().size();

    void open() override { page.inspector->editFormButton()->click(); }
    bool change(QDialog &dialog) override
    {
        auto *edition = qobject_cast<FormularyEditionDialog *>(&dialog);
        if (!edition)
            return false;
        // The button is recognised by its visible text, so the context and source text here must
        // give the same translation as the one on the button. Without a match change() returns
        // false and the test fails on it.
        const QString kind = QCoreApplication::translate("FormularyEditionWidget", "CheckBox type");
        for (QWidget *widget : edition->formWidget()->addButtons()) {
            auto *button = qobject_cast<ButtonDragItem *>(widget);
            if (button && button->text() == kind) {
                button->click();
                return true;
            }
        }
        return false;
    }
    bool holdsChange() const override { return page.data->form()->items().size() == fields + 1; }
    int marks() const override { return page.modified.count(); }
};

struct FormOptions : OwnerCase
{
    FormOnPage page;
    // Remembering the starting value lets holdsChange look for a flipped option, whichever way the
    // option is set at first.
    const bool shown = page.data->advancedOptions()->displayPhpResultInBrowser();

    void open() override { page.inspector->editFormAdvancedOptions(); }
    bool change(QDialog &dialog) override
    {
        // The box is found by its object name, so renaming it in the dialog makes change() return
        // false.
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("cb_display_php_result_in_browser"));
        if (!box)
            return false;
        box->toggle();
        return true;
    }
    bool holdsChange() const override { return page.data->advancedOptions()->displayPhpResultInBrowser() != shown; }
    int marks() const override { return page.modified.count(); }
};

struct MenuEntries : OwnerCase
{
    MenuOnPage page;
    // The count before the dialog opens; one click on the add button must raise the stored menu by
    // exactly one entry.
    const int entries = page.data->menuData()->items().size();

    void open() override { page.inspector->editButton()->click(); }
    bool change(QDialog &dialog) override
    {
        auto *edition = qobject_cast<MenuEditionDialog *>(&dialog);
        if (!edition)
            return false;
        edition->menuWidget()->addButton()->click();
        return true;
    }
    bool holdsChange() const override { return page.data->menuData()->items().size() == entries + 1; }
    int marks() const override { return page.modified.count(); }
};

struct HtmlCodeWindow : OwnerCase
{
    HtmlCode code;
    HtmlEditionControl control;
    QSignalSpy modified{&control, &HtmlEditionControl::modified};

    HtmlCodeWindow()
    {
        code.setCode(QStringLiteral("<p>before</p>"));
        control.setHtmlCode(&code);
        // Drops signals raised by the setup above, so that marks() counts only what happens from
        // open() on.
        modified.clear();
    }
    void open() override { control.windowButton()->click(); }
    bool change(QDialog &dialog) override
    {
        auto *edition = qobject_cast<HtmlEditionDialog *>(&dialog);
        if (!edition)
            return false;
        edition->editor()->setPlainText(QStringLiteral("<p>kept</p>"));
        return true;
    }
    bool holdsChange() const override
    {
        // Both the stored code and the control's own editor must show the new text; updating just
        // one of them is not enough.
        return code.code() == QLatin1String("<p>kept</p>")
            && control.codeEdit()->toPlainText() == QLatin1String("<p>kept</p>");
    }
    int marks() const override { return modified.count(); }
};

// Chooses another resource in the project's picker.
bool chooseIn(QDialog &dialog, const QString &key)
{
    // The cast is also the check that the owner opened a resource picker and not some other
    // dialog.
    auto *picker = qobject_cast<ResourcesDialogExplorer *>(&dialog);
    if (!picker)
        return false;
    // The picker shows its start file once its events have run.
    QCoreApplication::processEvents();
    // Choosing has to wait for the events above, or the late display of the start file could
    // replace the choice.
    picker->explorer()->setCurrentItem(key);
    // Asks the picker what it now has selected, so a key it did not take is reported as a failed
    // change.
    return picker->selectedFile() == key;
}

struct LinkFilePicker : OwnerCase
{
    // Declared before the widget, which is given its address: members are destroyed in reverse
    // order, so the link outlives the widget.
    EntityLink link;
    LinkWidget widget{nullptr, {}};
    FileWidget *file = nullptr;
    QSignalSpy modified{&widget, &LinkWidget::modifiedHightPriority};

    LinkFilePicker()
    {
        widget.setLink(&link);
        const int index = widget.kindCombo()->findData(int(EntityLink::FileLink));
        widget.kindCombo()->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted by hand to act as a user picking the file kind.
        emit widget.kindCombo()->activated(index);
        // Must come after the switch of kind above, since it takes whichever widget is current;
        // the cast gives null if that is not the file widget.
        file = qobject_cast<FileWidget *>(widget.secondaryWidget()->currentKindWidget());
        EntityLink start;
        auto *target = new EntityRefFile;
        target->setKey(FirstFile);
        start.setTarget(target);
        if (file)
            file->loadFromLink(&start);
        // Choosing the kind and loading the start file are setup, so their signals must not count
        // as marks.
        modified.clear();
    }
    void open() override { file->chooseButton()->click(); }
    bool change(QDialog &dialog) override { return chooseIn(dialog, OtherFile); }
    bool holdsChange() const override { return file->fileKey() == OtherFile; }
    int marks() const override { return modified.count(); }
};

struct PicturePicker : OwnerCase
{
    ImagePickerButtonSL button;
    // The signal is overloaded, and qOverload selects the version carrying an image reference;
    // other versions are not counted.
    QSignalSpy modified{&button, qOverload<const EntityRefImage &>(&ImagePickerButtonSL::modified)};

    PicturePicker()
    {
        EntityRefImage start;
        start.setKey(FirstImage);
        // The spy is not cleared afterwards, so okUnchangedMarksNothing, which expects zero marks,
        // also relies on setImageRef not emitting this signal.
        button.setImageRef(start);
    }
    void open() override { button.click(); }
    bool change(QDialog &dialog) override { return chooseIn(dialog, OtherImage); }
    bool holdsChange() const override { return button.imageRef().key() == OtherImage; }
    int marks() const override { return modified.count(); }
};

} // namespace

// Qt Test calls initTestCase once before the tests, cleanup after each data row, and
// cleanupTestCase at the end. Each slot ending in _data supplies the rows for the test of the same
// name.
class TestDialogOwners : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void ownerHoldsWhatTheDialogKeepsWhileItIsOpen_data();
    void ownerHoldsWhatTheDialogKeepsWhileItIsOpen();
    void okUnchangedMarksNothing_data();
    void okUnchangedMarksNothing();

private:
    std::unique_ptr<OwnerCase> ownerCase(const QString &kind) const;
    void addOwnerRows(bool thenOk);

    QTemporaryDir mScratch;
    QStringList mPhotos;
};

void TestDialogOwners::initTestCase()
{
    // Sends QStandardPaths to test locations, and has to come before code that asks for those
    // paths, so the run stays out of the user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(mScratch.isValid());
    const QString folder = mScratch.path() + QStringLiteral("/site/");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("elements/pages")));
    Project record;
    // A separate Project object writes the project file, which must exist on disk before the
    // shared instance opens the folder.
    QVERIFY(record.saveNewProject(folder + Project::projectFileName()));
    QVERIFY(Project::instance()->openProject(folder, false));
    CurrentPageManager::instance()->setLang(Lang);
    Project *project = Project::instance();
    // Writing a file does not create its folder, so both folders are made before the resources are
    // saved.
    QVERIFY(QDir().mkpath(project->path(Project::FilesFolder)));
    QVERIFY(QDir().mkpath(project->path(Project::ImagesFolder)));
    for (const QString &name : {QStringLiteral("first.pdf"), QStringLiteral("other.pdf")})
        QVERIFY(TestSupport::writeFile(project->path(Project::FilesFolder) + name, QByteArray("%PDF-1.4\n")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const QString &name : {QStringLiteral("first.png"), QStringLiteral("other.png")})
        QVERIFY(picture.save(project->path(Project::ImagesFolder) + name));
    for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}) {
        // The photos lie outside the project's folder, so the album has to take them in from
        // elsewhere on the disk.
        mPhotos << mScratch.path() + QStringLiteral("/camera/") + name;
        // mkpath also succeeds when the folder already exists, so repeating it for each photo is
        // harmless.
        QVERIFY(QDir().mkpath(mScratch.path() + QStringLiteral("/camera")));
        QVERIFY(picture.scaled(160, 120).save(mPhotos.last(), "JPG"));
    }
}

void TestDialogOwners::cleanupTestCase()
{
    // Runs while mScratch still exists; the temporary folder is removed only when the test object
    // is destroyed.
    Project::instance()->closeProject();
}

void TestDialogOwners::cleanup()
{
    // The answerers capture local variables of the test function by reference, so none may stay
    // installed once that function returns. Qt Test calls this even after a failed row.
    DialogBase::setTestAnswerer({});
}

// Builds a new owner for each row, so counts and starting values never carry over. An unknown kind
// gives null, which the tests check before using it.
std::unique_ptr<OwnerCase> TestDialogOwners::ownerCase(const QString &kind) const
{
    if (kind == QLatin1String("album"))
        return std::make_unique<NewAlbumOfALink>(mPhotos);
    if (kind == QLatin1String("form"))
        return std::make_unique<FormFields>();
    if (kind == QLatin1String("options"))
        return std::make_unique<FormOptions>();
    if (kind == QLatin1String("menu"))
        return std::make_unique<MenuEntries>();
    if (kind == QLatin1String("html"))
        return std::make_unique<HtmlCodeWindow>();
    if (kind == QLatin1String("file"))
        return std::make_unique<LinkFilePicker>();
    if (kind == QLatin1String("picture"))
        return std::make_unique<PicturePicker>();
    return nullptr;
}

void TestDialogOwners::addOwnerRows(bool thenOk)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("thenOk");
    // The two lists are read with the same index, so a new kind needs its name at the same
    // position, and a branch in ownerCase.
    const QStringList kinds = {"album", "form", "options", "menu", "html", "file", "picture"};
    const QStringList names = {"a link's new album", "the form's fields", "the form's options", "the menu's entries",
                               "the HTML code window", "a link's file picker", "a picture picker"};
    for (int i = 0; i < kinds.size(); ++i) {
        // With thenOk set, the seven kinds give fourteen rows, one ending in a rejected dialog and
        // one in OK; otherwise they give seven.
        QTest::newRow(qPrintable(names.at(i))) << kinds.at(i) << false;
        if (thenOk)
            QTest::newRow(qPrintable(names.at(i) + QStringLiteral(", then OK"))) << kinds.at(i) << true;
    }
}

void TestDialogOwners::ownerHoldsWhatTheDialogKeepsWhileItIsOpen_data()
{
    addOwnerRows(true);
}

// The dialog writes what its OK keeps while it stays open, as a save request of the session
// has it write: its owner holds the change, and has marked its page, before the dialog's run
// returns. OK pressed afterwards, with nothing changed since, neither undoes nor marks again.
void TestDialogOwners::ownerHoldsWhatTheDialogKeepsWhileItIsOpen()
{
    QFETCH(QString, kind);
    QFETCH(bool, thenOk);
    const std::unique_ptr<OwnerCase> owner = ownerCase(kind);
    QVERIFY(owner);
    int dialogs = 0;
    bool changed = false;
    bool kept = false;
    bool open = false;
    bool held = false;
    int marks = 0;
    QStringList boxes;
    // QVERIFY and QCOMPARE work by returning from the function they stand in, so the answerer only
    // records results in locals, and the checks follow once open() has returned.
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            // A message box is answered with OK so that it cannot block the run, and its text is
            // kept so that the comparison below fails and shows it.
            boxes << box->text();
            return int(QMessageBox::Ok);
        }
        ++dialogs;
        auto *base = qobject_cast<DialogBase *>(&dialog);
        changed = base && owner->change(dialog);
        if (!changed)
            return int(QDialog::Rejected);
        // The owner is read only after this call, and before any OK, so held and marks show what
        // keepWork alone achieved.
        kept = base->keepWork();
        // value(0) gives null on an empty list instead of reading out of range, so a dialog that
        // closed itself while keeping its work makes this false.
        open = DialogBase::runningDialogs().value(0) == base;
        held = owner->holdsChange();
        marks = owner->marks();
        if (thenOk) {
            dialog.accept();
            // Returns the dialog's own result, not a fixed Accepted, so an OK the dialog refuses
            // is not reported as accepted.
            return dialog.result();
        }
        // The session ends here: the dialog never closes by its OK.
        return int(QDialog::Rejected);
    });
    owner->open();
    // Compared first because an unexpected message box is the likeliest explanation for the later
    // checks failing.
    QCOMPARE(boxes, QStringList());
    QCOMPARE(dialogs, 1);
    QVERIFY(changed);
    QVERIFY(kept);
    QVERIFY(open);
    QVERIFY2(held, "the owner lacks what the dialog kept");
    // Owners may signal more than once for a change, so only the presence of a mark is required
    // here.
    QVERIFY(marks > 0);
    QVERIFY(owner->holdsChange());
    // The count must stand still once the work is kept: if keepWork left it at 1, it is still 1
    // after the dialog ends, by OK or by rejection.
    QCOMPARE(owner->marks(), marks);
}

void TestDialogOwners::okUnchangedMarksNothing_data()
{
    addOwnerRows(false);
}

// OK with nothing changed: the owner holds what it held, and its page is not marked.
void TestDialogOwners::okUnchangedMarksNothing()
{
    QFETCH(QString, kind);
    const std::unique_ptr<OwnerCase> owner = ownerCase(kind);
    QVERIFY(owner);
    int dialogs = 0;
    QStringList boxes;
    DialogBase::setTestAnswerer([&](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
            boxes << box->text();
            return int(QMessageBox::Ok);
        }
        ++dialogs;
        // A picker shows its start file once its events have run.
        QCoreApplication::processEvents();
        dialog.accept();
        return dialog.result();
    });
    owner->open();
    QCOMPARE(boxes, QStringList());
    QCOMPARE(dialogs, 1);
    // Proves that holdsChange is not simply true from the start: a menu that still has its first
    // number of entries does not equal that number plus one.
    QVERIFY(!owner->holdsChange());
    QCOMPARE(owner->marks(), 0);
}

// Supplies main() with the application object the widgets need. The include after it brings in the
// moc output, required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDialogOwners)
#include "tst_dialogowners.moc"
