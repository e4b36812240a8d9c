#include "PageCssOptimizer.h"

#include <QMap>

#include <algorithm>

struct PageCssOptimizer::Rule
{
    QString prelude;
    QString selector;
    QString declarations;
    bool hasUrl = false;
};

namespace {

using Rule = PageCssOptimizer::Rule;

// Minimum widths of the sm, md and lg screens, in the order their rules are written.
const int MediaWidths[] = {768, 992, 1200};

// QString::simplified() of css[from, to) in one allocation.
QString simplifiedPart(const QString &css, int from, int to)
{
    const QChar *data = css.constData();
    while (from < to && data[from].isSpace())
        ++from;
    while (to > from && data[to - 1].isSpace())
        --to;
    QString out(to - from, Qt::Uninitialized);
    QChar *write = out.data();
    const QChar *const start = write;
    for (int i = from; i < to; ++i) {
        if (!data[i].isSpace()) {
            *write++ = data[i];
            continue;
        }
        *write++ = QLatin1Char(' ');
        while (i + 1 < to && data[i + 1].isSpace())
            ++i;
    }
    out.resize(int(write - start));
    return out;
}

class CssRuleReader
{
public:
    explicit CssRuleReader(const QString &css)
        : mCss(css)
    {
    }

    // The next rule, false at the end of the text.
    bool next(Rule *rule)
    {
        const int open = mCss.indexOf(QLatin1Char('{'), mPos);
        if (open < 0) {
            mPos = mCss.size();
            return false;
        }
        const int preludeStart = mPos;
        mPos = open + 1;
        readBlock(preludeStart, open, rule);
        return true;
    }

private:
    void readBlock(int preludeStart, int preludeEnd, Rule *rule)
    {
        const QChar *data = mCss.constData();
        const int size = mCss.size();
        int stop = mPos;
        while (stop < size && data[stop] != QLatin1Char('}') && data[stop] != QLatin1Char('{'))
            ++stop;
        const int outerStart = mPos;
        const bool hasInner = stop < size && data[stop] == QLatin1Char('{');
        int innerStart = 0;
        int innerStop = 0;
        if (hasInner) {
            const int end = mCss.indexOf(QLatin1Char('}'), stop + 1);
            innerStart = stop + 1;
            innerStop = end < 0 ? size : end;
            mPos = innerStop + 1;
            skipOuterClose();
        } else {
            mPos = qMin(stop + 1, size);
        }

        QString inner = hasInner ? simplifiedPart(mCss, innerStart, innerStop) : QString();
        if (!inner.isEmpty()) {
            rule->prelude = simplifiedPart(mCss, preludeStart, preludeEnd);
            rule->selector = simplifiedPart(mCss, outerStart, stop);
            rule->declarations = std::move(inner);
        } else {
            rule->prelude.clear();
            rule->selector = simplifiedPart(mCss, preludeStart, preludeEnd);
            rule->declarations = simplifiedPart(mCss, outerStart, stop);
        }
        rule->hasUrl = rule->declarations.contains(QLatin1String("url"));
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

bool isKept(const Rule &rule, int filter)
{
    return ((filter & PageCssOptimizer::KeepUrl) && rule.hasUrl)
        || ((filter & PageCssOptimizer::KeepNoUrl) && !rule.hasUrl);
}

// The preludes written, in order: the plain rules, then one media prelude per screen width.
QStringList orderedPreludes(const QMap<QString, std::vector<int>> &byPrelude)
{
    QStringList preludes{QString()};
    for (const int width : MediaWidths) {
        const QString number = QString::number(width);
        for (auto it = byPrelude.cbegin(); it != byPrelude.cend(); ++it) {
            if (!it.key().isEmpty() && it.key().contains(number)) {
                preludes << it.key();
                break;
            }
        }
    }
    return preludes;
}

// Declarations of one selector merged, the most recently added first; selectors sorted.
void appendRules(const std::vector<Rule> &rules, std::vector<int> indexes, QString *text)
{
    std::sort(indexes.begin(), indexes.end(), [&rules](int a, int b) {
        const int order = QString::compare(rules[a].selector, rules[b].selector);
        return order != 0 ? order < 0 : a > b;
    });
    for (std::size_t first = 0; first < indexes.size();) {
        const QString &selector = rules[indexes[first]].selector;
        std::size_t last = first + 1;
        int length = rules[indexes[first]].declarations.size();
        while (last < indexes.size() && rules[indexes[last]].selector == selector)
            length += rules[indexes[last++]].declarations.size();
        if (length > 0) {
            text->reserve(text->size() + selector.size() + length + 4);
            text->append(selector);
            text->append(QLatin1String(" {"));
            for (std::size_t each = first; each < last; ++each)
                text->append(rules[indexes[each]].declarations);
            text->append(QLatin1String("}\n"));
        }
        first = last;
    }
}

} // namespace

PageCssOptimizer::PageCssOptimizer(const QString &css)
{
    CssRuleReader reader(css);
    Rule rule;
    while (reader.next(&rule))
        mRules.push_back(rule);
}

PageCssOptimizer::PageCssOptimizer(const QString &css, int filter)
    : PageCssOptimizer(css)
{
    mFilter = filter;
}

PageCssOptimizer::~PageCssOptimizer() = default;

QString PageCssOptimizer::result(int filter) const
{
    QMap<QString, std::vector<int>> byPrelude;
    for (int index = 0; index < int(mRules.size()); ++index) {
        if (isKept(mRules[index], filter))
            byPrelude[mRules[index].prelude].push_back(index);
    }
    QString text;
    for (const QString &prelude : orderedPreludes(byPrelude)) {
        const std::vector<int> indexes = byPrelude.value(prelude);
        if (prelude.isEmpty()) {
            appendRules(mRules, indexes, &text);
            continue;
        }
        text += prelude + QLatin1String("{\n");
        appendRules(mRules, indexes, &text);
        text += QLatin1String("}\n");
    }
    return text;
}
