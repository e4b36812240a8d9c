/*
 * Builds the palette of draggable page elements and keeps its buttons in step with the editor. The
 * constructor makes short-lived sample elements, and addElementButton turns each into a button
 * that keeps the sample's XML and reports clicks and drags to the editor and its scene. Structure
 * elements come first, then components, then the button that toggles the extended panel. After
 * that, updateButtons alone decides what is visible, from the scene's screen, filter and page
 * kind; it runs on signals about the screen, the search and the opened page.
 */
#include "ComponentPanelWidget.h"

#include "ButtonItemGenerator.h"

#include "src/Components/Anchor/DataCompAnchor.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Carousel/DataCompCarousel.h"
#include "src/Components/Color/DataCompColor.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Gallery/DataCompGallery.h"
#include "src/Components/Image/DataCompImage.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Spacer/DataCompSpacer.h"
#include "src/Components/SubPage/DataCompSubPage.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/CurrentPageManager.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/BasicProperties/ScreenProperties.h"
#include "src/Elements/DataBlocContainer.h"
#include "src/Elements/DataContainer.h"
#include "src/Elements/DataRow.h"
#include "src/Elements/DataRowJump.h"
#include "src/Elements/DataRowSpacer.h"
#include "src/FramePageEditor/BSLayoutDesigner/BScreenDefinition.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutEditor.h"
#include "src/FramePageEditor/BSLayoutDesigner/PageLayoutScene.h"
#include "src/FramePageEditor/SearchManager/SearchGlobalHandler.h"
#include "src/Shell/GuiSignalHandler.h"
#include "src/common/Theme/GuiTheme.h"
#include "zarncommon/Images/ImageUtils.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPixmap>

namespace {

// The palette's width when its buttons need no more; a narrow window squeezes it down to that.
const int UsualWidth = 1000;

// A plain QWidget paints its palette's window color only with auto fill on. The fixed width also
// lets fullRowWidth count the line as exactly 1.
QWidget *separatorLine(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, GuiTheme::colorBarBackground());
    line->setPalette(palette);
    return line;
}

QWidget *transparentGroup(QWidget *parent, const QMargins &margins)
{
    auto *group = new QWidget(parent);
    group->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    return group;
}

QString paletteTr(const char *text)
{
    return QCoreApplication::translate("ComponentPanelWidget", text);
}

// The width of a row of widgets with every one of them shown, nested rows included.
int fullRowWidth(const QWidget *row)
{
    // Measured widget by widget, because a layout's own size hint leaves out hidden widgets, and
    // the jump button is hidden when the constructor measures.
    const QLayout *layout = row->layout();
    if (!layout) {
        // Equal limits mean a fixed width, which overrules whatever the size hint says.
        if (row->minimumWidth() == row->maximumWidth())
            return row->minimumWidth();
        return qMax(row->minimumWidth(), row->sizeHint().width());
    }
    const QMargins margins = layout->contentsMargins();
    int width = margins.left() + margins.right();
    int widgets = 0;
    for (int i = 0; i < layout->count(); ++i) {
        if (const QWidget *widget = layout->itemAt(i)->widget()) {
            width += fullRowWidth(widget);
            ++widgets;
        }
    }
    // Spacing lies only between widgets: three widgets at spacing 5 add 10. A layout can report -1
    // for spacing, which counts as 0. The structure group, with a left margin of 10 and eight
    // buttons of 65, comes to 10 + 520 = 530.
    return width + qMax(0, widgets - 1) * qMax(0, layout->spacing());
}

void setVisibleIfChanged(QWidget *widget, bool visible)
{
    // isVisibleTo tells whether the widget would show if its parent did, so the comparison holds
    // while the palette itself is hidden; isVisible would then be false for every button.
    if (widget && widget->isVisibleTo(widget->parentWidget()) != visible)
        widget->setVisible(visible);
}

} // namespace

