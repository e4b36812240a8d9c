#include "PageCssOptimizer.h"

#include <QHash>
#include <QStringView>

#include <algorithm>

// A piece of text of a rule: in the CSS read, or in the simplified text.
struct CssPart
{
    int from = 0;
    int size = 0;
    bool simplified = false;
};

struct PageCssOptimizer::Rule
{
    CssPart prelude;
    CssPart selector;
    CssPart declarations;
    bool hasUrl = false;
};

namespace {

using Rule = PageCssOptimizer::Rule;

// Minimum widths of the sm, md and lg screens, in the order their rules are written.
const int MediaWidths[] = {768, 992, 1200};

class CssRuleReader
{
public:
    CssRuleReader(const QString &css, QString *simplified)
        : mCss(css)
        , mSimplified(simplified)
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

        const CssPart inner = hasInner ? simplifiedPart(innerStart, innerStop) : CssPart();
        if (inner.size > 0) {
            rule->prelude = simplifiedPart(preludeStart, preludeEnd);
            rule->selector = simplifiedPart(outerStart, stop);
            rule->declarations = inner;
        } else {
            rule->prelude = CssPart();
            rule->selector = simplifiedPart(preludeStart, preludeEnd);
            rule->declarations = simplifiedPart(outerStart, stop);
        }
        rule->hasUrl = containsUrl(view(rule->declarations));
    }

    QStringView view(const CssPart &part) const
    {
        return QStringView((part.simplified ? mSimplified->constData() : mCss.constData()) + part.from, part.size);
    }

    static bool containsUrl(QStringView text)
    {
        for (qsizetype u = text.indexOf(QLatin1Char('u')); u >= 0 && u + 2 < text.size();
             u = text.indexOf(QLatin1Char('u'), u + 1)) {
            if (text[u + 1] == QLatin1Char('r') && text[u + 2] == QLatin1Char('l'))
                return true;
        }
        return false;
    }

    // QString::simplified() of css[from, to), but for what CSS reads as text: a quoted string
    // is kept whole, and the one blank that ends an escape belongs to the escape, so that a
    // font name comes out with every blank it holds. The text itself when nothing changes.
    CssPart simplifiedPart(int from, int to)
    {
        const QChar *data = mCss.constData();
        while (from < to && data[from].isSpace())
            ++from;
        while (to > from && data[to - 1].isSpace() && !endsEscape(from, to - 1))
            --to;
        int i = from;
        for (; i < to; i = skipToken(i, to)) {
            if (data[i].isSpace() && (data[i] != QLatin1Char(' ') || data[i + 1].isSpace()))
                break;
        }
        if (i >= to)
            return CssPart{from, to - from, false};
        CssPart part{mSimplified->size(), 0, true};
        mSimplified->append(data + from, i - from);
        while (i < to) {
            if (!data[i].isSpace()) {
                const int next = skipToken(i, to);
                mSimplified->append(data + i, next - i);
                i = next;
                continue;
            }
            mSimplified->append(QLatin1Char(' '));
            while (i < to && data[i].isSpace())
                ++i;
        }
        part.size = mSimplified->size() - part.from;
        return part;
    }

    static bool isCssBlank(QChar c)
    {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
               || c == QLatin1Char('\f');
    }

    static bool isHexDigit(QChar c)
    {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }

    // Past the token at i, before to: a quoted string whole, an escape with the blank that ends
    // it, or one character.
    int skipToken(int i, int to) const
    {
        const QChar *data = mCss.constData();
        const QChar c = data[i];
        if (c == QLatin1Char('\\'))
            return escapeEnd(i, to);
        if (c != QLatin1Char('\'') && c != QLatin1Char('"'))
            return i + 1;
        for (int j = i + 1; j < to; ++j) {
            if (data[j] == QLatin1Char('\\'))
                j = escapeEnd(j, to) - 1;
            else if (data[j] == c)
                return j + 1;
        }
        return to;
    }

    // Past the escape whose backslash is at i: its hex digits and one blank, or one character.
    int escapeEnd(int i, int to) const
    {
        const QChar *data = mCss.constData();
        int end = i + 1;
        if (end >= to)
            return to;
        if (!isHexDigit(data[end]))
            return end + 1;
        while (end < to && end - i <= 6 && isHexDigit(data[end]))
            ++end;
        if (end < to && isCssBlank(data[end]))
            ++end;
        return end;
    }

    // Whether the blank at index ends an escape that starts after from.
    bool endsEscape(int from, int index) const
    {
        // Only a backslash and one to six hex digits right before it can make it so.
        int digits = index;
        while (digits > from && index - digits < 6 && isHexDigit(mCss.at(digits - 1)))
            --digits;
        if (digits == index || digits == from || mCss.at(digits - 1) != QLatin1Char('\\'))
            return false;
        for (int i = from; i < index;) {
            const int next = skipToken(i, index + 1);
            if (next > index)
                return mCss.at(i) == QLatin1Char('\\');
            i = next;
        }
        return false;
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
    QString *mSimplified;
    int mPos = 0;
};

bool isKept(const Rule &rule, int filter)
{
    return ((filter & PageCssOptimizer::KeepUrl) && rule.hasUrl)
        || ((filter & PageCssOptimizer::KeepNoUrl) && !rule.hasUrl);
}

// The texts of the rules read.
class RuleTexts
{
public:
    RuleTexts(const QString &css, const QString &simplified)
        : mCss(css)
        , mSimplified(simplified)
    {
    }

