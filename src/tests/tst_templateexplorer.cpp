/*
 * Builds small template folders in temporary directories and checks what ModelDirectoryExplorer
 * makes of them. The model scans a folder and asks its filler about the accepted entries; the
 * filler here answers from a fixed table and logs each file name, so a test can compare both what
 * was asked and which rows were kept. The record classes are checked by loading files back from
 * disk. The widget test drives the same model through a sorting and filtering proxy and ends with
 * a deletion on disk. A scan needs its filler, and for translated titles its translator, in place
 * beforehand.
 */
#include "src/common/DirectoryExplorer/CategoriesDirExplorer.h"
#include "src/common/DirectoryExplorer/DirectoryExplorerWidget.h"
#include "src/common/DirectoryExplorer/DirectoryItemFiller.h"
#include "src/common/DirectoryExplorer/InfoItemDirExplorer.h"
#include "src/common/DirectoryExplorer/ModelDirectoryExplorer.h"
#include "src/common/DirectoryExplorer/ViewDirectoryExplorer.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The template directory explorer: which entries of a template folder are read and how, with a
// filler of the test's own; the widget's slots over a real folder.
namespace {

// Names the entry, lists it unless its name starts with "hidden", and gives it the categories
// of the table; records what it was asked to fill.
class TableFiller : public DirectoryItemFiller
{
public:
    // The list stays the caller's and must outlive the filler, because every fillItem() call
    // appends to it.
    explicit TableFiller(QStringList *asked)
        : mAsked(asked)
    {
    }

    bool fillItem(QStandardItem *item, const QFileInfo &entry, int kind) override
    {
        *mAsked << entry.fileName();
        // A folder keeps its whole name, while a file is cut at its first dot: "website.xml"
        // becomes "website", the key used in the table.
        const QString name = kind == ModelDirectoryExplorer::TemplateFolder ? entry.fileName() : entry.baseName();
        item->setData(name, ModelDirectoryExplorer::NameRole);
        item->setData(!name.startsWith(QLatin1String("hidden")), ModelDirectoryExplorer::ListableRole);
        // A name missing from the table gets an empty list, the same as "orphan".
        item->setData(categories.value(name), ModelDirectoryExplorer::CategoriesRole);
        return true;
    }

    // "website" has "web" in lower case against the folders' "Web", so a change of spelling shows.
    // "hidden" has a valid category, so only its listable flag can keep it out.
    QHash<QString, QStringList> categories = {{"Shop", {"Web"}},   {"Blog", {"Blog", "Web"}}, {"website", {"web"}},
                                              {"hidden", {"Web"}}, {"photos", {"photo"}},     {"orphan", {}}};

private:
    QStringList *mAsked;
};

class TitleTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context) == QLatin1String("templates") && QLatin1String(source) == QLatin1String("Shop.title"))
            return QStringLiteral("Online shop");
        // A null string tells Qt that this translator has no text for the source.
        return QString();
    }
    // The base class would answer true, since no message file is loaded; the one text comes from
    // translate() itself.
    bool isEmpty() const override { return false; }
};

// The folder must end with a slash, as names are appended directly. The first failed step stops
// the chain and gives false.
bool writeTemplateFolder(const QString &folder)
{
    return QDir().mkpath(folder + "Shop") && QDir().mkpath(folder + "Blog") && QDir().mkpath(folder + "$trash")
        && TestSupport::writeFile(folder + "Explorer.Categories.XML",
                                  "<CategoriesDirExplorer><categories><OBJECT class=\"CategoryDirExplorer\"/></categories>"
                                  "</CategoriesDirExplorer>")
        && TestSupport::writeFile(folder + "notes.backup.xml", "<x/>")
        && TestSupport::writeFile(folder + "website.xml", "<x/>") && TestSupport::writeFile(folder + "hidden.xml", "<x/>")
        && TestSupport::writeFile(folder + "photos.xml", "<x/>") && TestSupport::writeFile(folder + "orphan.xml", "<x/>")
        && TestSupport::writeFile(folder + "$old.xml", "<x/>") && TestSupport::writeFile(folder + "readme.txt", "x");
}

