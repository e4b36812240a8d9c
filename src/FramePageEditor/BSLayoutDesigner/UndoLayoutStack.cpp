/*
 * Keeps a linear history of heap-allocated state texts that the stack owns. push and reset change
 * the list, undo and redo only move the index and hand the text there to restore.
 */
#include "UndoLayoutStack.h"

UndoLayoutStack::UndoLayoutStack(QObject *parent)
    : QObject(parent)
{
}

UndoLayoutStack::~UndoLayoutStack()
{
    clearStates();
}

void UndoLayoutStack::clearStates()
{
    qDeleteAll(mStates);
    mStates.clear();
    mIndex = -1;
}

void UndoLayoutStack::emitAvailability()
{
    emit canUndoChanged(canUndo());
    emit canRedoChanged(canRedo());
}

void UndoLayoutStack::push(const QString &state)
{
    if (mIndex >= 0) {
        // With five states and index 2, the states at 3 and 4 are deleted and the new one lands at
        // 3.
        while (mStates.size() > mIndex + 1)
            delete mStates.takeLast();
    }
    mStates.append(new QString(state));
    mIndex = mStates.size() - 1;
    emit canUndoChanged(mIndex > 0);
    emit canRedoChanged(false);
}

void UndoLayoutStack::pushSnapshot()
{
    bool taken = false;
    const QString state = snapshot(&taken);
    if (taken)
        push(state);
}

void UndoLayoutStack::reset()
{
    clearStates();
    pushSnapshot();
    emitAvailability();
}

bool UndoLayoutStack::canRedo() const
{
    return mIndex != -1 && mIndex < mStates.size() - 1;
}

QString *UndoLayoutStack::current() const
{
    return stateAt(mIndex);
}

QString *UndoLayoutStack::stateAt(int i) const
{
    return i >= 0 && i < mStates.size() ? mStates.at(i) : nullptr;
}

void UndoLayoutStack::undo()
{
    if (mIndex <= 0)
        return;
    // The index moves first, so current() already names the target state while restore runs.
    --mIndex;
    restore(*mStates.at(mIndex));
    emitAvailability();
}

void UndoLayoutStack::redo()
{
    // An empty stack stops here too: -1 >= -1.
    if (mIndex >= mStates.size() - 1)
        return;
    ++mIndex;
    restore(*mStates.at(mIndex));
    emitAvailability();
}