    QStringView operator()(const CssPart &part) const
    {
        const QString &text = part.simplified ? mSimplified : mCss;
        return QStringView(text.constData() + part.from, part.size);
    }

private:
    const QString &mCss;
    const QString &mSimplified;
};

// The rules kept under one prelude.
struct PreludeRules
{
    QStringView prelude;
    std::vector<int> indexes;
};

// The preludes written, in order: the plain rules, then one media prelude per screen width,
// the first in character order that names it.
std::vector<const PreludeRules *> orderedPreludes(const std::vector<PreludeRules> &byPrelude)
{
    std::vector<const PreludeRules *> ordered;
    for (const PreludeRules &group : byPrelude) {
        if (group.prelude.isEmpty())
            ordered.push_back(&group);
    }
    for (const int width : MediaWidths) {
        const QString number = QString::number(width);
        const PreludeRules *first = nullptr;
        for (const PreludeRules &group : byPrelude) {
            if (group.prelude.isEmpty() || !group.prelude.contains(number))
                continue;
            if (!first || group.prelude.compare(first->prelude) < 0)
                first = &group;
        }
        if (first)
            ordered.push_back(first);
    }
    return ordered;
}

void append(QString *text, QStringView part)
{
    text->append(part.data(), int(part.size()));
}

// Declarations of one selector merged, the most recently added first; selectors sorted. The
// indexes are in the order the rules were read. A page repeats each selector a few times: the
// rules are grouped by selector first, and only the distinct selectors are sorted.
void appendRules(const std::vector<Rule> &rules, const RuleTexts &texts, const std::vector<int> &indexes,
                 QString *text)
{
    // Selector numbers in a table of at least twice as many slots as rules, probed in turn.
    std::size_t mask = 15;
    while (mask < 2 * indexes.size())
        mask = 2 * mask + 1;
    std::vector<int> table(mask + 1, -1);
    std::vector<QStringView> selectors;
    selectors.reserve(indexes.size());
    std::vector<int> numberOf(indexes.size());
    for (std::size_t each = 0; each < indexes.size(); ++each) {
        const QStringView selector = texts(rules[indexes[each]].selector);
        std::size_t slot = qHash(selector) & mask;
        while (table[slot] >= 0 && selectors[table[slot]] != selector)
            slot = (slot + 1) & mask;
        if (table[slot] < 0) {
            table[slot] = int(selectors.size());
            selectors.push_back(selector);
        }
        numberOf[each] = table[slot];
    }

    // The rules of each selector side by side, the last read first.
    std::vector<int> firstOf(selectors.size() + 1, 0);
    for (const int number : numberOf)
        ++firstOf[number + 1];
    for (std::size_t number = 1; number < firstOf.size(); ++number)
        firstOf[number] += firstOf[number - 1];
    std::vector<int> grouped(indexes.size());
    std::vector<int> next(firstOf.begin(), firstOf.end() - 1);
    for (std::size_t each = indexes.size(); each-- > 0;)
        grouped[next[numberOf[each]]++] = indexes[each];

    std::vector<int> order(selectors.size());
    for (std::size_t number = 0; number < order.size(); ++number)
        order[number] = int(number);
    std::sort(order.begin(), order.end(),
              [&selectors](int a, int b) { return selectors[a].compare(selectors[b]) < 0; });

    for (const int number : order) {
        const int first = firstOf[number];
        const int last = firstOf[number + 1];
        int length = 0;
        for (int each = first; each < last; ++each)
            length += rules[grouped[each]].declarations.size;
        if (length == 0)
            continue;
        append(text, selectors[number]);
        text->append(QLatin1String(" {"));
        for (int each = first; each < last; ++each)
            append(text, texts(rules[grouped[each]].declarations));
        text->append(QLatin1String("}\n"));
    }
}

} // namespace

PageCssOptimizer::PageCssOptimizer(const QString &css)
    : mCss(css)
{
    // Simplifying blanks never lengthens a text.
    mSimplified.reserve(mCss.size());
    CssRuleReader reader(mCss, &mSimplified);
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
    const RuleTexts texts(mCss, mSimplified);
    // A page has a handful of preludes: the plain one and a few media queries.
    std::vector<PreludeRules> byPrelude;
    for (int index = 0; index < int(mRules.size()); ++index) {
        if (!isKept(mRules[index], filter))
            continue;
        const QStringView prelude = texts(mRules[index].prelude);
        auto group = std::find_if(byPrelude.begin(), byPrelude.end(),
                                  [prelude](const PreludeRules &each) { return each.prelude == prelude; });
        if (group == byPrelude.end())
            group = byPrelude.insert(byPrelude.end(), PreludeRules{prelude, {}});
        group->indexes.push_back(index);
    }
    // At most every rule kept, each with its selector, " {", "}" and a line break.
    int length = 0;
    for (const PreludeRules &group : byPrelude) {
        length += int(group.prelude.size()) + 4;
        for (const int index : group.indexes)
            length += mRules[index].selector.size + mRules[index].declarations.size + 4;
    }
    QString text;
    text.reserve(length);
    for (const PreludeRules *group : orderedPreludes(byPrelude)) {
        if (group->prelude.isEmpty()) {
            appendRules(mRules, texts, group->indexes, &text);
            continue;
        }
        append(&text, group->prelude);
        text += QLatin1String("{\n");
        appendRules(mRules, texts, group->indexes, &text);
        text += QLatin1String("}\n");
    }
    return text;
}
