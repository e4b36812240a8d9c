#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/MessagesLocalization/LocalizerToolWidget.h"

// The web-message editor of the program: adds the thematic filters of the generated site's
// features (cookie banner, web forms, search).
class SITELUNE_EXPORT SiteluneLocalizerToolWidget : public LocalizerToolWidget
{
    Q_OBJECT
public:
    SiteluneLocalizerToolWidget(QWidget *parent, DataLocalizer::ModeLocalizer mode, const LocalizerToolInput &input);

    QList<FilteringMessageItemInfos> searchMessageFiltering() const override;
};
