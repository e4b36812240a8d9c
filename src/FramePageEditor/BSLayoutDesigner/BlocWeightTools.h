#pragma once

#include "src/sitelune_global.h"

#include <QList>

class ItemBloc;
class ItemRow;
class ItemRowJump;

// Keeps the column weights of the blocs of each line of a row adding up to 12 when blocs are
// inserted, removed, hidden or shown, when a jump splits a line and when a row is shared
// evenly. Stateless; weights are read and written only through the bloc items.
class SITELUNE_EXPORT BlocWeightTools
{
public:
    // Bloc i gets weight i; false, nothing written, when the lists differ in size.
    static bool applyWeightToElements(const QList<int> &weights, const QList<ItemBloc *> &blocs, int screen);
    // Weights scaled to add up to 12, none below 1: a line of more than 12 blocs gets 1 each.
    static QList<int> normalizeBlocWeights(const QList<int> &weights);
    static QList<int> weightsOfLine(const QList<ItemBloc *> &blocs, int screen);
    static bool normalizeLine(const QList<ItemBloc *> &blocs, int screen);
    // Every line of the row on every screen.
    static void normalizeRowLines(ItemRow *row);
    // The lines on both sides of a new jump.
    static bool normalizeAroundJump(ItemRowJump *jump, int screen);
    // A new bloc takes about an equal share of its neighbours' columns on every screen.
    static bool shareNewBloc(ItemBloc *bloc);
    static bool showBloc(ItemBloc *bloc, int screen);
    // The neighbours take the bloc's columns; the bloc keeps its weight for showBloc.
    static bool hideBloc(ItemBloc *bloc, int screen);
    // A bloc leaving its row gives its columns back on every screen where it is shown.
    static bool releaseBlocWeights(ItemBloc *bloc);
    // 12 / n for each bloc, the rest on the last; true when a weight changed.
    static bool equalizeLine(const QList<ItemBloc *> &blocs, int screen);
    static bool equalizeRow(ItemRow *row, int screen);

private:
    static void shareOnScreen(ItemBloc *bloc, int screen);
    // The blocs of the row shown on the screen, cut into lines at the jumps shown there.
    static QList<QList<ItemBloc *>> linesOnScreen(ItemRow *row, int screen);
};
