#pragma once

#include "src/sitelune_global.h"

#include "VideoInfo.h"
#include "src/Elements/DataComponent.h"

class ComponentMargin;
class HtmlCode;

// The video component: a link or embed code pasted by the user. A YouTube, Vimeo or
// Dailymotion video becomes a responsive embed; any other code is written as pasted.
class SITELUNE_EXPORT DataCompVideo : public DataComponent
{
    Q_OBJECT
public:
    enum VideoKind { NotRecognised = 0, YouTube = 1, Vimeo = 2, Dailymotion = 3 };

    explicit DataCompVideo(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    QString displayName(int screen) const override;
    bool needsPlaceholderHeight() const override;
    void generateHtml(SynchronizationContext *context, LocalizedData *langData, IndentedTextWriter *writer) override;

    // The kind of video the code designates; the embed address and declared size go in info.
    static int recogniseVideo(const QString &code, VideoInfo &info);
    // The embed hosts, from the program's settings; the services' own hosts by default.
    static QString youTubeHost();
    static QString vimeoHost();
    static QString dailymotionHost();

    QString zoneName() const { return mZoneName; }
    void setZoneName(const QString &name) { mZoneName = name; }
    QString *zoneNameValue() { return &mZoneName; }
    HtmlCode *htmlCode() const { return mHtml; }
    ComponentMargin *externalMargin() const { return mExternalMargin; }

private:
    QString mZoneName;
    HtmlCode *mHtml;
    ComponentMargin *mExternalMargin;
};
