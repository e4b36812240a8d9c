/*
 * Wraps a line edit and delays its change signal through a single-shot timer. A change in the
 * field reaches onSearchChange(), which restarts the timer; its timeout runs applySearch(), which
 * emits the text. Text set through setText() takes the same path as typing. basicSplitWords() is a
 * separate helper that keeps no state.
 */
#include "SearchLineEdit.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

SearchLineEdit::SearchLineEdit(QWidget *parent)
    : QWidget(parent)
    , mLineEdit(new PrivateLineEditSearch(this))
    , mTimer(new QTimer(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mLineEdit);

    mTimer->setSingleShot(true);
    mTimer->setInterval(300);
    connect(mTimer, &QTimer::timeout, this, &SearchLineEdit::applySearch);
    connect(mLineEdit, &QLineEdit::textChanged, this, &SearchLineEdit::onSearchChange);

    mLineEdit->setFixedHeight(30);
    mLineEdit->setPlaceholderText(tr("Search placeholder"));
}

void SearchLineEdit::setText(const QString &text)
{
    if (mLineEdit)
        mLineEdit->setText(text);
}

QString SearchLineEdit::text() const
{
    return mLineEdit ? mLineEdit->text() : QString();
}

void SearchLineEdit::setPlaceholderText(const QString &text)
{
    if (mLineEdit)
        mLineEdit->setPlaceholderText(text);
}

void SearchLineEdit::setSearchHeight(int height)
{
    if (mLineEdit)
        mLineEdit->setFixedHeight(height);
}

// The field is handed out as a guarded pointer; the other methods test it because it becomes null
// if the field is deleted.
QPointer<PrivateLineEditSearch> SearchLineEdit::lineEdit() const
{
    return mLineEdit;
}

void SearchLineEdit::clearWithoutSignal()
{
    // The field emits its change signal during clear(), so the flag needs to be up only around
    // that call to keep onSearchChange() from starting the timer.
    mMuted = true;
    if (mLineEdit) {
        mLineEdit->clear();
        mLineEdit->update();
    }
    mMuted = false;
}

void SearchLineEdit::applySearch()
{
    if (!mLineEdit)
        return;
    mLineEdit->update();
    emit textChanged(mLineEdit->text());
}

void SearchLineEdit::onSearchChange(const QString &text)
{
    Q_UNUSED(text)
    if (!mMuted)
        mTimer->start();
}

QStringList SearchLineEdit::basicSplitWords(const QString &text)
{
    static const QRegularExpression punctuation(QStringLiteral("[^\\w\\s]"),
                                                QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression nonAscii(QStringLiteral("[^a-zA-Z0-9\\s]"));

    QString cleaned = text.toLower().simplified();
    // Punctuation becomes a space, not nothing, so "l'été" gives two words.
    cleaned.replace(punctuation, QStringLiteral(" "));

    QString folded;
    folded.reserve(cleaned.size());
    for (const QChar c : qAsConst(cleaned)) {
        // Characters above 255 pass unchanged, since the ASCII pattern below would erase other
        // scripts.
        if (c.unicode() > 255) {
            folded.append(c);
            continue;
        }
        // Decomposition splits "é" into "e" and a combining accent, and the pattern then removes
        // the accent.
        QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        folded.append(decomposed.remove(nonAscii));
    }

    // Replaced punctuation can leave runs of spaces, hence the skipped empty parts.
    const QStringList words = folded.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QSet<QString> unique(words.begin(), words.end());
    return QStringList(unique.begin(), unique.end());
}
