#include "AboutDialog.h"

#include "CoreApplicationUtils.h"
#include "DrawUtils.h"
#include "LocalisationTools.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent)
    : Dialog(parent)
{
    setWindowTitle(QString());
    setFixedSize(300, 200);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 20);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_icon"));
    const QPixmap pixmap(CoreApplicationUtils::iconApplication());
    if (!pixmap.isNull())
        icon->setPixmap(pixmap.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignCenter);

    auto *name = new QLabel(CoreApplicationUtils::applicationGuiName(), this);
    name->setObjectName(QStringLiteral("label_name"));
    name->setAlignment(Qt::AlignCenter);
    DrawUtils::setWidgetTextBold(name, true);
    DrawUtils::setWidgetTextPixelSize(name, 14);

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

    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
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
