// Grid writer: a page of 50 containers, each of 4 rows of 4 text blocs; prints the time of
// writing its HTML and CSS, the median of several runs.

#include "src/tests/GridTestPage.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

// With the two counts below this makes 50 x 4 x 4 = 800 text blocs.
const int containerCount = 50;
const int rowCount = 4;
const int blocCount = 4;
// Kept odd so that the sorted times have a true middle: index 9 / 2 = 4 is the fifth of nine, with
// four on each side.
const int runs = 9;

// Builds the tree from the top down: each container is in the layout and knows its parent before
// it gets rows, and each row exists before its blocs.
void build(DataPageLayout *layout)
{
    for (int c = 0; c < containerCount; ++c) {
        auto *container = new DataContainer;
        layout->containerList().append(container);
        container->setParentGeneric(layout);
        container->containerData()->rowSpacing()->reset(20, true);
        for (int r = 0; r < rowCount; ++r) {
            DataRow *row = container->addRow();
            row->rowData()->horizontalSpacing()->reset(30, true);
            for (int b = 0; b < blocCount; ++b)
                GridTestPage::addBloc<DataCompGridText>(row, 12, 6, 3, 3);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Project project;
    // The screens are set on the project before the layout is built and written.
    GridTestPage::setFourScreens(&project);
    DataPageLayout layout;
    build(&layout);

    QList<qint64> times;
    int htmlSize = 0;
    int cssSize = 0;
    // Each run writes the same layout again, so the sizes kept from the last run stand for them
    // all.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const GridTestPage::Output out = GridTestPage::write(&layout, &project);
        // The clock is read while the output still exists, so freeing the two texts is not
        // counted.
        times << timer.nsecsElapsed();
        htmlSize = out.html.size();
        cssSize = out.css.size();
    }
    std::sort(times.begin(), times.end());
    std::printf("grid of %d x %d x %d: %.2f ms (median of %d), %d HTML and %d CSS characters\n", containerCount,
                rowCount, blocCount, times.at(runs / 2) / 1e6, runs, htmlSize, cssSize);
    return 0;
}
