#pragma once

#include "src/sitelune_global.h"

#include "ImageLoader.h"

#include <QPixmap>
#include <QToolButton>

// A button that shows a preview of the chosen image (or a camera placeholder) and lets the
// user choose another one. The path is kept in a bound string (its own at first); setting a
// path tells of it through fileSelected() and modified(), except while binding. Subclasses
// say where the preview goes and how it is loaded.
class SITELUNE_EXPORT AbstractImagePickerButton : public QToolButton
{
    Q_OBJECT
public:
    explicit AbstractImagePickerButton(QWidget *parent = nullptr);

    void setImagePath(const QString &path);
    QString imagePath() const { return mCurrentPath; }
    // Shows the value silently. The value must outlive the binding or be rebound first.
    void bindImagePath(QString *path);
    void setMixedValues(bool mixed);
    bool isMixedValues() const { return mMixedValues; }

    // Put before the bound path when the file is read.
    virtual QString rootFolder() const;

    QPixmap preview() const { return mPreview; }
    bool isHovered() const { return mHovered; }

signals:
    void fileSelected(const QString &path);
    void modified();

public slots:
    // A file dialog; true when a file was chosen.
    virtual bool getImage();
    virtual void updatePreview() = 0;
    void removeImage();
    void onFileSelected(const QString &path);
    void onImageLoaded(const QImage &image);

protected:
    virtual void updateOverlay();
    // Where the preview is drawn; null here.
    virtual QRect previewRect() const;

    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    QString boundPath() const { return *mBoundPath; }
    ImageLoader *loader() { return &mLoader; }
    // Greyed and half transparent, made once per preview.
    const QPixmap &disabledPreview();
    const QPixmap &placeholder() const { return mPlaceholder; }
    // Half transparent, made once.
    const QPixmap &disabledPlaceholder();

private:
    void setHovered(bool hovered);

    QString mOwnPath;
    QPixmap mPreview;
    QPixmap mGrayPreview;
    bool mHovered = false;
    QString mCurrentPath;
    QString *mBoundPath;
    QPixmap mPlaceholder;
    QPixmap mFadedPlaceholder;
    QString mPreselectPath;
    ImageLoader mLoader;
    bool mMixedValues = false;
};
