// Painting an element's background picture in the editor: a 4000 x 3000 photo shown "cover"
// and "contain" in a 1200 x 800 area. Prints the first paint (the picture is read and scaled)
// and the median of the repaints that follow, as the editor repaints on every scroll.

#include "src/Elements/BasicProperties/ComponentBackground.h"
#include "src/Core/Entities/EntityRefImage.h"
#include "src/Elements/Painting/BackgroundPainting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Writes one synthetic photo to a temporary folder, then paints it into an in-memory image through
// the same call for each display mode. The first paint is kept apart from the repaints, whose
// median is reported. A pixel check after the repaints stops the bench if nothing opaque reached
// the corner.
const QSize PhotoSize(4000, 3000);
// The area is 3:2 and the photo 4:3, so the two modes scale differently: cover needs a factor of
// 0.3 (1200 x 900, cropped in height), contain about 0.267 (1067 x 800).
const QSize AreaSize(1200, 800);
// An odd count gives a true middle value: index 15 / 2 = 7 once sorted.
const int Repaints = 15;

// Smooth light and some grain, so that the JPEG decodes like a photo.
bool writePhoto(const QString &file)
{
    QImage photo(PhotoSize, QImage::Format_RGB32);
    // The fixed seed produces the same grain, and so the same picture, on each run.
    QRandomGenerator random(42);
    for (int y = 0; y < photo.height(); ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, which is what makes this cast valid.
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(24));
            // The mask keeps each channel within 0 to 255 by wrapping: at x = 3999 the red is 254,
            // and a grain of 23 gives 277, stored as 21.
            line[x] = qRgb((x * 255 / PhotoSize.width() + grain) & 0xff, (y * 255 / PhotoSize.height() + grain) & 0xff,
                           ((x + y) / 30 + grain) & 0xff);
        }
    }
    return photo.save(file, "JPG", 90);
}

// Clears the target before starting the clock, so the clearing is not counted and no earlier paint
// shows through. The painter is ended before the time is read, so that finishing the drawing is
// included. Nanoseconds divided by 1e6 keep the fractions of a millisecond that a fast repaint
// needs.
double paintMs(QImage &target, const QString &resources, const ComponentBackground &background)
{
    target.fill(Qt::transparent);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&target);
    paintBackgroundAndBorder(&painter, QRectF(QPointF(0, 0), AreaSize), nullptr, 2, resources, background);
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir scratch;
    const QString resources = scratch.path() + QLatin1Char('/');
    if (!writePhoto(resources + QStringLiteral("photo.jpg"))) {
        out << "cannot write the photo\n";
        return 1;
    }

    // The format needs an alpha channel, because the check below tells painted pixels from cleared
    // ones by their alpha.
    QImage target(AreaSize, QImage::Format_ARGB32_Premultiplied);
    const QList<QPair<int, const char *>> modes = {{0, "cover"}, {1, "contain"}};
    for (const auto &mode : modes) {
        // A new background for each mode, so no state of this object passes from cover to contain.
        ComponentBackground background;
        background.setType(ComponentBackground::ImageBackground);
        background.setDisplayMode(mode.first);
        background.setPosition(4);
        background.image()->setKey(QStringLiteral("photo.jpg"));
        const double first = paintMs(target, resources, background);
        std::vector<double> again;
        for (int i = 0; i < Repaints; ++i)
            again.push_back(paintMs(target, resources, background));
        // paintMs leaves this pixel at alpha 0 before painting, so 255 shows that the last repaint
        // drew something opaque there.
        if (qAlpha(target.pixel(AreaSize.width() - 1, AreaSize.height() - 1)) != 255) {
            out << mode.second << ": the picture was not painted\n";
            return 1;
        }
        // The median is less affected than a mean by one repaint that the system happened to
        // delay.
        std::sort(again.begin(), again.end());
        out << mode.second << " " << PhotoSize.width() << "x" << PhotoSize.height() << " into " << AreaSize.width()
            << "x" << AreaSize.height() << ": first paint " << first << " ms, repaint " << again[again.size() / 2]
            << " ms (median of " << Repaints << ")\n";
    }
    return 0;
}
