/*
 * Asks for a style name and closes with success only when the name is usable. The validator limits
 * what can be typed and the OK button follows whether the field is empty, while accept() makes the
 * final test against the manager's names.
 */
#include "StyleAddon.h"

#include "src/Core/Styles/TextStyleManager.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

StyleAddon::StyleAddon(QWidget *parent)
    : AddonWidget(parent)
{
    setObjectName(QStringLiteral("StyleAddon"));
    resize(196, 86);
    auto *layout = new QVBoxLayout(this);
    mLabel = new QLabel(tr("Style Name"), this);
    mLabel->setObjectName(QStringLiteral("label"));
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("leStyleName"));
    mName->setPlaceholderText(tr("Type name of New Style"));
    // A letter, then at least one letter, digit, hyphen or blank.
    mName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z]{1}[0-9A-Za-z-\\s]{1,}")), mName));
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mButtons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(mLabel);
    layout->addWidget(mName);
    layout->addWidget(mButtons);
    setPositionMode(AboveParentWidth);
    setMinimumWidth(270);
    setWindowTitle(tr("Add a new style - Text Component"));

    connect(mButtons, &QDialogButtonBox::accepted, this, &StyleAddon::accept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &StyleAddon::reject);
    connect(mName, &QLineEdit::textEdited, this, &StyleAddon::onTextEdited);
    // textEdited reports only the user's typing, so the slot is called once by hand to start with
    // OK disabled on the empty field.
    onTextEdited(mName->text());
}

QString StyleAddon::styleName() const
{
    return mName->text();
}

void StyleAddon::onTextEdited(const QString &text)
{
    mButtons->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}

void StyleAddon::accept()
{
    // simplified() trims the ends and joins inner blanks, so "My  Style " is compared as "My
    // Style". A name of blanks alone is refused without a message.
    const QString name = mName->text().simplified();
    if (name.isEmpty())
        return;
    TextStyleManager *manager = TextStyleManager::instance();
    // Case is ignored: "Title" clashes with an existing "title". Returning without the base call
    // keeps the pop-up open for another name. Without a manager there is nothing to compare with,
    // and the name passes.
    if (manager && manager->styleNames().contains(name, Qt::CaseInsensitive)) {
        MessageBoxZarn::information(this, QString(), tr("Style name already exists !"));
        return;
    }
    AddonWidget::accept();
}
