#include "ColorCtrlFrame.h"

#include "ColorCustomFile.h"
#include "ColorPickerButton.h"
#include "ColorPreviewWidget.h"
#include "GrabMouseWidget.h"
#include "PaletteColorWiget.h"
#include "TransparencySlider.h"
#include "widgetry/Widgets/Dialogs/MessageBoxZarn.h"
#include "zarncommon/Files/FileUtils.h"
#include "zarncommon/Drawing/DrawUtils.h"
#include "zarncommon/Localisation/LocalisationTools.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const int ALPHA_DELAY_MS = 20;
const int GRAB_REFRESH_MS = 30;
const int MAGNIFIER_SIDE = 120;
const int MAGNIFIED_PIXELS = 15;

QWidget *frameParent(ColorPickerButton *button)
{
    return button ? button->window() : nullptr;
}

} // namespace

ColorCtrlFrame::ColorCtrlFrame(ColorPickerButton *button, const QColor &initial,
                               bool hasTransparencyChoice)
    : QFrame(frameParent(button), Qt::Popup)
    , mButton(button)
    , mHasTransparencyChoice(hasTransparencyChoice)
    , mAlphaTimer(new QTimer(this))
    , mGrabTimer(new QTimer(this))
{
    mAlphaTimer->setObjectName(QStringLiteral("alphaTimer"));
    mAlphaTimer->setSingleShot(true);
    mAlphaTimer->setInterval(ALPHA_DELAY_MS);
    mGrabTimer->setObjectName(QStringLiteral("grabTimer"));
    mGrabTimer->setSingleShot(true);
    mGrabTimer->setInterval(GRAB_REFRESH_MS);

    buildLayout();

    connect(mPalette, &PaletteColorWiget::colorHighlighted, this,
            [this](const QColor &color) { colorHighlighted(color, true); });
    connect(mPalette, QOverload<const QColor &>::of(&PaletteColorWiget::colorClicked), this,
            &ColorCtrlFrame::colorClicked);
    connect(mHexEdit, &QLineEdit::editingFinished, this, [this]() { validateEditRgb(); });
    connect(mHexEdit, &QLineEdit::returnPressed, this, &ColorCtrlFrame::close);
    connect(mHexEdit, &QLineEdit::textEdited, this, &ColorCtrlFrame::onHexaColorTextEdited);
    connect(mApplyButton, &QToolButton::clicked, this, &ColorCtrlFrame::onValidHexaColor);
    connect(mPipetteButton, &QToolButton::clicked, this, &ColorCtrlFrame::onGrabColor);
    connect(mCustomColorButton, &QToolButton::clicked, this, &ColorCtrlFrame::onCustomColor);
    connect(mOpacity, &TransparencySlider::sliderReleased, this, &ColorCtrlFrame::onSliderAlphaReleased);
    connect(mCloseButton, &QToolButton::clicked, this, &ColorCtrlFrame::close);
    connect(mAlphaTimer, &QTimer::timeout, this, &ColorCtrlFrame::onAlphaTimerTimedOut);
    connect(mGrabTimer, &QTimer::timeout, this, &ColorCtrlFrame::onTimoutGrab);

    setInitialColor(initial, true);
}

ColorCtrlFrame::~ColorCtrlFrame() = default;