// The map sorts by title, so a comparison does not depend on the model's row order. Two rows with
// the same title would collapse into the later one.
QMap<QString, QStringList> rowsOf(const QAbstractItemModel *model)
{
    QMap<QString, QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows.insert(index.data(ModelDirectoryExplorer::TitleRole).toString(),
                    index.data(ModelDirectoryExplorer::CategoriesRole).toStringList());
    }
    return rows;
}

} // namespace

class TestTemplateExplorer : public QObject
{
    Q_OBJECT
private slots:
    void entryKind_data();
    void entryKind();
    void openDirTemplate();
    void recordsReadTheirFiles();
    void widgetSlots();
};

void TestTemplateExplorer::entryKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("kind");
    QTest::newRow("template folder") << "Shop" << true << 1;
    QTest::newRow("categories file, any case") << "Explorer.Categories.XML" << false << 2;
    QTest::newRow("description file") << "website.XML" << false << 3;
    // The last suffix is xml here too, yet the second dot makes it kind 0 and not 3.
    QTest::newRow("double suffix") << "notes.backup.xml" << false << 0;
    QTest::newRow("other file") << "readme.txt" << false << 0;
}

void TestTemplateExplorer::entryKind()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    // The entry is really created, because a QFileInfo on a missing path reports neither a folder
    // nor a file.
    QVERIFY(folder ? QDir().mkpath(path) : TestSupport::writeFile(path, "<x/>"));
    QCOMPARE(ModelDirectoryExplorer::entryKind(QFileInfo(path)), kind);
}

void TestTemplateExplorer::openDirTemplate()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(writeTemplateFolder(folder));
    TitleTranslator translator;
    // Installed around the scan alone. The rows are read after its removal and still say "Online
    // shop", so the title is resolved while scanning.
    QCoreApplication::installTranslator(&translator);
    QStringList asked;
    ModelDirectoryExplorer model;
    model.setItemFiller(new TableFiller(&asked));
    model.openDirTemplate(folder, QStringLiteral("templates"));
    QCoreApplication::removeTranslator(&translator);

    // The categories file, the double suffix and "$" entries are never filled; a description
    // takes a folder's spelling of its category, and one without category or not listable goes.
    asked.sort();
    // Sorting puts capitals before small letters. "hidden.xml" and "orphan.xml" are in the list
    // although they get no row: they are dropped after the filler has answered.
    QCOMPARE(asked, QStringList({"Blog", "Shop", "hidden.xml", "orphan.xml", "photos.xml", "website.xml"}));
    const QMap<QString, QStringList> expected = {{"Online shop", {"Web"}},
                                                 {"Blog", {"Blog", "Web"}},
                                                 {"website", {"Web", "Web"}},
                                                 {"photos", {"photo"}}};
    QCOMPARE(rowsOf(&model), expected);
    // Descriptions carry the merged categories twice; folders keep theirs as filled.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // The log holds file names with their suffix, while a description's name has none:
        // "website" is not found beside "website.xml", but the folder "Shop" is.
        const bool description = !asked.contains(index.data(ModelDirectoryExplorer::NameRole).toString());
        QCOMPARE(index.data(ModelDirectoryExplorer::CategoriesCopyRole).isValid(), description);
        if (description)
            QCOMPARE(index.data(ModelDirectoryExplorer::CategoriesCopyRole),
                     index.data(ModelDirectoryExplorer::CategoriesRole));
    }

    // Without a filler nothing is listed; a second scan starts from an empty model.
    ModelDirectoryExplorer bare;
    bare.openDirTemplate(folder, QString());
    QCOMPARE(bare.rowCount(), 0);
    // Still four rows and not eight. With the translator gone, the first folder is titled by its
    // plain name.
    model.openDirTemplate(folder, QString());
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(rowsOf(&model).contains("Shop"));
}

