/*
 * Shares the 12 columns of a Bootstrap line among its blocs. The normalize and equalize functions
 * recompute a whole line, while sharing and hiding move columns between one bloc and its
 * neighbours and keep their sum. Rows are first cut into lines at their jumps, screen by screen,
 * because weights and visibility are held per screen. Sharing, hiding and releasing find the
 * neighbours through the row, so they need a bloc that is in its row.
 */
#include "BlocWeightTools.h"

#include "ItemBloc.h"
#include "ItemRow.h"
#include "ItemRowJump.h"
#include "platform/log/Log.h"

#include <QtAlgorithms>

#include <cmath>

bool BlocWeightTools::applyWeightToElements(const QList<int> &weights, const QList<ItemBloc *> &blocs, int screen)
{
    if (weights.size() != blocs.size()) {
        SLLOG(LogProgrammingError) << QStringLiteral("ItemRow::applyWeightToElements");
        return false;
    }
    for (int i = 0; i < blocs.size(); ++i)
        blocs.at(i)->setWeight(weights.at(i), screen);
    return true;
}

QList<int> BlocWeightTools::normalizeBlocWeights(const QList<int> &weights)
{
    const int n = weights.size();
    if (n == 0)
        return weights;
    int sum = 0;
    for (int weight : weights)
        sum += weight;
    if (sum == 12)
        return weights;
    // Weights that add up to 0 or less carry no proportion, so the line is shared as if each were
    // 1; three blocs get 4, 4, 4.
    if (sum <= 0)
        return normalizeBlocWeights(QVector<int>(n, 1).toList());

    // Shares are rounded down and the last bloc takes the remainder: 5, 1, 1 gives 8, 1 and 3.
    if (sum < 12) {
        QList<int> result;
        int given = 0;
        for (int i = 0; i + 1 < n; ++i) {
            const int share = int(std::floor(12.0 * weights.at(i) / sum));
            result << share;
            given += share;
        }
        result << 12 - given;
        return result;
    }

    // Too many columns: weights of 1 or less stay as they are and the larger ones share what is
    // left. For 8, 5, 1 the larger two share 11 columns as 6.77 and 4.23; rounded down, the line
    // has 11, and the missing column goes to the largest fraction, giving 7, 4, 1.
    QVector<double> d(n);
    QList<int> large;
    int small = 0;
    for (int i = 0; i < n; ++i) {
        d[i] = weights.at(i);
        if (d[i] > 1.0)
            large << i;
        else
            ++small;
    }
    int largeSum = 0;
    for (int i : qAsConst(large))
        largeSum += int(d[i]);
    for (int i : qAsConst(large)) {
        const double m = (12 - small) * d[i] / largeSum;
        // Raising a share to 1 can take the total past 12: 12, 2, 2 and eight 1s end at 13, which
        // the fallback at the end handles.
        d[i] = m < 1.0 ? 1.0 : m;
    }
    auto fraction = [&d](int i) { return d[i] - int(std::floor(d[i])); };
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // The order of equal fractions follows Qt's own sort, as the weights were always shared.
    qSort(large.begin(), large.end(), [&](int a, int b) { return fraction(a) < fraction(b); });
    QT_WARNING_POP
    std::reverse(large.begin(), large.end());

    int rest = 12;
    for (int i = 0; i < n; ++i)
        rest -= int(std::floor(d[i]));
    for (int i : qAsConst(large)) {
        if (rest <= 0)
            break;
        d[i] += 1.0;
        --rest;
    }
    if (rest > 0 && !large.isEmpty())
        d[large.first()] += rest;

    QList<int> result;
    int reached = 0;
    for (int i = 0; i < n; ++i) {
        result << int(d[i]);
        reached += int(d[i]);
    }
    if (reached == 12)
        return result;

    SLLOG(LogInfo) << QStringLiteral("algo failed ") << reached;
    result.clear();
    // More than 12 blocs cannot share 12 columns: one each, and Bootstrap wraps the line.
    if (n > 12) {
        for (int i = 0; i < n; ++i)
            result << 1;
        return result;
    }
    for (int i = 0; i + 1 < n; ++i)
        result << 1;
    result << 12 - (n - 1);
    return result;
}

QList<int> BlocWeightTools::weightsOfLine(const QList<ItemBloc *> &blocs, int screen)
{
    QList<int> weights;
    for (ItemBloc *bloc : blocs)
        weights << bloc->weight(screen);
    return weights;
}

bool BlocWeightTools::normalizeLine(const QList<ItemBloc *> &blocs, int screen)
{
    return applyWeightToElements(normalizeBlocWeights(weightsOfLine(blocs, screen)), blocs, screen);
}

