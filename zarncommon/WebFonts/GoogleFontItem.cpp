/*
 * Describes a font family from its JSON object, which is kept whole: the names and variants are
 * read from it at each call. The weight table alone is computed in advance, by the constructor,
 * from variant texts such as "regular" or "700italic". The static label functions need no item and
 * turn a variant, or a weight and a slant, into a translated text.
 */
#include "GoogleFontItem.h"

#include <QJsonArray>

#include <algorithm>

namespace {

bool containsVariant(const QStringList &variants, const QString &variant)
{
    // Compares whole entries, so "700" is not found in a list holding just "700italic".
    return variants.contains(variant, Qt::CaseInsensitive);
}

} // namespace

GoogleFontItem::GoogleFontItem(const QJsonObject &object)
    : mObject(object)
{
    analyze1();
}

QString GoogleFontItem::family() const
{
    // A missing key gives an empty string, as in a default-constructed item.
    return mObject.value(QStringLiteral("family")).toString();
}

QString GoogleFontItem::compressedFamily() const
{
    return family().remove(QLatin1Char(' '));
}

QStringList GoogleFontItem::allVariants() const
{
    QStringList variants;
    const QJsonArray array = mObject.value(QStringLiteral("variants")).toArray();
    for (const QJsonValue &value : array)
        variants << value.toString();
    return variants;
}

QStringList GoogleFontItem::commonVariants() const
{
    const QStringList variants = allVariants();
    QStringList common;
    // The order here, not that of the JSON, is the order of the result.
    for (const QString &variant : {QStringLiteral("regular"), QStringLiteral("italic"),
                                   QStringLiteral("700"), QStringLiteral("700italic")}) {
        if (containsVariant(variants, variant))
            common << variant;
    }
    return common;
}

QList<int> GoogleFontItem::availableWeights() const
{
    // QMap keeps its keys sorted, so the weights come in ascending order.
    return mWeights.keys();
}

QString GoogleFontItem::labelFromVariant(const QString &variant)
{
    const QString text = variant.trimmed();
    if (text.compare(QLatin1String("regular"), Qt::CaseInsensitive) == 0)
        return labelWeight(400, false);
    if (text.compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0)
        return labelWeight(400, true);
    const bool italic = text.contains(QLatin1String("italic"), Qt::CaseInsensitive);
    // Taking the word away leaves the number: "700italic" gives 700.
    const int weight = QString(text).remove(QStringLiteral("italic")).toInt();
    return labelWeight(weight, italic);
}

QString GoogleFontItem::labelWeight(int weight, bool italic)
{
    QString label;
    if (weight < 400)
        label = tr("Lighter weight (%1)").arg(weight);
    else if (weight == 400)
        label = tr("Normal weight");
    else if (weight == 700)
        label = tr("Bold weight");
    else
        label = tr("Bolder weight (%1)").arg(weight);
    if (italic)
        label += QStringLiteral(" (Italic)");
    return label;
}

void GoogleFontItem::analyze1()
{
    mWeights.clear();
    const QStringList variants = allVariants();
    QList<int> weights;
    for (const QString &variant : variants) {
        const QString lower = variant.toLower();
        bool ok = false;
        // "regular" and "italic" alone leave an empty text, which toInt() refuses, so ok tells the
        // numbered variants from the worded ones.
        const int weight = QString(lower).remove(QStringLiteral("italic")).remove(QStringLiteral("regular")).toInt(&ok);
        if (ok && !weights.contains(weight))
            weights << weight;
        if (lower.contains(QLatin1String("regular")) && !weights.contains(400))
            weights << 400;
    }
    std::sort(weights.begin(), weights.end());

    for (const int weight : qAsConst(weights)) {
        if (weight == 400) {
            // Weight 400 is looked up by its words, the others by their number: "300" and
            // "700italic" give 300 upright only and 700 italic only.
            mWeights.insert(weight, GoogleFontWeightDetail(containsVariant(variants, QStringLiteral("regular")),
                                                           containsVariant(variants, QStringLiteral("italic"))));
            continue;
        }
        const QString number = QString::number(weight);
        mWeights.insert(weight, GoogleFontWeightDetail(containsVariant(variants, number),
                                                       containsVariant(variants, number + QStringLiteral("italic"))));
    }
}