ComponentPanelWidget::ComponentPanelWidget(QWidget *parent, PageLayoutEditor *editor)
    : QWidget(parent)
    , mEditor(editor)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *structure = transparentGroup(this, QMargins(10, 0, 0, 0));
    layout->addWidget(structure);
    layout->addWidget(separatorLine(this));
    QWidget *components = transparentGroup(this, QMargins());
    layout->addWidget(components);

    // The samples live only while their buttons are built: the buttons keep their XML.
    const auto addStructure = [&](const QString &label, DataGeneric *sample, const char *tooltip) {
        // The general tooltip set by addElementButton is replaced just below with the element's
        // own.
        ButtonItemGenerator *button = addElementButton(mEditor, structure->layout(), label, sample, false);
        button->setToolTip(paletteTr(tooltip));
        return button;
    };
    {
        DataContainer box;
        // The box sample gets a row before it is written, so an inserted box comes with one. The
        // sub box below is treated alike.
        box.addRow();
        mStructureButtons << addStructure(QStringLiteral("Box"), &box, "tooltip element Box");
        DataRow row;
        mStructureButtons << addStructure(QCoreApplication::translate("ItemRow", "Row usual name"), &row,
                                          "tooltip element Row");
        DataBlocContainer subBox;
        subBox.addRow();
        mStructureButtons << addStructure(QCoreApplication::translate("ItemBlocContainer", "SubBox usual name"),
                                          &subBox, "tooltip element Sub Box");
        DataCompSubPage subPage;
        // An empty label makes addElementButton take the component's display name.
        mStructureButtons << addStructure(QString(), &subPage, "tooltip Sub page");
        DataCompAnchor anchor;
        mAnchorButton = addStructure(QCoreApplication::translate("DataCompAnchor", "Anchor usual name"), &anchor,
                                     "tooltip Anchor");
        // The anchor is in the list and also kept apart, since updateButtons gives it a rule of
        // its own.
        mStructureButtons << mAnchorButton;
        DataCompSpacer spacer;
        mStructureButtons << addStructure(QString(), &spacer, "tooltip element Spacer H");
        DataRowSpacer rowSpacer;
        mStructureButtons << addStructure(QStringLiteral("Spacer V"), &rowSpacer, "tooltip element Row Spacer");
        DataRowJump jump;
        ButtonItemGenerator *jumpButton = addStructure(QStringLiteral("Jump"), &jump, "tooltip element Jump");
        // Hidden until updateButtons finds a screen where a row jump applies.
        jumpButton->hide();
        mRowBreakButtons << jumpButton;
    }
    {
        DataCompText text;
        DataCompImage image;
        DataCompColor color;
        DataCompGallery gallery;
        DataCompCarousel carousel;
        DataCompButtonV2 button;
        DataCompMenu menu;
        DataCompContactForm form;
        const QList<QPair<QString, DataGeneric *>> samples{
            {QString(), &text},
            {QString(), &image},
            {QCoreApplication::translate("DataCompColor", "Color zone short name"), &color},
            {QString(), &gallery},
            {QString(), &carousel},
            {QString(), &button},
            {QString(), &menu},
            {QString(), &form},
        };
        // The samples are locals of this block and the list holds bare pointers to them, so the
        // buttons have to be built before it closes.
        for (const auto &sample : samples)
            mComponentButtons << addElementButton(mEditor, components->layout(), sample.first, sample.second, true);
    }

    // Appends to the main layout, so it has to come after both groups and before the closing
    // separator.
    createMoreComponentsButton();
    layout->addWidget(separatorLine(this));

    connect(GuiSignalHandler::instance(), &GuiSignalHandler::ScreenWidget_screenChanged, this,
            &ComponentPanelWidget::updateButtons);
    connect(SearchGlobalHandler::instance(), &SearchGlobalHandler::requestMarkingComponents, this,
            &ComponentPanelWidget::updateButtons);
    connect(SearchGlobalHandler::instance(), &SearchGlobalHandler::modified, this,
            &ComponentPanelWidget::updateButtons);
    connect(CurrentPageManager::instance(), QOverload<>::of(&CurrentPageManager::pageOpened), this,
            &ComponentPanelWidget::updateButtons);
    // The signal's flag goes straight to setDisabled: true greys the whole palette, false enables
    // it again.
    connect(GuiSignalHandler::instance(), &GuiSignalHandler::freezeEditorDuringFileGeneration, this,
            &QWidget::setDisabled);
    // Never kept narrower than its buttons, the row break button included: a squeezed layout
    // lays the buttons over each other and cuts their labels.
    setMaximumWidth(qMax(UsualWidth, fullRowWidth(this)));
}

QSize ComponentPanelWidget::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // Caps the demand at the usual width: buttons that need 1090 still report 1000, so the palette
    // does not force the window wider, while a smaller need is passed on as it is.
    size.setWidth(qMin(size.width(), UsualWidth));
    return size;
}