void TestTemplateExplorer::recordsReadTheirFiles()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/info.xml";
    InfoItemDirExplorer info;
    info.setTitle(QStringLiteral("Shop"));
    auto *nested = new InfoItemDirExplorer;
    nested->setDesc(QStringLiteral("A page per product"));
    info.infoList().append(nested);
    QVERIFY(info.save(path));
    InfoItemDirExplorer read;
    QVERIFY(read.load(path));
    QCOMPARE(read.title(), QStringLiteral("Shop"));
    // The nested record was added through infoList() and has to come back as an object with its
    // own description.
    QCOMPARE(read.infos().size(), 1);
    QCOMPARE(read.infos().first()->desc(), QStringLiteral("A page per product"));

    // The categories file is read whatever its root element.
    QVERIFY(TestSupport::writeFile(path, "<anything><categories><OBJECT class=\"CategoryDirExplorer\"/><OBJECT class=\"CategoryDirExplorer\"/>"
                                         "</categories></anything>"));
    CategoriesDirExplorer categories;
    QVERIFY(categories.load(path));
    QCOMPARE(categories.categories().size(), 2);
    QVERIFY(MObject::registeredClassNames().contains("InfoItemDirExplorer"));
    QVERIFY(MObject::registeredClassNames().contains("CategoryDirExplorer"));
    // OBJECT elements name their class, and the nested classes are registered.
    // CategoriesDirExplorer is filled from the file's root into an existing object and loads
    // without being registered.
    QVERIFY(!MObject::registeredClassNames().contains("CategoriesDirExplorer"));
}

void TestTemplateExplorer::widgetSlots()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(writeTemplateFolder(folder));
    QStringList asked;
    auto *model = new ModelDirectoryExplorer;
    model->setItemFiller(new TableFiller(&asked));
    DirectoryExplorerWidget widget(folder, model);
    // Attached before refresh(), whose signal would otherwise be missed. Each takeFirst() empties
    // the spy, so the next size counts later signals alone.
    QSignalSpy selection(&widget, &DirectoryExplorerWidget::sig_HasSelectedItems);
    widget.refresh();
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.takeFirst().first().toBool(), false);
    QSortFilterProxyModel *proxy = widget.proxy();
    QCOMPARE(proxy->rowCount(), 4);
    // "Blog" comes first and "website" last whether or not the sort heeds case, so both checks
    // hold either way.
    QCOMPARE(proxy->index(0, 0).data(ModelDirectoryExplorer::TitleRole).toString(), QStringLiteral("Blog"));
    widget.onToggleSortOrdering(true);
    QCOMPARE(proxy->index(0, 0).data(ModelDirectoryExplorer::TitleRole).toString(), QStringLiteral("website"));

    // Matches "Shop" alone, and in spite of the capital.
    widget.onSearchTextChanged(QStringLiteral("sho"));
    QCOMPARE(proxy->rowCount(), 1);
    widget.view()->setCurrentIndex(proxy->index(0, 0));
    // One signal in all since the refresh: neither the sort toggle nor the search has sent one.
    QCOMPARE(selection.size(), 1);
    QCOMPARE(selection.takeFirst().first().toBool(), true);
    // The current index belongs to the filtered proxy, where row 0 is "Shop"; without the filter
    // that row was "website". The entry removed must be the one shown, so "Blog" is checked to
    // remain.
    widget.removeCurrentItem();
    QVERIFY(!QFileInfo::exists(folder + "Shop"));
    QVERIFY(QFileInfo::exists(folder + "Blog"));
}

// The widget test needs a QApplication, which has to exist before any widget does. The return
// value is QtTest's, zero when all checks pass.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestTemplateExplorer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_templateexplorer.moc"
