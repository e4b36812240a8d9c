#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/Localized/LocalizedDataText.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"
#include "src/common/BasicControls/CheckBox.h"

#include <QPointer>

// The text component's inspector: whether the text takes part in the site's search index.
// Sub pages are not indexed on their own, so the inspector is disabled there.
class SITELUNE_EXPORT InspectorCompText : public InspectorComponent
{
    Q_OBJECT
public:
    explicit InspectorCompText(QWidget *parent = nullptr);

    BasicControls::CheckBox *indexCheck() const { return mIndexCheck; }
    LocalizedDataText *langText() const { return mLangText; }

protected:
    void enterDatas() override;
    void enterLangData(LocalizedData *data) override;

private:
    QPointer<BasicControls::CheckBox> mIndexCheck;
    QPointer<LocalizedDataText> mLangText;
};
