#include "BindingClient.h"

#include <QtTest>

// Both serialization builds are loaded in this process; each client must reach the build it
// was linked against, not the first one the loader found.
class TestBinding : public QObject
{
    Q_OBJECT
private slots:
    void eachClientBindsToItsOwnBuild()
    {
        QCOMPARE(serializableClientBuildName(), QStringLiteral("Serializable"));
        QCOMPARE(modelcoreClientBuildName(), QStringLiteral("Modelcore"));
    }
};

QTEST_GUILESS_MAIN(TestBinding)
#include "tst_binding.moc"
