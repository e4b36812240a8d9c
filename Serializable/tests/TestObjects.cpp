/*
 * Sample objects for the serialization tests. Each sync() hands its members to context() in a
 * fixed order, and the running pass decides whether they are written, read or explored. A subclass
 * extends this by calling the sync() and copy() of its base beside handling its own member, and
 * Note keeps the number of living instances in live.
 */
#include "TestObjects.h"

SERIALIZABLE_REGISTER(Note)
SERIALIZABLE_REGISTER(Reminder)
SERIALIZABLE_REGISTER(Stranger)
SERIALIZABLE_REGISTER(Notebook)

int Note::live = 0;

Note::Note(const QString &text, int rank)
    : Serializable(true)
    , text(text)
    , rank(rank)
{
    ++live;
}

Note::Note(const Note &other)
    : Serializable(other)
    , text(other.text)
    , rank(other.rank)
{
    // The destructor counts copies down too, so live would sink below the true number without
    // this.
    ++live;
}

Note::~Note()
{
    --live;
}

void Note::sync()
{
    context()->sync(QStringLiteral("text"), text);
    context()->sync(QStringLiteral("rank"), rank);
}

void Note::copy(const Serializable &other)
{
    if (const auto *note = dynamic_cast<const Note *>(&other)) {
        text = note->text;
        rank = note->rank;
    }
    Serializable::copy(other);
}

Reminder::Reminder(const QString &text, const QDate &due)
    : Note(text)
    , due(due)
{
}

void Reminder::sync()
{
    // The base goes first, so text and rank are written before due, the order that the expected
    // documents have.
    Note::sync();
    context()->sync(QStringLiteral("due"), due);
}

void Reminder::copy(const Serializable &other)
{
    if (const auto *reminder = dynamic_cast<const Reminder *>(&other))
        due = reminder->due;
    Note::copy(other);
}

Stranger::Stranger()
    : Serializable(true)
{
}

void Stranger::sync()
{
    context()->sync(QStringLiteral("value"), value);
}

Label::Label(const QString &text)
    : Serializable(false)
    , text(text)
{
}

void Label::sync()
{
    context()->sync(QStringLiteral("text"), text);
}

Notebook::Notebook()
    : Serializable(true)
{
    setVersion(2);
}

void Notebook::sync()
{
    context()->sync(QStringLiteral("title"), title);
    context()->sync(QStringLiteral("cover"), cover);
    context()->sync(QStringLiteral("label"), label);
    context()->sync(QStringLiteral("pages"), pages);
    context()->sync(QStringLiteral("pinned"), pinned);
}

Settings::Settings()
    : Serializable(true)
{
}

void Settings::sync()
{
    context()->sync(QStringLiteral("name"), name);
    context()->sync(QStringLiteral("width"), width);
    context()->sync(QStringLiteral("zoom"), zoom);
    context()->sync(QStringLiteral("visible"), visible);
    context()->sync(QStringLiteral("recent"), recent);
}
