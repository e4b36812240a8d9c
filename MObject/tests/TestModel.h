#pragma once

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "Serializable/SContext.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QStringList>

// One member of every scalar kind.
class Swatch : public MObject
{
    Q_OBJECT
public:
    explicit Swatch(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    int count = 0;
    double ratio = 0.0;
    QString title;
    QColor colour;
    QDateTime when;
    QPoint point;
    QPointF pointF;
    QSize size;
    QStringList tags;
    qint64 big = 0;
    quint64 huge = 0;
    bool flag = false;
};

// A list item.
class Tile : public MObject
{
    Q_OBJECT
public:
    explicit Tile(const QString &caption = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    QString caption;
    int weight = 1;
};

// A subclass: its base's members come first.
class WideTile : public Tile
{
    Q_OBJECT
public:
    explicit WideTile(const QString &caption = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    int span = 2;
};

// Never registered.
class LooseTile : public Tile
{
    Q_OBJECT
public:
    explicit LooseTile(const QString &caption = QString(), QObject *parent = nullptr);
};

// Copies its caption directly (and nothing else), without the XML round trip.
class DirectTile : public Tile
{
    Q_OBJECT
public:
    explicit DirectTile(const QString &caption = QString(), QObject *parent = nullptr);
    bool copyDirect(const MObject *other) override;
};

// Writes a member under a name with a lone surrogate, which no XML writer can write.
class Blot : public MObject
{
    Q_OBJECT
public:
    explicit Blot(const QString &caption = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    QString caption;
};

// Registered under another name than its class name.
class Gadget_MObject : public MObject
{
    Q_OBJECT
public:
    explicit Gadget_MObject(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    QString label;
};

// A document of every structure: scalars, nested objects, an owning list; own root name.
class Board : public MObject
{
    Q_OBJECT
public:
    explicit Board(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;
    QString rootName() const override { return QStringLiteral("BOARD"); }

    QString title;
    Swatch *swatch;
    Tile *header; // a test may drop it
    MObjectContainer<Tile> tiles;
};

// Values of the serialization library.
class Stamp : public Serializable
{
public:
    explicit Stamp(const QString &text = QString(), int value = 0);
    void sync() override;

    QString text;
    int value = 0;
};

class StampAlbum : public Serializable
{
public:
    StampAlbum();
    void sync() override;

    QString name;
    QList<Stamp> stamps;
};

// A value of the serialization library holding a whole model object.
class Parcel : public Serializable
{
public:
    Parcel();
    void sync() override;

    QString label;
    Board board;
};

// A nested model object whose first member is a value of the serialization library.
class Pocket : public MObject
{
    Q_OBJECT
public:
    explicit Pocket(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    Stamp stamp;
    int depth = 0;
};

// A model object holding values of the serialization library: one right after its start
// tag, one after a scalar member, one inside a nested object, one holding a model object.
class Envelope : public MObject
{
    Q_OBJECT
public:
    explicit Envelope(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    StampAlbum album;
    QString note;
    Stamp stamp;
    Pocket *pocket;
    Parcel parcel;
};

// Stand-ins for a page layout, its containers and their rows.
class Row : public MObject
{
    Q_OBJECT
public:
    explicit Row(const QString &id = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    int height = 0;
};

class Box : public MObject
{
    Q_OBJECT
public:
    explicit Box(const QString &id = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    QString name;
    MObjectContainer<Row> rows;
};

class Grid : public MObject
{
    Q_OBJECT
public:
    explicit Grid(QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    MObjectContainer<Box> boxes;
};

// Holds folders of its own class, as a page's container holds rows that hold containers.
class Folder : public MObject
{
    Q_OBJECT
public:
    explicit Folder(const QString &name = QString(), QObject *parent = nullptr);
    void sync(MObjectContext *context) override;

    QString name;
    MObjectContainer<Folder> folders;
};
