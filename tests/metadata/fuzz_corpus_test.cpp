// The committed fuzz corpus replayed as a normal test, under the same checks
// the fuzz target makes.
#include "fuzz/iptc_picture_target.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FuzzCorpus, IptcPictureInputsPass)
{
    const QDir corpus(QStringLiteral(STAMPWELL_SOURCE_DIR "/tests/fuzz/corpus/iptc_picture"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = testing_support::readAll(corpus.filePath(name));
        runIptcPictureWalks(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}
