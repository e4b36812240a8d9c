#include "MObject/MObjectExplorer.h"
#include "TestModel.h"

#include <QtTest>

#include <functional>

namespace {

// Names what the walk hands over, in order: a model object by its identifier (or class), a
// value of the serialization library by its text member where it has one.
class RecordingExplorer : public MObjectExplorer
{
    Q_OBJECT
public:
    void handle(MObject *object) override
    {
        seen << (object->identifier().isEmpty() ? QString::fromUtf8(object->classNameLowLevel())
                                                : object->identifier());
        if (onObject)
            onObject(object);
    }

    void handle(Serializable *value) override
    {
        if (const auto *stamp = dynamic_cast<Stamp *>(value))
            seen << QStringLiteral("stamp:") + stamp->text;
        else if (const auto *album = dynamic_cast<StampAlbum *>(value))
            seen << QStringLiteral("album:") + album->name;
        else
            seen << QStringLiteral("value:") + value->className();
    }

    QStringList seen;
    std::function<void(MObject *)> onObject;
};

// Two boxes with one row each, as a page layout with two containers.
void fillGrid(Grid &grid)
{
    auto *c1 = new Box(QStringLiteral("c1"));
    c1->rows.append(new Row(QStringLiteral("r1")));
    auto *c2 = new Box(QStringLiteral("c2"));
    c2->rows.append(new Row(QStringLiteral("r2")));
    grid.boxes.append(c1);
    grid.boxes.append(c2);
}

} // namespace

class TestMObjectExplorer : public QObject
{
    Q_OBJECT

private slots:
    void containersAndRowsDepthFirst();
    void nestedObjectsBeforeListsAndNullsSkipped();
    void serializableValuesAndTheirItems();
    void explorerMayRemoveItemsDuringTheWalk();
};

void TestMObjectExplorer::containersAndRowsDepthFirst()
{
    Grid grid;
    grid.setIdentifier(QStringLiteral("grid"));
    fillGrid(grid);

    RecordingExplorer explorer;
    grid.sync(&explorer);
    // The starting object is not handed over.
    QCOMPARE(explorer.seen, (QStringList{"c1", "r1", "c2", "r2"}));
}

void TestMObjectExplorer::nestedObjectsBeforeListsAndNullsSkipped()
{
    Board board;
    board.swatch->setIdentifier(QStringLiteral("swatch"));
    board.header->setIdentifier(QStringLiteral("header"));
    auto *tile = new Tile;
    tile->setIdentifier(QStringLiteral("tile"));
    board.tiles.append(tile);

    RecordingExplorer explorer;
    board.sync(&explorer);
    QCOMPARE(explorer.seen, (QStringList{"swatch", "header", "tile"}));

    // A null nested object is skipped; scalar members never reach the explorer.
    delete board.header;
    board.header = nullptr;
    explorer.seen.clear();
    board.sync(&explorer);
    QCOMPARE(explorer.seen, (QStringList{"swatch", "tile"}));
}

void TestMObjectExplorer::serializableValuesAndTheirItems()
{
    Envelope envelope;
    envelope.album.name = QStringLiteral("birds");
    envelope.album.stamps = {Stamp(QStringLiteral("heron")), Stamp(QStringLiteral("owl"))};
    envelope.stamp.text = QStringLiteral("single");
    envelope.pocket->setIdentifier(QStringLiteral("pocket"));
    envelope.pocket->stamp.text = QStringLiteral("in pocket");
    envelope.parcel.board.setIdentifier(QStringLiteral("inside parcel"));

    RecordingExplorer explorer;
    envelope.sync(&explorer);
    // Model objects inside values of the serialization library are not walked.
    QCOMPARE(explorer.seen, (QStringList{"album:birds", "stamp:heron", "stamp:owl", "stamp:single", "pocket",
                                         "stamp:in pocket", "value:Parcel"}));
}

void TestMObjectExplorer::explorerMayRemoveItemsDuringTheWalk()
{
    Grid grid;
    fillGrid(grid);
    auto *c3 = new Box(QStringLiteral("c3"));
    grid.boxes.append(c3);

    // Takes the first box out of the list while it is handled, and deletes the last one
    // when the second is handled: the walk goes on over what it was told.
    RecordingExplorer explorer;
    MObject *c1 = grid.boxes.MObjectBasicContainer::at(0);
    explorer.onObject = [&](MObject *object) {
        if (object->identifier() == QLatin1String("c1"))
            grid.boxes.remove(object);
        else if (object->identifier() == QLatin1String("c2"))
            delete c3;
    };
    grid.sync(&explorer);
    QCOMPARE(explorer.seen, (QStringList{"c1", "r1", "c2", "r2"}));
    QCOMPARE(grid.boxes.count(), 1);
    delete c1;
}

QTEST_GUILESS_MAIN(TestMObjectExplorer)
#include "tst_mobjectexplorer.moc"
