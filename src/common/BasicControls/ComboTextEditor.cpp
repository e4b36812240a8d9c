/*
 * Shows either a list item or a free name held in mCustomText, with mCustomTextFlag telling which.
 * For a free name showStyle() drops the index to -1 and paintEvent() draws the name over the
 * combo. Moving to a real item raises onIndexChanged(), which clears the flag; index -1 leaves it
 * alone.
 */
#include "ComboTextEditor.h"

#include "src/Core/Styles/TextStyleManager.h"

#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ComboTextEditor::ComboTextEditor(QWidget *parent)
    : ComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &ComboTextEditor::onIndexChanged);
}

QString ComboTextEditor::currentStyleName() const
{
    return mCustomTextFlag ? mCustomText : currentText();
}

void ComboTextEditor::onIndexChanged(int index)
{
    if (index != -1)
        mCustomTextFlag = false;
    setToolTip(currentStyleName());
}

void ComboTextEditor::showStyle(const QString &name)
{
    const int found = findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found != -1) {
        // A free name sits at index -1, so this is a real index change and its signal clears the
        // flag.
        setCurrentIndex(found);
        return;
    }
    // If an item was current, this runs onIndexChanged(-1), which sets a tool tip before the new
    // name is stored. The right tip must therefore be set afterwards.
    setCurrentIndex(-1);
    mCustomText = name;
    QString tip;
    if (name.contains(QLatin1Char('*'))) {
        // "Heading*" gives "Heading (Modified)".
        tip = QString(name).remove(QLatin1Char('*')) + QStringLiteral(" (") + tr("Modified") + QLatin1Char(')');
    } else if (name == TextStyleManager::stylesPlaceholder()) {
        const TextStyleManager *manager = TextStyleManager::instance();
        const bool hasStyles = manager && !manager->styles().isEmpty();
        tip = hasStyles ? tr("Choose a style to apply - style selection combo")
                        : tr("Create a new style first - style selection combo");
    } else {
        tip = name;
    }
    setToolTip(tip);
    mCustomTextFlag = true;
    update();
    // Fills the edit field of an editable combo; in a plain one it changes nothing, as the name is
    // not in the list.
    setCurrentText(name);
}

void ComboTextEditor::keyReleaseEvent(QKeyEvent *event)
{
    // In an editable combo currentText() is what the user typed, which may differ from
    // mCustomText.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit editActivated(currentText());
    ComboBox::keyReleaseEvent(event);
}

void ComboTextEditor::paintEvent(QPaintEvent *event)
{
    ComboBox::paintEvent(event);
    if (!mCustomTextFlag)
        return;
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = mCustomText;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
