/*
 * Defines small model objects and library values that exercise the sync passes. Each model class's
 * sync runs its base's sync first and then names its own members, so one function serves writing,
 * reading and exploring, with the context's mode deciding which. Composite objects hand nested
 * objects, lists and values to the same context, which carries the pass down into them. The
 * Serializable classes do the same through their library's own context, and one of them leads back
 * to a model object.
 */
#include "TestModel.h"

#include "MObject/MObjectContext.h"

// Neither LooseTile nor Blot is in this list, so a lookup of their class names here has nothing to
// find.
MOBJECT_REGISTER(Swatch)
MOBJECT_REGISTER(Tile)
MOBJECT_REGISTER(WideTile)
MOBJECT_REGISTER(DirectTile)
MOBJECT_REGISTER_AS(Gadget_MObject, "Gadget")
MOBJECT_REGISTER(Board)
MOBJECT_REGISTER(Pocket)
MOBJECT_REGISTER(Envelope)
MOBJECT_REGISTER(Row)
MOBJECT_REGISTER(Box)
MOBJECT_REGISTER(Grid)
MOBJECT_REGISTER(Folder)

Swatch::Swatch(QObject *parent)
    : MObject(parent)
{
}

void Swatch::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("count"), count);
    context->sync(QStringLiteral("ratio"), ratio);
    context->sync(QStringLiteral("title"), title);
    context->sync(QStringLiteral("colour"), colour);
    context->sync(QStringLiteral("when"), when);
    context->sync(QStringLiteral("point"), point);
    context->sync(QStringLiteral("point_f"), pointF);
    context->sync(QStringLiteral("size"), size);
    context->sync(QStringLiteral("tags"), tags);
    context->sync(QStringLiteral("big"), big);
    context->sync(QStringLiteral("huge"), huge);
    context->sync(QStringLiteral("flag"), flag);
}

Tile::Tile(const QString &caption, QObject *parent)
    : MObject(parent)
    , caption(caption)
{
}

Blot::Blot(const QString &caption, QObject *parent)
    : MObject(parent)
    , caption(caption)
{
}

void Blot::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("caption"), caption);
    // 0xd800 is the first half of a surrogate pair with no second half, so the name has no valid
    // UTF-8 form. The same caption goes out under a valid name first, so the failure comes partway
    // through the object.
    context->sync(QStringLiteral("blot") + QChar(0xd800), caption);
}

void Tile::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("caption"), caption);
    context->sync(QStringLiteral("weight"), weight);
}

WideTile::WideTile(const QString &caption, QObject *parent)
    : Tile(caption, parent)
{
}

void WideTile::sync(MObjectContext *context)
{
    // The base call puts caption and weight ahead of span; a default WideTile gives an empty
    // caption, 1 and 2.
    Tile::sync(context);
    context->sync(QStringLiteral("span"), span);
}

LooseTile::LooseTile(const QString &caption, QObject *parent)
    : Tile(caption, parent)
{
}

DirectTile::DirectTile(const QString &caption, QObject *parent)
    : Tile(caption, parent)
{
}

bool DirectTile::copyDirect(const MObject *other)
{
    // The cast accepts a Tile or any subclass, and yields null for a null pointer or another
    // class; this object is then left untouched.
    const auto *tile = qobject_cast<const Tile *>(other);
    if (!tile)
        return false;
    // Weight stays as it was: copying a tile with caption "A" and weight 5 onto a fresh DirectTile
    // gives "A" and 1.
    caption = tile->caption;
    return true;
}

Gadget_MObject::Gadget_MObject(QObject *parent)
    : MObject(parent)
{
}

void Gadget_MObject::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("label"), label);
}

// Both nested objects are children of the board, so Qt deletes them with it.
Board::Board(QObject *parent)
    : MObject(parent)
    , swatch(new Swatch(this))
    , header(new Tile(QString(), this))
{
}

void Board::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("title"), title);
    context->sync(QStringLiteral("swatch"), swatch);
    // The pointer is passed by value, so reading fills an existing header but cannot create one.
    context->sync(QStringLiteral("header"), header);
    context->sync(QStringLiteral("tiles"), tiles);
}

Stamp::Stamp(const QString &text, int value)
    : Serializable(true)
    , text(text)
    , value(value)
{
    // Default-constructed stamps pass through here too, so they also carry version 2.
    setVersion(2);
}

void Stamp::sync()
{
    context()->sync(QStringLiteral("text"), text);
    context()->sync(QStringLiteral("value"), value);
}

StampAlbum::StampAlbum()
    : Serializable(false)
{
}

void StampAlbum::sync()
{
    context()->sync(QStringLiteral("name"), name);
    context()->sync(QStringLiteral("stamps"), stamps);
}

Parcel::Parcel()
    : Serializable(false)
{
}

void Parcel::sync()
{
    context()->sync(QStringLiteral("label"), label);
    context()->sync(QStringLiteral("board"), board);
}

Pocket::Pocket(QObject *parent)
    : MObject(parent)
{
}

void Pocket::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("stamp"), stamp);
    context->sync(QStringLiteral("depth"), depth);
}

Envelope::Envelope(QObject *parent)
    : MObject(parent)
    , pocket(new Pocket(this))
{
}

void Envelope::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("album"), album);
    context->sync(QStringLiteral("note"), note);
    context->sync(QStringLiteral("stamp"), stamp);
    context->sync(QStringLiteral("pocket"), pocket);
    context->sync(QStringLiteral("parcel"), parcel);
}

Row::Row(const QString &id, QObject *parent)
    : MObject(parent)
{
    setIdentifier(id);
}

void Row::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("height"), height);
}

Box::Box(const QString &id, QObject *parent)
    : MObject(parent)
{
    // The identifier is kept by the base class; sync below names only the box's own members.
    setIdentifier(id);
}

void Box::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), name);
    context->sync(QStringLiteral("rows"), rows);
}

Grid::Grid(QObject *parent)
    : MObject(parent)
{
}

void Grid::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("boxes"), boxes);
}

Folder::Folder(const QString &name, QObject *parent)
    : MObject(parent)
    , name(name)
{
}

void Folder::sync(MObjectContext *context)
{
    MObject::sync(context);
    context->sync(QStringLiteral("name"), name);
    // This recurses through the items: folder "a" holding "b" gives a's name, then all of b inside
    // a's list. It ends at folders with no items.
    context->sync(QStringLiteral("folders"), folders);
}
