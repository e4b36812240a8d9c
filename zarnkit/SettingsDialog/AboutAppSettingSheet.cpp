/*
 * Lays out a page with the application icon above a small grid of version and build number. Form
 * holds the widget pointers and builds the layout with placeholder texts; the constructor then
 * fills in the real values from CoreApplicationUtils and sets the sizes.
 */
#include "AboutAppSettingSheet.h"

#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

// Holds plain pointers only: the labels are children of the sheet and are deleted by Qt with it,
// not by Form.
struct AboutAppSettingSheet::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *widget_logo = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *title_version = nullptr;
    QLabel *label_version = nullptr;
    QLabel *title_build_number = nullptr;
    QLabel *label_build_number = nullptr;

    void setupUi(QWidget *sheet);
};

namespace {

// Margins of nested layouts add up: a row inside the vertical layout starts 11 + 11 = 22 pixels
// from the sheet's edge.
void setLayoutMetrics(QLayout *layout)
{
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
}

QLabel *newTitleLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    DrawUtils::setWidgetTextBold(label, true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// TextBrowserInteraction lets the user select and copy the value, which a default label does not
// allow.
QLabel *newValueLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

} // namespace

void AboutAppSettingSheet::Form::setupUi(QWidget *sheet)
{
    // A name set before this call is kept.
    if (sheet->objectName().isEmpty())
        sheet->setObjectName(QStringLiteral("AboutAppSettingSheet"));
    sheet->resize(609, 551);

    verticalLayout = new QVBoxLayout(sheet);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    setLayoutMetrics(verticalLayout);

    // Created without a parent; addLayout() below hands it to the vertical layout, and the grid is
    // treated the same way.
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    setLayoutMetrics(horizontalLayout);
    // Equal expanding spacers on both sides keep the logo centred as the sheet widens.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_logo = new QLabel(sheet);
    widget_logo->setObjectName(QStringLiteral("widget_logo"));
    widget_logo->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(widget_logo);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    setLayoutMetrics(gridLayout);
    title_version = newTitleLabel(QStringLiteral("title_version"), QStringLiteral("Version : "), sheet);
    label_version = newValueLabel(QStringLiteral("label_version"), QStringLiteral("#VERSION"), sheet);
    title_build_number = newTitleLabel(QStringLiteral("title_build_number"), QStringLiteral("Build : "), sheet);
    label_build_number = newValueLabel(QStringLiteral("label_build_number"), QStringLiteral("#BUID NUMBER"), sheet);
    gridLayout->addWidget(title_version, 0, 0);
    gridLayout->addWidget(label_version, 0, 1);
    gridLayout->addWidget(title_build_number, 1, 0);
    gridLayout->addWidget(label_build_number, 1, 1);
    verticalLayout->addLayout(gridLayout);

    // Takes the spare height, so the logo and the grid stay at the top.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

AboutAppSettingSheet::AboutAppSettingSheet(const QString &title, UserApplicationSettings *settings)
    : BaseAppSettingSheet(title, settings)
    , ui(new Form)
{
    // Must run first, since it creates the labels used below.
    ui->setupUi(this);
    ui->widget_logo->setPixmap(QPixmap(CoreApplicationUtils::iconApplication()));
    ui->widget_logo->setFixedSize(200, 200);
    // Stretches the icon to the fixed 200 by 200 label whatever its own size; an icon that is not
    // square would be distorted.
    ui->widget_logo->setScaledContents(true);
    ui->label_version->setText(CoreApplicationUtils::applicationVersion());
    ui->label_build_number->setText(CoreApplicationUtils::applicationRevision());
    DrawUtils::setWidgetTextPixelSize(ui->label_version, 16);
    DrawUtils::setWidgetTextPixelSize(ui->title_version, 16);
    DrawUtils::setWidgetTextPixelSize(ui->label_build_number, 15);
    DrawUtils::setWidgetTextPixelSize(ui->title_build_number, 15);
}

// Defined here, where Form is complete, because unique_ptr needs the full type to delete it.
AboutAppSettingSheet::~AboutAppSettingSheet() = default;
