/*
 * Builds a fixed-size about box with the application's icon, name, version and, where there is
 * one, revision. The constructor only reserves room for the icon with an empty label; paintEvent()
 * then draws the pixmap into that place.
 */
#include "AboutDialog.h"

#include "zarncommon/Application/CoreApplicationUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

AboutDialog::AboutDialog(QWidget *parent)
    : Dialog(parent)
{
    setWindowTitle(QString());
    setFixedSize(300, 200);

    const QPixmap original(CoreApplicationUtils::iconApplication());
    mIconSize = original.size().scaled(mIconSide, mIconSide, Qt::KeepAspectRatio);
    // The pixmap is kept at twice the shown size, so an icon shown at 64 by 48 is stored at 128 by
    // 96 and has detail to spare on dense screens.
    const QSize doubled(int(std::lround(mIconSize.width() * 2.0)), int(std::lround(mIconSize.height() * 2.0)));
    if (!original.isNull())
        mIcon = original.scaled(doubled, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 20);

    mIconPlaceholder = new QLabel(this);
    mIconPlaceholder->setObjectName(QStringLiteral("label_icon"));
    mIconPlaceholder->setFixedSize(mIconSize);

    auto *name = new QLabel(CoreApplicationUtils::applicationGuiName(), this);
    name->setObjectName(QStringLiteral("label_name"));
    name->setAlignment(Qt::AlignCenter);
    DrawUtils::setWidgetTextBold(name, true);
    DrawUtils::setWidgetTextPixelSize(name, 14);

    // The label shows rich text, so version and revision are escaped to keep characters such as
    // "<" from being read as markup.
    QString versionText = QStringLiteral("Version <b>") + CoreApplicationUtils::applicationVersion().toHtmlEscaped()
                          + QStringLiteral("</b>");
    const QString revision = CoreApplicationUtils::applicationRevision();
    if (!revision.isEmpty())
        versionText += QStringLiteral(" (") + revision.toHtmlEscaped() + QLatin1Char(')');
    auto *version = new QLabel(versionText, this);
    version->setObjectName(QStringLiteral("label_version"));
    version->setTextFormat(Qt::RichText);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    version->setAlignment(Qt::AlignCenter);
    DrawUtils::setWidgetTextPixelSize(version, 12);

    // Equal stretches above and below centre the icon in the space over the name.
    layout->addStretch();
    layout->addWidget(mIconPlaceholder, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(name);
    layout->addWidget(version);

    fixCenterPositionIfParentIsNotVisible();
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::titleAction()
{
    return LocalisationTools::trQtMessages(LocalisationTools::MsgAbout);
}

void AboutDialog::paintEvent(QPaintEvent *event)
{
    Dialog::paintEvent(event);
    // Without an icon only the base class paints, and the reserved place stays empty.
    if (mIcon.isNull() || !mIconPlaceholder)
        return;

    QRect target = mIconPlaceholder->geometry();
    // Only the horizontal position changes; the height comes from the layout.
    target.moveCenter(QPoint(rect().center().x(), target.center().y()));
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.drawPixmap(target, mIcon);
}
