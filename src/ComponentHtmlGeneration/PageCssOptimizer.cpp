#include "PageCssOptimizer.h"

#include <QList>
#include <QMap>
#include <QMultiMap>

namespace {

using SelectorRules = QMultiMap<QString, QString>;

struct CssMediaGroup
{
    QString prelude;
    SelectorRules rules;
};

struct CssRule
{
    QString prelude;
    QString selector;
    QString declarations;
};

// Minimum widths of the sm, md and lg screens, in the order their rules are written.
const int MediaWidths[] = {768, 992, 1200};

class CssRuleReader
{
public:
    explicit CssRuleReader(const QString &css)
        : mCss(css)
    {
    }

    // The next rule, false at the end of the text.
    bool next(CssRule *rule)
    {
        const int open = mCss.indexOf(QLatin1Char('{'), mPos);
        if (open < 0) {
            mPos = mCss.size();
            return false;
        }
        const QString prelude = mCss.mid(mPos, open - mPos).simplified();
        mPos = open + 1;
        readBlock(prelude, rule);
        return true;
    }

private:
    void readBlock(const QString &prelude, CssRule *rule)
    {
        int stop = mPos;
        while (stop < mCss.size() && mCss.at(stop) != QLatin1Char('}') && mCss.at(stop) != QLatin1Char('{'))
            ++stop;
        QString outer = mCss.mid(mPos, stop - mPos);
        QString inner;
        const bool hasInner = stop < mCss.size() && mCss.at(stop) == QLatin1Char('{');
        if (hasInner) {
            const int end = mCss.indexOf(QLatin1Char('}'), stop + 1);
            const int innerStop = end < 0 ? mCss.size() : end;
            inner = mCss.mid(stop + 1, innerStop - stop - 1);
            mPos = innerStop + 1;
            skipOuterClose();
        } else {
            mPos = qMin(stop + 1, mCss.size());
        }

        outer = outer.simplified();
        inner = inner.simplified();
        if (!inner.isEmpty())
            *rule = {prelude, outer, inner};
        else
            *rule = {QString(), prelude, outer};
    }

    // The inner rule of a media block ends the block: its own "}" follows, maybe after blanks.
    void skipOuterClose()
    {
        int pos = mPos;
        while (pos < mCss.size() && mCss.at(pos).isSpace())
            ++pos;
        if (pos < mCss.size() && mCss.at(pos) == QLatin1Char('}'))
            mPos = pos + 1;
    }

    const QString &mCss;
    int mPos = 0;
};

bool isKept(const QString &declarations, int filter)
{
    const bool hasUrl = declarations.contains(QLatin1String("url"));
    return ((filter & PageCssOptimizer::KeepUrl) && hasUrl)
        || ((filter & PageCssOptimizer::KeepNoUrl) && !hasUrl);
}

QList<CssMediaGroup> orderedGroups(const QMap<QString, SelectorRules> &byPrelude)
{
    QList<CssMediaGroup> groups;
    groups.append({QString(), byPrelude.value(QString())});
    for (const int width : MediaWidths) {
        const QString number = QString::number(width);
        for (auto it = byPrelude.cbegin(); it != byPrelude.cend(); ++it) {
            if (!it.key().isEmpty() && it.key().contains(number)) {
                groups.append({it.key(), it.value()});
                break;
            }
        }
    }
    return groups;
}

// Declarations of one selector merged, the most recently added first.
QString rulesText(const SelectorRules &rules)
{
    QString text;
    const QStringList selectors = rules.uniqueKeys();
    for (const QString &selector : selectors) {
        const QString declarations = rules.values(selector).join(QString());
        if (!declarations.isEmpty())
            text += selector + QLatin1String(" {") + declarations + QLatin1String("}\n");
    }
    return text;
}

} // namespace

PageCssOptimizer::PageCssOptimizer(const QString &css, int filter)
    : mCss(css)
    , mFilter(filter)
{
    QMap<QString, SelectorRules> byPrelude;
    CssRuleReader reader(mCss);
    CssRule rule;
    while (reader.next(&rule)) {
        if (isKept(rule.declarations, mFilter))
            byPrelude[rule.prelude].insert(rule.selector, rule.declarations);
    }

    for (const CssMediaGroup &group : orderedGroups(byPrelude)) {
        const QString rules = rulesText(group.rules);
        if (group.prelude.isEmpty())
            mResult += rules;
        else
            mResult += group.prelude + QLatin1String("{\n") + rules + QLatin1String("}\n");
    }
}