void ColorCtrlFrame::buildLayout()
{
    mPalette = new PaletteColorWiget(this);

    mPreview = new ColorPreviewWidget(this);
    mPreview->setFixedSize(45, 23);

    mHexEdit = new QLineEdit(this);
    mHexEdit->setFixedSize(80, 23);
    DrawUtils::setWidgetTextBold(mHexEdit, true);
    DrawUtils::setWidgetTextPixelSize(mHexEdit, 14);
    mHexEdit->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("#?[0-9A-Fa-f]{1,6}"), Qt::CaseSensitive), mHexEdit));
    mHexEdit->installEventFilter(this);

    mApplyButton = new QToolButton(this);
    mApplyButton->setObjectName(QStringLiteral("applyButton"));
    mApplyButton->setFixedSize(20, 23);
    mApplyButton->setIcon(QIcon(QStringLiteral(":/color_picker/apply_hexa_color.png")));
    mApplyButton->hide();

    mPipetteButton = new QToolButton(this);
    mPipetteButton->setObjectName(QStringLiteral("pipetteButton"));
    mPipetteButton->setFixedSize(23, 23);
    mPipetteButton->setIcon(QIcon(QStringLiteral(":/color_picker/pipette.png")));
    mPipetteButton->setIconSize(QSize(16, 16));

    mCustomColorButton = new QToolButton(this);
    mCustomColorButton->setObjectName(QStringLiteral("customColorButton"));
    mCustomColorButton->setFixedSize(23, 23);
    mCustomColorButton->setIcon(QIcon(QStringLiteral(":/color_picker/custom_color.png")));
    mCustomColorButton->setIconSize(QSize(20, 20));
    mCustomColorButton->setToolTip(tr("Custom colors"));

    mOpacity = new TransparencySlider(this, Qt::Horizontal);
    mOpacity->setAttribute(Qt::WA_MacSmallSize, true);
    mOpacity->setSliderButtonSymbols(QAbstractSpinBox::NoButtons);
    mOpacity->setLabelMode(TransparencySlider::LabelNone);
    mOpacity->setHorizontalAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mOpacity->setVisible(mHasTransparencyChoice);

    mCloseButton = new QToolButton(this);
    mCloseButton->setObjectName(QStringLiteral("closeButton"));
    mCloseButton->setAttribute(Qt::WA_MacSmallSize, true);
    mCloseButton->setText(LocalisationTools::trQtMessages(LocalisationTools::MsgClose));

    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(5);
    firstRow->addWidget(mPreview);
    firstRow->addWidget(mHexEdit);
    firstRow->addWidget(mApplyButton);
    firstRow->addStretch();
    firstRow->addWidget(mPipetteButton);
    firstRow->addWidget(mCustomColorButton);

    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(5);
    secondRow->addWidget(mOpacity);
    secondRow->addStretch();
    secondRow->addWidget(mCloseButton);

    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(5, 5, 5, 5);
    controls->setSpacing(5);
    controls->addLayout(firstRow);
    controls->addLayout(secondRow);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(mPalette);
    outer->addLayout(controls);
}

QWidget *ColorCtrlFrame::parentDialog() const
{
    if (mParentDialog)
        return mParentDialog;
    return mButton;
}

void ColorCtrlFrame::enableWidgetsOfFrame(bool)
{
}

void ColorCtrlFrame::colorHighlighted(const QColor &color, bool updateText)
{
    mHighlightedColor = color.isValid() ? color : mInitialColor;
    if (mPreview)
        mPreview->setColor(mHighlightedColor);
    if (updateText && mHexEdit)
        mHexEdit->setText(mHighlightedColor.name());
    const int opacity = ColorPickerButton::alpha255ToAlpha100(mHighlightedColor.alpha());
    if (mOpacity && opacity != mOpacity->value()) {
        const QSignalBlocker blocker(mOpacity);
        mOpacity->setValue(opacity);
    }
}

void ColorCtrlFrame::setInitialColor(const QColor &color, bool updateText)
{
    mInitialColor = color;
    mHighlightedColor = color;
    colorHighlighted(color, updateText);
    if (mPalette && !mPalette->initialColor().isValid())
        mPalette->setInitialColor(color);
}

void ColorCtrlFrame::colorClicked(const QColor &color)
{
    colorHighlighted(color, true);
    emit colorSelected(color);
    close();
}

