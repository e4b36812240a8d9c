/*
 * Stores, copies and searches one message. sync and copy both run over the same five members, so a
 * new member belongs in both. A search goes through match, which filters by key pattern, then
 * tries the typed text as it stands, then the separate words against the text folded by
 * collateText.
 */
#include "MessagesLocalizerItem.h"

#include "SearchCriterias.h"
#include "Serializable/SContext.h"

#include <QRegularExpression>

#include <algorithm>

SERIALIZABLE_REGISTER(MessagesLocalizerItem)

MessagesLocalizerItem::MessagesLocalizerItem()
    : Serializable(false)
{
}

MessagesLocalizerItem::~MessagesLocalizerItem() = default;

QString MessagesLocalizerItem::className() const
{
    return QStringLiteral("MessagesLocalizerItem");
}

void MessagesLocalizerItem::sync()
{
    context()->sync(QStringLiteral("key"), mKey);
    context()->sync(QStringLiteral("tr"), mTranslation);
    context()->sync(QStringLiteral("finished"), mFinished);
    context()->sync(QStringLiteral("comment"), mComment);
    context()->sync(QStringLiteral("tags"), mTags);
}

const char *MessagesLocalizerItem::classNameLowLevel() const
{
    return "MessagesLocalizerItem";
}

void MessagesLocalizerItem::copy(const Serializable &other)
{
    // An object of another type is ignored, leaving this item as it was.
    const auto *item = dynamic_cast<const MessagesLocalizerItem *>(&other);
    if (!item || item == this)
        return;
    mKey = item->mKey;
    mTranslation = item->mTranslation;
    mFinished = item->mFinished;
    mComment = item->mComment;
    mTags = item->mTags;
}

Serializable *MessagesLocalizerItem::newInstance()
{
    return new MessagesLocalizerItem;
}

bool MessagesLocalizerItem::extractPrestaInfos(QString &after, QString &before) const
{
    const QString firstLine = mComment.section(QLatin1Char('\n'), 0, 0);
    const int at = firstLine.indexOf(QLatin1Char('@'));
    // A missing "@" gives -1 and a leading one 0; both leave the arguments untouched. "Shop @
    // Cart" gives before "Shop" and after "Cart".
    if (at <= 0)
        return false;
    before = firstLine.left(at).trimmed();
    after = firstLine.mid(at + 1).trimmed();
    return true;
}

QString MessagesLocalizerItem::collateText(const QString &text)
{
    static const QRegularExpression notAsciiWordOrSpace(QStringLiteral("[^a-zA-Z0-9\\s]"));
    static const QRegularExpression punctuation(QStringLiteral("[^\\w\\s]"),
                                                QRegularExpression::UseUnicodePropertiesOption);

    QString folded = text.toLower().simplified();
    folded.replace(punctuation, QStringLiteral(" "));

    QString result;
    result.reserve(folded.size());
    for (const QChar c : qAsConst(folded)) {
        // Characters above 255 are kept whole; the others are decomposed, so that "é" becomes "e"
        // plus a combining accent, which the ASCII test drops. "L'été" thus ends as "l ete".
        if (c.unicode() > 255) {
            result += c;
            continue;
        }
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        for (const QChar part : decomposed) {
            if (!notAsciiWordOrSpace.match(QString(part)).hasMatch())
                result += part;
        }
    }
    return result;
}

bool MessagesLocalizerItem::match(const SearchCriterias &criteria, DataLocalizer *store) const
{
    Q_UNUSED(store)
    const QStringList &patterns = criteria.patterns();
    if (!patterns.isEmpty()) {
        // One pattern found in the key is enough; without patterns every key passes.
        const bool inTheme = std::any_of(patterns.cbegin(), patterns.cend(), [this](const QString &pattern) {
            return mKey.contains(pattern, Qt::CaseInsensitive);
        });
        if (!inTheme)
            return false;
    }

    const QString query = criteria.fullSearchQuery();
    // An empty query is contained in any string, so it accepts whatever passed the patterns.
    if (mTranslation.contains(query, Qt::CaseInsensitive) || mKey.contains(query, Qt::CaseInsensitive))
        return true;

    const QStringList keywords = criteria.keywords();
    const auto containsAll = [&keywords](const QString &text) {
        return std::all_of(keywords.cbegin(), keywords.cend(), [&text](const QString &word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
    };
    // The words must all occur in the same text: one found only in the translation and another
    // only in the key do not add up. They are not folded here, so callers pass them already folded
    // to match the collated translation.
    return containsAll(collateText(mTranslation)) || containsAll(mKey);
}
