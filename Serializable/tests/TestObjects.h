#pragma once

#include "Serializable/SContext.h"
#include "Serializable/SmartList.h"

#include <QDate>
#include <QList>
#include <QString>

// A value object with uids: item of QList and SmartList members. Counts its live instances.
class Note : public Serializable
{
    SERIALIZABLE_POLY_USE(Note)
public:
    explicit Note(const QString &text = QString(), int rank = 0);
    Note(const Note &other);
    Note &operator=(const Note &other) = default;
    ~Note() override;

    void sync() override;
    void copy(const Serializable &other) override;

    static int live;

    QString text;
    int rank = 0;
};

// A registered subclass of Note: SmartList<Note*> members hold both.
class Reminder : public Note
{
    SERIALIZABLE_POLY_USE(Reminder)
public:
    explicit Reminder(const QString &text = QString(), const QDate &due = QDate());

    void sync() override;
    void copy(const Serializable &other) override;

    QDate due;
};

// Registered, but no Note.
class Stranger : public Serializable
{
    SERIALIZABLE_POLY_USE(Stranger)
public:
    Stranger();
    void sync() override;

    int value = 7;
};

// Not registered, without uids.
class Label : public Serializable
{
public:
    explicit Label(const QString &text = QString());
    void sync() override;

    QString text;
};

// A document of every structure: nested objects, QList and SmartList members, version 2.
class Notebook : public Serializable
{
    SERIALIZABLE_POLY_USE(Notebook)
public:
    Notebook();
    void sync() override;

    QString title = QStringLiteral("untitled");
    Note cover;
    Label label;
    QList<Note> pages;
    SmartList<Note *> pinned;
};

// Settings as the program keeps them in a file; its constructor gives the defaults.
class Settings : public Serializable
{
public:
    Settings();
    void sync() override;

    QString name = QStringLiteral("Café \"Zeta\" <main> & co");
    int width = 800;
    double zoom = 1.25;
    bool visible = true;
    QList<QString> recent = {QStringLiteral("a,b"), QStringLiteral("c")};
};