QList<QList<ItemBloc *>> BlocWeightTools::linesOnScreen(ItemRow *row, int screen)
{
    QList<QList<ItemBloc *>> lines;
    QList<ItemBloc *> line;
    const QList<ItemGeneric *> shown = row->childrenOnScreen(screen);
    for (ItemGeneric *element : shown) {
        if (qobject_cast<ItemRowJump *>(element)) {
            // A jump shown first, or two in a row, adds an empty line; normalizing or equalizing
            // it changes nothing.
            lines << line;
            line.clear();
        } else if (auto *bloc = qobject_cast<ItemBloc *>(element)) {
            line << bloc;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void BlocWeightTools::normalizeRowLines(ItemRow *row)
{
    if (!row)
        return;
    for (int screen = 0; screen < 4; ++screen) {
        const QList<QList<ItemBloc *>> lines = linesOnScreen(row, screen);
        for (const QList<ItemBloc *> &line : lines)
            normalizeLine(line, screen);
    }
}

bool BlocWeightTools::normalizeAroundJump(ItemRowJump *jump, int screen)
{
    ItemRow *row = jump ? jump->parentRow() : nullptr;
    if (!row)
        return true;
    const QList<ItemRowElement *> shown = row->elementsOnScreen(screen);
    const int position = shown.indexOf(jump);
    QList<ItemBloc *> left;
    for (int i = position - 1; i >= 0; --i) {
        ItemRowElement *element = shown.at(i);
        if (element->isJump())
            break;
        // Walking backwards, prepend restores the order of the row, which counts because
        // normalizing can give the remainder to the last bloc.
        if (auto *bloc = qobject_cast<ItemBloc *>(element))
            left.prepend(bloc);
    }
    QList<ItemBloc *> right;
    // A jump not shown on this screen has position -1, and the test on position then keeps this
    // side empty like the left one.
    for (int i = position + 1; position >= 0 && i < shown.size(); ++i) {
        ItemRowElement *element = shown.at(i);
        if (element->isJump())
            break;
        if (auto *bloc = qobject_cast<ItemBloc *>(element))
            right << bloc;
    }
    normalizeLine(left, screen);
    normalizeLine(right, screen);
    return true;
}

// The neighbours pay for the bloc, so their old total is the new total of all three. Neighbours of
// 6 and 6 give a share of 12 / 3 = 4 and end as 4, 4, 4; a single neighbour of 12 ends as 6 and 6.
void BlocWeightTools::shareOnScreen(ItemBloc *bloc, int screen)
{
    ItemBloc *previous = bloc->prevBloc(screen, 2);
    ItemBloc *next = bloc->nextBloc(screen, 2);
    if (!previous && !next) {
        bloc->setWeight(12, screen);
        return;
    }
    const int total = (previous ? previous->weight(screen) : 0) + (next ? next->weight(screen) : 0);
    const int found = (previous ? 1 : 0) + (next ? 1 : 0);
    const int share = total / (found + 1);
    const int current = bloc->weight(screen);
    // A weight kept from before hiding is used again if it is at least 2 and below the share: with
    // 3 against a share of 4, neighbours of 6 and 6 become 4 and 5.
    const int weight = current >= 2 && current < share ? current : share;
    bloc->setWeight(weight, screen);
    if (previous && next) {
        const int half = (total - weight) / 2;
        previous->setWeight(half, screen);
        next->setWeight(total - half - weight, screen);
    } else if (next) {
        next->setWeight(total - weight, screen);
    } else {
        previous->setWeight(total - weight, screen);
    }
}

bool BlocWeightTools::shareNewBloc(ItemBloc *bloc)
{
    if (!bloc || !bloc->parentRow())
        return true;
    for (int screen = 0; screen < 4; ++screen)
        shareOnScreen(bloc, screen);
    return true;
}

bool BlocWeightTools::showBloc(ItemBloc *bloc, int screen)
{
    if (bloc && bloc->parentRow())
        shareOnScreen(bloc, screen);
    return true;
}

bool BlocWeightTools::hideBloc(ItemBloc *bloc, int screen)
{
    ItemRow *row = bloc ? bloc->parentRow() : nullptr;
    if (!row)
        return true;
    if (row->blocCountOnScreen(screen) == 1) {
        bloc->setWeight(12, screen);
        return true;
    }
    ItemBloc *previous = bloc->prevBloc(screen, 1);
    ItemBloc *next = bloc->nextBloc(screen, 1);
    if (!previous && !next) {
        bloc->setWeight(12, screen);
        return true;
    }
    const int weight = bloc->weight(screen);
    if (previous && next) {
        // The odd column goes to the next bloc: a weight of 5 adds 2 before and 3 after.
        const int half = weight / 2;
        previous->setWeight(previous->weight(screen) + half, screen);
        next->setWeight(next->weight(screen) + weight - half, screen);
    } else if (next) {
        next->setWeight(next->weight(screen) + weight, screen);
    } else {
        previous->setWeight(previous->weight(screen) + weight, screen);
    }
    return true;
}

bool BlocWeightTools::releaseBlocWeights(ItemBloc *bloc)
{
    if (!bloc)
        return true;
    for (int screen = 0; screen < 4; ++screen) {
        // On a screen where the bloc is hidden it takes no columns in the line, so giving its
        // weight away there would push the line past 12.
        if (bloc->isVisibleOnScreen(screen))
            hideBloc(bloc, screen);
    }
    return true;
}

bool BlocWeightTools::equalizeLine(const QList<ItemBloc *> &blocs, int screen)
{
    const int n = blocs.size();
    if (n == 0)
        return false;
    // More than 12 blocs get one column each rather than a share of 0.
    const int share = qMax(1, 12 / n);
    // Five blocs get 12 / 5 = 2 each and the last 12 - 8 = 4; above 12 blocs rest is 0 and share
    // is 1 throughout.
    const int rest = n > 12 ? 0 : 12 - share * (n - 1);
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        const int weight = i + 1 == n && rest > 0 ? rest : share;
        if (blocs.at(i)->weight(screen) == weight)
            continue;
        blocs.at(i)->setWeight(weight, screen);
        changed = true;
    }
    return changed;
}

bool BlocWeightTools::equalizeRow(ItemRow *row, int screen)
{
    if (!row)
        return false;
    bool changed = false;
    const QList<QList<ItemBloc *>> lines = linesOnScreen(row, screen);
    // equalizeLine stands left of the || so that it still runs for later lines once changed is
    // true.
    for (const QList<ItemBloc *> &line : lines)
        changed = equalizeLine(line, screen) || changed;
    return changed;
}
