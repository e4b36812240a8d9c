#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QObject>
#include <QString>

// Undo history of whole states: a list of state texts with a current index (-1 while empty).
// The state at the index is the one the edited object shows; the states after it are redo
// states. A subclass says how to take a state and how to show one again.
class SITELUNE_EXPORT UndoLayoutStack : public QObject
{
    Q_OBJECT
public:
    explicit UndoLayoutStack(QObject *parent = nullptr);
    ~UndoLayoutStack() override;

    // The current state of the edited object; false in ok when it could not be taken, and the
    // stack then keeps the states it has.
    virtual QString snapshot(bool *ok) = 0;
    // Makes the edited object show the state.
    virtual void restore(const QString &state) = 0;

    // Drops the redo states, then appends a copy of the state, which becomes current.
    void push(const QString &state);
    void pushSnapshot();
    // Only the current snapshot remains: nothing to undo or redo.
    void reset();

    bool canUndo() const { return mIndex > 0; }
    bool canRedo() const;
    int count() const { return mStates.size(); }
    int index() const { return mIndex; }
    // The caller may overwrite the state; null while the stack is empty.
    QString *current() const;
    // Null out of range.
    QString *stateAt(int i) const;

public slots:
    void undo();
    void redo();

signals:
    void canRedoChanged(bool canRedo);
    void canUndoChanged(bool canUndo);

private:
    void clearStates();
    void emitAvailability();

    QList<QString *> mStates;
    int mIndex = -1;
};