// Builds one palette button: label, style, icon, then the element and the connections. The sample
// is only read during the call and stays the caller's. A null editor gives a button without
// connections, and a null target leaves it outside any layout, as a child of the palette.
ButtonItemGenerator *ComponentPanelWidget::addElementButton(PageLayoutEditor *editor, QLayout *target,
                                                            const QString &label, DataGeneric *sample,
                                                            bool isComponent)
{
    auto *button = new ButtonItemGenerator(this, editor ? editor->scene() : nullptr);
    QString text = label;
    if (text.isEmpty()) {
        // Only components have a display name, so another kind of element with an empty label gets
        // a button without text.
        if (const auto *component = qobject_cast<const DataComponent *>(sample))
            text = component->displayName(1);
    }
    button->setText(text);
    button->setFixedWidth(65);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QSize iconSize(26, 26);
    button->setIconSize(iconSize);
    QFont font = button->font();
    font.setPixelSize(11);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QAbstractButton:hover {background-color:")
                          + GuiTheme::colorAccentBlueLight().name() + QStringLiteral(";} ")
                          + QStringLiteral("QAbstractButton { background-color: transparent;color:#ffffff; } "));
    button->setAutoRaise(true);

    QPixmap pixmap(paletteIconPath(sample));
    // Structure icons are recolored white, while component icons keep their own colors. A null
    // pixmap, from a path that names no image, skips this and the scaling, and leaves the button
    // with its text alone.
    if (!isComponent && !pixmap.isNull())
        pixmap = ImageUtils::colorized(pixmap, QColor(QStringLiteral("#ffffff")));
    // Fits the picture into 52 by 52, twice the icon size, which leaves detail for screens with
    // two device pixels per point.
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(iconSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    button->setIcon(QIcon(pixmap));
    // A label longer than the usual width widens its button instead of being cut.
    button->setFixedWidth(qMax(65, button->sizeHint().width()));

    // Writes the sample to XML at once; nothing here refers to it after the call.
    button->setElement(sample);
    button->setToolTip(paletteTr("Add a component '%1' in your page").arg(text));

    if (editor) {
        // A drag closes an open text editor as it starts and tells the editor when it ends; a
        // click hands the XML to the scene.
        connect(button, &ButtonItemGenerator::dragFinished, editor, &PageLayoutEditor::dragFinished);
        connect(button, &ButtonItemGenerator::clickXmlComponent, editor->scene(), &PageLayoutScene::addXmlComponent);
        connect(button, &ButtonItemGenerator::dragEnter, editor, &PageLayoutEditor::closeTextEditorIfExists);
    }
    if (target)
        target->addWidget(button);
    return button;
}

QString ComponentPanelWidget::paletteIconPath(const DataGeneric *element)
{
    if (!element)
        return QString();
    QString kind = QString::fromLatin1(element->classNameLowLevel());
    // The longer prefix goes first: a class name DataCompText becomes Text, and DataRow, untouched
    // by this line, becomes Row on the next. In the other order, DataCompText would end as
    // CompText.
    kind.remove(QStringLiteral("DataComp"));
    kind.remove(QStringLiteral("Data"));
    return QStringLiteral(":/Components/toolbar/") + kind + QStringLiteral(".png");
}

ButtonSlrc *ComponentPanelWidget::createMoreComponentsButton()
{
    const QString path = QStringLiteral(":/Components/toolbar/open_menu_components.png");
    auto *button = new ButtonSlrc(this);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    button->setIcon(QIcon(QPixmap(path).scaled(60, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    button->setIconPath(path);
    button->setButtonIconSize(QSize(60, 60));
    button->setToolTip(paletteTr("Add components in your page"));
    // layout() is the palette's main layout, so the constructor has to have installed it before
    // this call.
    layout()->addWidget(button);
    button->setStyleKeepingIcons(GuiTheme::buttonStyleScreen());
    button->setButtonWidth(40);
    // Reacts to the press, not the click, so the panel toggles as soon as the button goes down.
    connect(button, &ButtonSlrc::pressed, this, &ComponentPanelWidget::openAdditionnalComponents);
    mMoreButton = button;
    return button;
}

void ComponentPanelWidget::openAdditionnalComponents()
{
    // The sender is the button the panel is opened for. A direct call has none and does nothing.
    auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        return;
    // The button toggles the panel.
    if (mExtendedPanel) {
        mExtendedPanel->deleteLater();
        // deleteLater leaves the panel alive until the event loop runs, so the pointer is cleared
        // now; the next press then opens a new panel instead of closing the old one again.
        mExtendedPanel = nullptr;
        return;
    }
    mExtendedPanel = new ExtendedCompPanel(this, mEditor, button);
    mExtendedPanel->showBelow();
}

// Recomputes every visibility from the scene's present state, so it can run at any time and in any
// order of signals. Without an editor or scene, the buttons stay as they are.
void ComponentPanelWidget::updateButtons()
{
    PageLayoutScene *scene = mEditor ? mEditor->scene() : nullptr;
    if (!scene)
        return;
    const int screen = scene->bScreen();
    const bool filtered = scene->hasActiveFilter();
    const ScreenProperties *properties = ScreenProperties::ofProject(Project::instance());
    // Without project properties, the default of a fresh ScreenProperties decides.
    const bool autoCascading = properties ? properties->autoCascadingOnMobile() : ScreenProperties().autoCascadingOnMobile();

    const bool showMain = !filtered;
    // The jump button needs a screen below Lg and no filter. With auto cascading on, Xs is ruled
    // out as well; with it off, Xs qualifies.
    const bool showBreak = !filtered && screen < BScreenDefinition::Lg
                           && (!autoCascading || screen > BScreenDefinition::Xs);
    for (QWidget *button : qAsConst(mStructureButtons)) {
        // The anchor is skipped here, or it would flash on a sub page, shown by this loop and
        // hidden again at the end.
        if (button != mAnchorButton)
            setVisibleIfChanged(button, showMain);
    }
    for (QWidget *button : qAsConst(mComponentButtons))
        setVisibleIfChanged(button, showMain);
    for (QWidget *button : qAsConst(mRowBreakButtons))
        setVisibleIfChanged(button, showBreak);
    // showBreak implies showMain, so the palette is hidden exactly while a filter is active.
    setVisible(showMain || showBreak);
    // The anchor follows the page kind alone; a filter needs no test here, as it hides the whole
    // palette.
    setVisibleIfChanged(mAnchorButton, !scene->isSubPage());
}
