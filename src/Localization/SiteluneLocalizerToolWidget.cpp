/*
 * Supplies the editor's thematic filters, each pairing a label with the text patterns of its
 * messages. The list is rebuilt on every call, so tr() is looked up again each time.
 */
#include "SiteluneLocalizerToolWidget.h"

namespace {

FilteringMessageItemInfos filter(const QString &label, const QStringList &patterns)
{
    FilteringMessageItemInfos info;
    info.label = label;
    info.patterns = patterns;
    return info;
}

} // namespace

SiteluneLocalizerToolWidget::SiteluneLocalizerToolWidget(QWidget *parent, DataLocalizer::ModeLocalizer mode,
                                                         const LocalizerToolInput &input)
    : LocalizerToolWidget(parent, mode, input)
{
}

QList<FilteringMessageItemInfos> SiteluneLocalizerToolWidget::searchMessageFiltering() const
{
    // Labels are translated but patterns are fixed literals, so the interface language does not
    // change them; "%1" stays an unfilled placeholder.
    return {
        filter(tr("Cookie banner thematic"), {QStringLiteral("cookiebanner:")}),
        filter(tr("Web form thematic"),
               {QStringLiteral("form:"), QStringLiteral("recaptcha not validated !"),
                QStringLiteral("invalid email !"), QStringLiteral("form successfully sent !")}),
        filter(tr("Search thematic"), {QStringLiteral("%1 result found !"), QStringLiteral("search placeholder")}),
    };
}