void ColorCtrlFrame::validateEditRgb(bool emitSignal)
{
    if (!mHexEdit)
        return;
    QString text = mHexEdit->text();
    int position = 0;
    const QValidator *validator = mHexEdit->validator();
    if (!validator || validator->validate(text, position) != QValidator::Acceptable) {
        colorHighlighted(mInitialColor, false);
        return;
    }
    if (!text.startsWith(QLatin1Char('#')))
        text.prepend(QLatin1Char('#'));
    while (text.size() < 7)
        text.append(QLatin1Char('0'));

    QColor color(text);
    if (mHasTransparencyChoice && mOpacity)
        color.setAlpha(ColorPickerButton::alpha100ToAlpha255(mOpacity->value()));
    if (!color.isValid())
        return;
    setInitialColor(color, false);
    if (emitSignal)
        emit colorSelected(color);
}

void ColorCtrlFrame::onHexaColorTextEdited(const QString &)
{
    validateEditRgb(false);
    if (mApplyButton)
        mApplyButton->show();
}

void ColorCtrlFrame::onValidHexaColor()
{
    const QColor color = mHighlightedColor;
    emit colorSelected(color);
    if (mApplyButton)
        mApplyButton->hide();
    setInitialColor(color, false);
}

void ColorCtrlFrame::onSliderAlphaReleased()
{
    QColor color = mInitialColor;
    if (mOpacity)
        color.setAlpha(ColorPickerButton::alpha100ToAlpha255(mOpacity->value()));
    setInitialColor(color, true);
    mAlphaTimer->start();
}

void ColorCtrlFrame::onAlphaTimerTimedOut()
{
    emit colorSelected(mInitialColor);
}

void ColorCtrlFrame::onCustomColor()
{
    close();
    const QColor start = mButton && mButton->isUndefined() ? QColor(Qt::white) : mInitialColor;

    ColorCustomFile customColors;
    customColors.readCustomColor();
    // Qt's own dialog: the custom colours live there, a desktop's native one would ignore them.
    QColorDialog::ColorDialogOptions options = QColorDialog::DontUseNativeDialog;
    if (mHasTransparencyChoice)
        options |= QColorDialog::ShowAlphaChannel;
    const QColor color = QColorDialog::getColor(start, this, QString(), options);
    QString reason;
    if (!customColors.writeCustomColors(&reason))
        MessageBoxZarn::warning(parentWidget(), QString(),
                                FileUtils::unwrittenFileText(ColorCustomFile::filepath(), reason));

    if (!color.isValid())
        return;
    setInitialColor(color, true);
    colorHighlighted(color, true);
    emit colorSelected(color);
    close();
}

void ColorCtrlFrame::onGrabColor()
{
    if (mGrabbing)
        return;
    mGrabbedColor = QColor();
    mGrabPos = QPoint();
    mGrabbing = true;
    mGrabTimer->start();
    if (!mGrabWindow) {
        mGrabWindow = new GrabMouseWidget(this);
        connect(mGrabWindow, &GrabMouseWidget::mouseMoved, this, &ColorCtrlFrame::onGrabMouseMove);
        connect(mGrabWindow, &GrabMouseWidget::mouseClicked, this, &ColorCtrlFrame::onGrabMousePress);
        connect(mGrabWindow, &GrabMouseWidget::keyPress, this, &ColorCtrlFrame::onGrabKeyPress);
    }
    grabCurrentColor();
}

void ColorCtrlFrame::onTimoutGrab()
{
    if (!mGrabbing)
        return;
    mGrabTimer->start();
    grabCurrentColor();
}

void ColorCtrlFrame::onGrabMouseMove(QMouseEvent *)
{
    if (mGrabbing)
        grabCurrentColor();
}

void ColorCtrlFrame::onGrabMousePress(QMouseEvent *)
{
    close();
}

void ColorCtrlFrame::onGrabKeyPress(QKeyEvent *event)
{
    // Escape cancels here as it does on the frame itself.
    if (event && event->key() == Qt::Key_Escape)
        stopGrabbing();
    close();
}

