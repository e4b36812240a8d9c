#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"

class DataCompAudio;

// The layout-designer item of the audio component: a band captioned with the file's name.
class SITELUNE_EXPORT ItemCompAudio : public ItemComponent
{
    Q_OBJECT
public:
    explicit ItemCompAudio(QGraphicsItem *parent = nullptr);

    DataComponent *newData() const override;
    InspectorComponent *newInspector() const override;
    double defaultHeight() const override { return 50; }
    void layoutChildren() override;
    void paintContent(QPainter *painter, const QString &text) override;
    void onDoubleClicked() override;

    DataCompAudio *audioData() const;

public slots:
    void doubleClick();
    // Opens the file picker through the audio inspector shown.
    virtual void editAudio();
};
