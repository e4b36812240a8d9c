/*
 * Builds one content widget with two group boxes, the web fonts above the text styles, each a
 * description label over its manager widget. The boxes are filled first, then styled together and
 * handed to the dialog frame, and the tool bar is set up last.
 */
#include "FrameStylesAndFonts.h"

#include "FontManagerWidget.h"
#include "StyleManagerWidget.h"
#include "src/Core/WebFonts/WebFontEditorWidget.h"
#include "src/Shell/Frames/GroupBoxStyle.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

FrameStylesAndFonts::FrameStylesAndFonts(QWidget *parent, const QString &title)
    : FrameDialogOkCancel(parent, title)
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);

    auto *fontsBox = new QGroupBox(tr("WebFont Manager - group settings"), content);
    auto *fontsLayout = new QVBoxLayout(fontsBox);
    // A little room so that the description clears the box title.
    fontsLayout->setContentsMargins(8, 12, 8, 8);
    auto *fontsLabel = new QLabel(WebFontEditorWidget::webFontSiteDescription(), fontsBox);
    fontsLabel->setWordWrap(true);
    // Links in the description are shown but cannot be followed or selected.
    fontsLabel->setOpenExternalLinks(false);
    fontsLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    fontsLayout->addWidget(fontsLabel);
    mFonts = new FontManagerWidget(fontsBox);
    fontsLayout->addWidget(mFonts);
    layout->addWidget(fontsBox);

    auto *stylesBox = new QGroupBox(tr("Style Manager - group settings"), content);
    auto *stylesLayout = new QVBoxLayout(stylesBox);
    stylesLayout->setContentsMargins(8, 12, 8, 8);
    // The text is looked up in the translations of StyleManagerWidget; tr() would search those of
    // this class.
    auto *stylesLabel = new QLabel(QCoreApplication::translate("StyleManagerWidget", "Description text styles"),
                                   stylesBox);
    stylesLabel->setWordWrap(true);
    stylesLayout->addWidget(stylesLabel);
    mStyles = new StyleManagerWidget(stylesBox);
    stylesLayout->addWidget(mStyles);
    layout->addWidget(stylesBox);
    layout->addStretch();

    styleGroupBoxes(content);
    setContentWidget(content);
    // The qualified name calls the base dialog's version directly, past any override in a class
    // between.
    FrameDialogBaseSL::initToolBar(false);
}