QColor ColorCtrlFrame::grabScreenColor(const QPoint &globalPos)
{
    QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QColor(Qt::black);

    if (screen != mCapturedScreen) {
        const QRect geometry = screen->geometry();
        // Window 0 is the desktop: the area is given in its (global) coordinates.
        mScreenCapture = screen->grabWindow(0, geometry.x(), geometry.y(), geometry.width(),
                                            geometry.height())
                             .toImage();
        mCapturedScreen = screen;
    }

    const QPointF offset = QPointF(globalPos - screen->geometry().topLeft()) * screen->devicePixelRatio();
    const QPoint pixel = offset.toPoint();
    if (!mScreenCapture.valid(pixel))
        return QColor(Qt::black);
    return QColor::fromRgb(mScreenCapture.pixel(pixel));
}

void ColorCtrlFrame::grabCurrentColor()
{
    const QPoint pos = QCursor::pos();
    const QColor color = grabScreenColor(pos);
    if (mGrabWindow && mCapturedScreen) {
        mGrabWindow->setGeometry(mCapturedScreen->geometry());
        mGrabWindow->show();
    }
    mGrabPos = pos;
    mGrabbedColor = color;
    colorHighlighted(color, true);
    updateGrabCursor();
}

void ColorCtrlFrame::updateGrabCursor()
{
    if (!mGrabWindow || !mCapturedScreen)
        return;

    QPixmap magnifier(MAGNIFIER_SIDE, MAGNIFIER_SIDE);
    magnifier.fill(Qt::transparent);

    const QPointF offset = QPointF(mGrabPos - mCapturedScreen->geometry().topLeft())
                           * mCapturedScreen->devicePixelRatio();
    const QPoint center = offset.toPoint();
    const int half = MAGNIFIED_PIXELS / 2;
    const QImage area = mScreenCapture.copy(center.x() - half, center.y() - half, MAGNIFIED_PIXELS,
                                            MAGNIFIED_PIXELS)
                            .scaled(MAGNIFIER_SIDE, MAGNIFIER_SIDE, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);

    QPainter painter(&magnifier);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QBrush(area));
    painter.setPen(QPen(mGrabbedColor, 1));
    painter.drawEllipse(QRectF(0.5, 0.5, MAGNIFIER_SIDE - 1, MAGNIFIER_SIDE - 1));

    const int zoom = MAGNIFIER_SIDE / MAGNIFIED_PIXELS;
    const QRect cursorPixel((MAGNIFIER_SIDE - zoom) / 2, (MAGNIFIER_SIDE - zoom) / 2, zoom, zoom);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination);
    QColor outline(Qt::black);
    outline.setAlphaF(0.7);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 1));
    painter.drawRect(cursorPixel);
    painter.end();

    mGrabWindow->setCursor(QCursor(magnifier, MAGNIFIER_SIDE / 2, MAGNIFIER_SIDE / 2));
}

void ColorCtrlFrame::commitGrab()
{
    const QColor grabbed = mGrabbedColor;
    colorHighlighted(grabbed, true);
    emit colorSelected(grabbed);
    stopGrabbing();
}

void ColorCtrlFrame::stopGrabbing()
{
    if (mGrabWindow)
        mGrabWindow->deleteLater();
    mGrabWindow = nullptr;
    mGrabbing = false;
    mGrabTimer->stop();
    mScreenCapture = QImage();
    mCapturedScreen = nullptr;
}

void ColorCtrlFrame::closeEvent(QCloseEvent *event)
{
    if (mGrabbing)
        commitGrab();
    if (isVisible() && mButton)
        mButton->checkOverState();
    QFrame::closeEvent(event);
}

void ColorCtrlFrame::keyPressEvent(QKeyEvent *event)
{
    if (mGrabbing) {
        if (event->key() == Qt::Key_Escape)
            stopGrabbing();
        else
            commitGrab();
    }
    QFrame::keyPressEvent(event);
}

bool ColorCtrlFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mHexEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            onValidHexaColor();
    }
    return QFrame::eventFilter(watched, event);
}
