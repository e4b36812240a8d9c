#pragma once

#include "src/sitelune_global.h"

#include "CommonPropertyAccordingToScreen.h"
#include "PerScreenValues.h"

#include <QStringList>
#include <QVector>

// Text values per screen: five vectors (global, xs, sm, md, lg) of normally four entries.
class SITELUNE_EXPORT StringPropertyAccordingScreen : public CommonPropertyAccordingToScreen
{
    Q_OBJECT
public:
    explicit StringPropertyAccordingScreen(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;
    void useScreenAsGlobal(int screen) override;
    void spreadGlobal() override;
    // One declaration "name:<entry 0>px;" when global, else one per screen xs, sm, md, lg.
    virtual QStringList cssDeclarations(const QString &name) const;

    // Every vector becomes four copies of the text.
    void reset(const QString &text, bool global);

    // As IntPropertyAccordingScreen::value: the screen's entry, or the global one.
    QString &value(int screen, int index);
    QString value(int screen, int index) const;

private:
    PerScreenValues<QString> mValues;
};
