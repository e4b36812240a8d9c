#include "MathUtils.h"

#include "platform/log/Log.h"

#include <QRandomGenerator>

#include <limits>

std::atomic<bool> MathUtils::srandinit{false};

void MathUtils::srandom()
{
    // Qt's global generator is seeded by the system once per process.
    srandinit = true;
}

int MathUtils::random(int min, int max)
{
    if (!srandinit)
        srandom();
    if (min > max) {
        SLLOG(LogProgrammingError) << "bad usage!!";
        return min;
    }
    const quint64 range = quint64(qint64(max) - qint64(min)) + 1;
    QRandomGenerator *generator = QRandomGenerator::global();
    // The whole int range has 2^32 values, one more than a quint32 bound can express.
    if (range > std::numeric_limits<quint32>::max())
        return int(generator->generate());
    return int(qint64(min) + qint64(generator->bounded(quint32(range))));
}

bool MathUtils::randomTriggerOneIn(int n)
{
    if (!srandinit)
        srandom();
    if (n < 1) {
        SLLOG(LogProgrammingError) << "bad usage!!";
        return false;
    }
    return QRandomGenerator::global()->bounded(n) == 0;
}

bool MathUtils::counterTriggerOneIn(int n, int &counter)
{
    ++counter;
    if (counter < n)
        return false;
    counter = 0;
    return true;
}
